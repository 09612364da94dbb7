// The tray and catalogue keys from options.ini.
#include "organiser/HotKeys.h"

namespace organiser {

namespace {
constexpr int kVirtualKeyF1 = 112;
constexpr int kFunctionKeys = 12;
} // namespace

int TrayHotKey(const records::Settings& settings) {
    return (kVirtualKeyF1 + settings.read(records::keys::TrayKey)) % 256;
}

int DirHotKey(const records::Settings& settings) {
    return (kVirtualKeyF1 + settings.read(records::keys::DirKey)) % 256;
}

QKeySequence FunctionKeyOf(int virtualKey) {
    const int n = virtualKey - kVirtualKeyF1;
    if (n < 0 || n >= kFunctionKeys)
        return {};
    return QKeySequence(Qt::Key_F1 + n);
}

} // namespace organiser
