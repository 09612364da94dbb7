// Key state from the X server, when the program runs on X11: the keymap, and the raw key events
// of XInput 2.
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
    // Raw key events come from every program without taking the key from it; a server without
    // XInput 2 has none.
    bool watchKey(int virtualKey, std::function<void(bool pressed)> changed) override;
    void unwatchKey() override;
    QList<int> watchedKeyCodes() override;

private:
    struct Connection;
    // Opened on the first question and kept.
    Connection* connection();
    void readEvents();
    void readQueuedLater();
    void resolve(int virtualKey);

    std::unique_ptr<Connection> connection_;
    bool opened_ = false;
};

} // namespace platform
