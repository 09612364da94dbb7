// Whether a key is held down right now, in whatever program has the focus.
#pragma once

#include <QList>

namespace platform {

// Keys are named by their Windows virtual-key codes, as the settings store hot keys.
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12; // Alt
inline constexpr int VK_F1 = 0x70;   // F2 to F24 follow

class KeyState {
public:
    // The key state in use: the X11 keymap unless a test has set another.
    static KeyState& current();
    // Tests install their fake here; nullptr restores the real one.
    static void setCurrent(KeyState* keyState);

    virtual ~KeyState() = default;

    // True while the key is down. Where the display cannot be asked (not X11), never.
    virtual bool isKeyDown(int virtualKey) = 0;
};

} // namespace platform
