// A key state that tests press and release by virtual-key code.
#pragma once

#include "platform/KeyState.h"

#include <QSet>

namespace testing_support {

// Installs itself as the key state while it lives; no key is down at first.
class FakeKeyState : public platform::KeyState {
public:
    FakeKeyState() { platform::KeyState::setCurrent(this); }
    ~FakeKeyState() override { platform::KeyState::setCurrent(nullptr); }
    FakeKeyState(const FakeKeyState&) = delete;
    FakeKeyState& operator=(const FakeKeyState&) = delete;

    void press(int virtualKey) { down_.insert(virtualKey); }
    void release(int virtualKey) { down_.remove(virtualKey); }

    bool isKeyDown(int virtualKey) override { return down_.contains(virtualKey); }

private:
    QSet<int> down_;
};

} // namespace testing_support
