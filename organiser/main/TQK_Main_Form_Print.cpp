// The main window's share of: printing. Not built yet: these do nothing.
#include "organiser/main/TQK_Main_Form.h"

namespace organiser {

void TQK_Main_Form::BuildPrintCommands() {}

} // namespace organiser
