// The main window's share of: tray, hot keys and window commands. Not built yet: these do nothing.
#include "organiser/main/TQK_Main_Form.h"

namespace organiser {

void TQK_Main_Form::BuildTrayCommands() {}
void TQK_Main_Form::LoadTrayKey() {}
void TQK_Main_Form::LoadDirKey() {}
void TQK_Main_Form::FillTrayData() {}
void TQK_Main_Form::CheckTrayParam() {}
void TQK_Main_Form::AddTraySystemMenuItem() {}
void TQK_Main_Form::LeaveTray() {}

} // namespace organiser
