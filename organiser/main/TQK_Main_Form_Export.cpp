// The main window's share of: text and HTML export, single-record files, mail, gallery. Not built yet: these do nothing.
#include "organiser/main/TQK_Main_Form.h"

namespace organiser {

void TQK_Main_Form::BuildExportCommands() {}

} // namespace organiser
