// The main window's share of: outside programs and libraries, computed dates. Not built yet: these do nothing.
#include "organiser/main/TQK_Main_Form.h"

namespace organiser {

void TQK_Main_Form::BuildOutsideCommands() {}
void TQK_Main_Form::RunHolidayViewer() {}

} // namespace organiser
