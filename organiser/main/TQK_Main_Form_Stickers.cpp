// The main window's share of: desktop stickers. Not built yet: these do nothing.
#include "organiser/main/TQK_Main_Form.h"

namespace organiser {

void TQK_Main_Form::BuildStickerCommands() {}
void TQK_Main_Form::LoadStickers() {}
void TQK_Main_Form::SaveStickers() {}

} // namespace organiser
