// One desktop sticker as "Stickers.sdb" holds it, and the reading and writing of that file.
#pragma once

#include "records/PeopleRecord.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace records {

#pragma pack(push, 1)

// Field order and sizes are the file format; offsets are checked below.
struct TStickerRec {
    ShortString<45> StickerName;
    ShortString<50> StickerCaption; // the window's caption and its section in "StickersPos.opt"
    ShortString<255> StickerText;   // the note, or the name of a text file when IsFile is set
    // The window handle of the program that wrote the file: meaningless here, but kept as read
    // so an unchanged sticker is written back byte for byte.
    std::uint8_t StickerHandle[4];
    std::uint8_t Closed;
    std::uint8_t IsFile;
};

#pragma pack(pop)

static_assert(sizeof(TStickerRec) == 359);
static_assert(offsetof(TStickerRec, StickerName) == 0);
static_assert(offsetof(TStickerRec, StickerCaption) == 46);
static_assert(offsetof(TStickerRec, StickerText) == 97);
static_assert(offsetof(TStickerRec, StickerHandle) == 353);
static_assert(offsetof(TStickerRec, Closed) == 357);
static_assert(offsetof(TStickerRec, IsFile) == 358);

// 359 zero bytes.
TStickerRec emptySticker();

// A sticker as every creator makes it: the name cut to 45 characters, the caption to 50, the
// text to 255 (one less when the cut would fall inside a CR LF), not closed, not a file.
TStickerRec makeSticker(const QString& title, const QString& text);

// The file of a base name (a path without extension).
QString stickerFilePath(const QString& baseName);

// The whole records of the bytes, in file order; a trailing part shorter than a record is not
// read.
QList<TStickerRec> parseStickers(const QByteArray& bytes);

// The records that are not closed, one after another.
QByteArray stickerBytes(const QList<TStickerRec>& stickers);

} // namespace records
