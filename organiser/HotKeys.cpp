// The tray and catalogue keys from options.ini.
#include "organiser/HotKeys.h"

#include "platform/KeyState.h"

namespace organiser {

namespace {

constexpr unsigned kVirtualKeyF1 = 112;
// The names count F1 from 112.
constexpr int kFunctionKeyBase = 111;

// Any stored number, negative or near the integer limit, wraps as the byte did: unsigned
// arithmetic is defined where the signed sum would overflow, and 2^32 is a multiple of 256.
int HotKeyByte(int stored) {
    return int((kVirtualKeyF1 + unsigned(stored)) & 0xFFu);
}

} // namespace

int TrayHotKey(const records::Settings& settings) {
    return HotKeyByte(settings.read(records::keys::TrayKey));
}

int DirHotKey(const records::Settings& settings) {
    return HotKeyByte(settings.read(records::keys::DirKey));
}

QString HotKeyName(int virtualKey) {
    return QStringLiteral("F%1").arg(virtualKey - kFunctionKeyBase);
}

QKeySequence HotKeyShortcut(int virtualKey) {
    const int key = platform::qtKeyOf(virtualKey);
    return key ? QKeySequence(key) : QKeySequence();
}

} // namespace organiser
