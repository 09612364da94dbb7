// Which key state answers: the X11 keymap, or a test's fake.
#include "platform/KeyState.h"

#include "platform/X11KeyState.h"

namespace platform {

namespace {
KeyState* installed = nullptr;
}

KeyState& KeyState::current() {
    static X11KeyState real;
    return installed ? *installed : real;
}

void KeyState::setCurrent(KeyState* keyState) {
    installed = keyState;
}

} // namespace platform
