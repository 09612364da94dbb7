// The main window's share of: plug-in host. Not built yet: these do nothing.
#include "organiser/main/TQK_Main_Form.h"

namespace organiser {

void TQK_Main_Form::BuildPluginCommands() {}
void TQK_Main_Form::CreatePluginHost() {}

} // namespace organiser
