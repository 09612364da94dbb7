// The tray key and the catalogue key: stored as 0..11 for F1..F12, used as Windows virtual-key
// codes (F1 is 112), as the hot-key page, the tray and the menus name them.
#pragma once

#include "records/Settings.h"

#include <QKeySequence>

namespace organiser {

// 112 + the stored number, kept to one byte as the Windows program kept it.
int TrayHotKey(const records::Settings& settings);
int DirHotKey(const records::Settings& settings);

// The function key a virtual-key code names (112..123 give F1..F12); an empty sequence for any
// other code.
QKeySequence FunctionKeyOf(int virtualKey);

} // namespace organiser
