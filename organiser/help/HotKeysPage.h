// The generated page of hot keys, "Velmora1.0GenHotKeys.htm", byte for byte.
#pragma once

#include <QByteArray>
#include <QString>

namespace organiser {

inline constexpr char HotKeysPageName[] = "Velmora1.0GenHotKeys.htm";

// The page's Windows-1251 bytes for the tray and catalogue keys as virtual-key codes (F5 is 116).
QByteArray HotKeysPage(int trayHotKey, int dirHotKey);

} // namespace organiser
