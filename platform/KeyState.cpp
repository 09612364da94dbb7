// Which key state answers: the X11 keymap, or a test's fake; and the virtual keys as Qt keys.
#include "platform/KeyState.h"

#include "platform/X11KeyState.h"

namespace platform {

namespace {

KeyState* installed = nullptr;

constexpr int keypad(Qt::Key key) {
    return int(Qt::KeypadModifier) | int(key);
}

struct QtKeyRange {
    int firstKey, lastKey; // virtual-key codes
    int firstQtKey;        // the keys of a range follow one another in Qt as well
};

constexpr QtKeyRange qtKeyTable[] = {
    {0x70, 0x87, Qt::Key_F1}, // F1 to F24
    {0x30, 0x39, Qt::Key_0},
    {0x41, 0x5A, Qt::Key_A},
    {0x60, 0x69, keypad(Qt::Key_0)},
    {0x6A, 0x6A, keypad(Qt::Key_Asterisk)},
    {0x6B, 0x6B, keypad(Qt::Key_Plus)},
    {0x6D, 0x6D, keypad(Qt::Key_Minus)},
    {0x6E, 0x6E, keypad(Qt::Key_Period)},
    {0x6F, 0x6F, keypad(Qt::Key_Slash)},
    {0x08, 0x08, Qt::Key_Backspace},
    {0x09, 0x09, Qt::Key_Tab},
    {0x0D, 0x0D, Qt::Key_Return},
    {0x13, 0x13, Qt::Key_Pause},
    {0x1B, 0x1B, Qt::Key_Escape},
    {0x20, 0x20, Qt::Key_Space},
    {0x21, 0x21, Qt::Key_PageUp},
    {0x22, 0x22, Qt::Key_PageDown},
    {0x23, 0x23, Qt::Key_End},
    {0x24, 0x24, Qt::Key_Home},
    {0x25, 0x25, Qt::Key_Left},
    {0x26, 0x26, Qt::Key_Up},
    {0x27, 0x27, Qt::Key_Right},
    {0x28, 0x28, Qt::Key_Down},
    {0x2D, 0x2D, Qt::Key_Insert},
    {0x2E, 0x2E, Qt::Key_Delete},
};

} // namespace

KeyState& KeyState::current() {
    static X11KeyState real;
    return installed ? *installed : real;
}

void KeyState::setCurrent(KeyState* keyState) {
    installed = keyState;
}

int qtKeyOf(int virtualKey) {
    for (const QtKeyRange& range : qtKeyTable)
        if (virtualKey >= range.firstKey && virtualKey <= range.lastKey)
            return range.firstQtKey + (virtualKey - range.firstKey);
    return 0;
}

} // namespace platform
