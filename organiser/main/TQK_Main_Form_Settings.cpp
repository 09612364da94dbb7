// The main window's share of: settings dialog and appearance. Not built yet: these do nothing.
#include "organiser/main/TQK_Main_Form.h"

namespace organiser {

void TQK_Main_Form::BuildSettingsCommands() {}
void TQK_Main_Form::LoadAppearance() {}

} // namespace organiser
