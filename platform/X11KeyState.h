// Key state from the X server's keymap, when the program runs on X11.
#pragma once

#include "platform/KeyState.h"

#include <memory>

namespace platform {

class X11KeyState : public KeyState {
public:
    // The X key symbols that stand for a virtual-key code (a generic modifier stands for both
    // its left and right keys); none for a code without a key here.
    static QList<unsigned long> keySymbols(int virtualKey);

    X11KeyState();
    ~X11KeyState() override;
    X11KeyState(const X11KeyState&) = delete;
    X11KeyState& operator=(const X11KeyState&) = delete;

    bool isKeyDown(int virtualKey) override;

private:
    struct Connection;
    // Opened on the first question and kept: the key is asked many times a second.
    std::unique_ptr<Connection> connection_;
};

} // namespace platform
