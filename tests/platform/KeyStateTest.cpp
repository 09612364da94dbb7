// Key state: virtual-key codes as X key symbols, no display, and the fake.
#include "platform/KeyState.h"
#include "platform/X11KeyState.h"
#include "tests/common/FakeKeyState.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

namespace {

TEST(X11KeyState, VirtualKeysMapToTheirKeySymbols) {
    using Symbols = QList<unsigned long>;
    // Keys with left and right variants map to both symbols, and unmapped codes map to an empty
    // list. The wrapped setting works out to (112 + 200) % 256 = 56, which must map to the 8 key's
    // symbol.
    const struct {
        int virtualKey;
        Symbols symbols;
    } cases[] = {
        {platform::VK_F1, {XK_F1}},
        {platform::VK_F1 + 4, {XK_F5}}, // the default tray key
        {platform::VK_F1 + 23, {XK_F24}},
        {platform::VK_SHIFT, {XK_Shift_L, XK_Shift_R}},
        {platform::VK_CONTROL, {XK_Control_L, XK_Control_R}},
        {platform::VK_MENU, {XK_Alt_L, XK_Alt_R}},
        {0xA3, {XK_Control_R}},
        {(112 + 200) % 256, {XK_8}}, // a tray key setting that wrapped around
        {'Q', {XK_q}},
        {0x60, {XK_KP_0}},
        {0x6F, {XK_KP_Divide}},
        {0x88, {}},
        {0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::X11KeyState::keySymbols(c.virtualKey), c.symbols) << c.virtualKey;
}

TEST(X11KeyState, NoKeyIsDownWithoutAnX11Display) {
    // The tests run on the offscreen platform.
    platform::X11KeyState keys;
    // Without an X11 display, every query reports the key as up and watching fails. unwatchKey
    // must still be callable.
    EXPECT_FALSE(keys.isKeyDown(platform::VK_F1 + 4));
    EXPECT_FALSE(keys.isKeyDown(platform::VK_SHIFT));
    EXPECT_FALSE(keys.watchKey(platform::VK_F1 + 4, [](bool) {}));
    keys.unwatchKey();
}

TEST(FakeKeyState, PressedKeysAreDownThroughTheCurrentKeyState) {
    testing_support::FakeKeyState fake;
    fake.press(platform::VK_F1 + 4);
    // While the fake exists, KeyState::current() answers from it.
    EXPECT_TRUE(platform::KeyState::current().isKeyDown(platform::VK_F1 + 4));
    EXPECT_FALSE(platform::KeyState::current().isKeyDown(platform::VK_F1 + 5));
    fake.release(platform::VK_F1 + 4);
    EXPECT_FALSE(platform::KeyState::current().isKeyDown(platform::VK_F1 + 4));
}

} // namespace
