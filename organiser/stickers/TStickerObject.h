// One entry of the sticker list: the sticker's record and its window.
#pragma once

#include "records/StickerFile.h"

#include <QPointer>

namespace organiser {

class TForm12;

struct TStickerObject {
    records::TStickerRec Rec;
    // Gone once the sticker was closed and its window taken down.
    QPointer<TForm12> Window;
};

} // namespace organiser
