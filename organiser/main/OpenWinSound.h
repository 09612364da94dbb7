// The program's sound "OpenWin": written to the private temp folder at start, played by
// TWavePlay, deleted at close.
#pragma once

#include <QString>

namespace organiser {

// TempFolder() + "openwin.wav"; empty when there is no temp folder.
QString OpenWinSoundPath();
// Writes the embedded sound there, replacing an older copy; false when it could not.
bool WriteOpenWinSound();
void DeleteOpenWinSound();

} // namespace organiser
