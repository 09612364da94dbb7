// The main window's share of: small windows and help pages. Not built yet: these do nothing.
#include "organiser/main/TQK_Main_Form.h"

namespace organiser {

void TQK_Main_Form::BuildHelpCommands() {}

} // namespace organiser
