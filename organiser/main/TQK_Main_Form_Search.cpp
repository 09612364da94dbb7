// The main window's share of: record search, database scans, found records, phone lookup. Not built yet: these do nothing.
#include "organiser/main/TQK_Main_Form.h"

namespace organiser {

void TQK_Main_Form::BuildSearchCommands() {}

} // namespace organiser
