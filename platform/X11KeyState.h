// Key state from the X server's keymap, when the program runs on X11.
#pragma once

#include "platform/KeyState.h"

namespace platform {

class X11KeyState : public KeyState {
public:
    // The X key symbols that stand for a virtual-key code (a generic modifier stands for both
    // its left and right keys); none for a code without a key here.
    static QList<unsigned long> keySymbols(int virtualKey);

    bool isKeyDown(int virtualKey) override;
};

} // namespace platform
