// The tray key and the catalogue key: stored as 0..11 for F1..F12, used as Windows virtual-key
// codes (F1 is 112), as the hot-key page, the tray and the menus name them.
#pragma once

#include "records/Settings.h"

#include <QKeySequence>
#include <QString>

namespace organiser {

// 112 + the stored number as one byte (0..255), whatever number the file holds.
int TrayHotKey(const records::Settings& settings);
int DirHotKey(const records::Settings& settings);

// How the hint and the hot-key page name a key: "F" and the code less 111, also for a code that
// is no function key ("F144", "F-55").
QString HotKeyName(int virtualKey);

// The key a virtual-key code names, alone; an empty sequence where it names no key that can be
// bound here.
QKeySequence HotKeyShortcut(int virtualKey);

} // namespace organiser
