// Whether a key is held down right now, or pressed and released, in whatever program has the focus.
#pragma once

#include <QList>

#include <functional>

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

    // Reports each press (true) and release (false) of the key in any program, as it happens and
    // on the user-interface thread, until unwatchKey or the next watchKey. False where the display
    // does not report keys pressed elsewhere: the caller must then ask isKeyDown on a timer.
    virtual bool watchKey(int virtualKey, std::function<void(bool pressed)> changed) {
        (void)virtualKey;
        (void)changed;
        return false;
    }
    virtual void unwatchKey() {}

    // The display's key codes of the watched key under its keymap of now, once the display has
    // taken the watch; none while no key is watched. Tests wait on it before they press the key.
    virtual QList<int> watchedKeyCodes() { return {}; }
};

// The Qt key of a virtual-key code, keypad keys with Qt::KeypadModifier; 0 for a code that names
// no key a shortcut can take by itself (a modifier, an unassigned code).
int qtKeyOf(int virtualKey);

} // namespace platform
