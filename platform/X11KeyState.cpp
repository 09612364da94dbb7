// Virtual-key codes mapped to X key symbols, looked up in the keymap of Qt's X11 connection.
#include "platform/X11KeyState.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>

// After Qt: Xlib's macros (None, Bool, Status, ...) would break Qt's headers.
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

namespace platform {

namespace {

struct KeyRange {
    int firstKey, lastKey; // virtual-key codes
    unsigned long firstSymbol;
    unsigned long otherSymbol; // a second key for the whole range (left and right), or 0
};

constexpr KeyRange keyTable[] = {
    {0x70, 0x87, XK_F1, 0}, // F1 to F24
    {0x10, 0x10, XK_Shift_L, XK_Shift_R},
    {0x11, 0x11, XK_Control_L, XK_Control_R},
    {0x12, 0x12, XK_Alt_L, XK_Alt_R},
    {0xA0, 0xA0, XK_Shift_L, 0},
    {0xA1, 0xA1, XK_Shift_R, 0},
    {0xA2, 0xA2, XK_Control_L, 0},
    {0xA3, 0xA3, XK_Control_R, 0},
    {0xA4, 0xA4, XK_Alt_L, 0},
    {0xA5, 0xA5, XK_Alt_R, 0},
    {0x30, 0x39, XK_0, 0},
    {0x41, 0x5A, XK_a, 0},
    {0x08, 0x08, XK_BackSpace, 0},
    {0x09, 0x09, XK_Tab, 0},
    {0x0D, 0x0D, XK_Return, XK_KP_Enter},
    {0x13, 0x13, XK_Pause, 0},
    {0x14, 0x14, XK_Caps_Lock, 0},
    {0x1B, 0x1B, XK_Escape, 0},
    {0x20, 0x20, XK_space, 0},
    {0x21, 0x21, XK_Prior, 0},
    {0x22, 0x22, XK_Next, 0},
    {0x23, 0x23, XK_End, 0},
    {0x24, 0x24, XK_Home, 0},
    {0x25, 0x25, XK_Left, 0},
    {0x26, 0x26, XK_Up, 0},
    {0x27, 0x27, XK_Right, 0},
    {0x28, 0x28, XK_Down, 0},
    {0x2D, 0x2D, XK_Insert, 0},
    {0x2E, 0x2E, XK_Delete, 0},
    {0x5B, 0x5B, XK_Super_L, 0},
    {0x5C, 0x5C, XK_Super_R, 0},
};

} // namespace

QList<unsigned long> X11KeyState::keySymbols(int virtualKey) {
    for (const KeyRange& range : keyTable) {
        if (virtualKey < range.firstKey || virtualKey > range.lastKey)
            continue;
        QList<unsigned long> symbols{range.firstSymbol + unsigned(virtualKey - range.firstKey)};
        if (range.otherSymbol)
            symbols << range.otherSymbol;
        return symbols;
    }
    return {};
}

// The key state is asked on connections of their own: a reply on Qt's connection would wake Qt's
// event reader thread as well, which costs more than the query on a key polled many times a second.
// Xlib turns key symbols into key codes (its keyboard map follows the server's rules for case);
// the keymap itself is asked through xcb, which takes fewer system calls per question than Xlib.
// Neither is ever closed: closing syncs with the server, which may be gone at the end of the run.
struct X11KeyState::Connection {
    Display* display = nullptr;
    xcb_connection_t* xcb = nullptr;
    // The key codes of the last key asked: a poll asks the same key each time.
    int virtualKey = -1;
    KeyCode codes[2] = {};
};

X11KeyState::X11KeyState() = default;
X11KeyState::~X11KeyState() = default;

bool X11KeyState::isKeyDown(int virtualKey) {
    if (!connection_) {
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (!x11 || !x11->display())
            return false;
        connection_ = std::make_unique<Connection>();
        const char* name = DisplayString(x11->display());
        connection_->display = XOpenDisplay(name);
        xcb_connection_t* xcb = xcb_connect(name, nullptr);
        if (xcb_connection_has_error(xcb))
            xcb_disconnect(xcb); // never connected: nothing to sync with
        else
            connection_->xcb = xcb;
    }
    Connection& connection = *connection_;
    if (!connection.display || !connection.xcb)
        return false;
    if (connection.virtualKey != virtualKey) {
        connection.virtualKey = virtualKey;
        connection.codes[0] = connection.codes[1] = 0;
        const QList<unsigned long> symbols = keySymbols(virtualKey);
        for (qsizetype i = 0; i < symbols.size() && i < 2; ++i)
            connection.codes[i] = XKeysymToKeycode(connection.display, symbols[i]);
    }
    xcb_query_keymap_reply_t* reply =
        xcb_query_keymap_reply(connection.xcb, xcb_query_keymap(connection.xcb), nullptr);
    if (!reply)
        return false;
    bool down = false;
    for (const KeyCode code : connection.codes)
        down = down || (code != 0 && (reply->keys[code / 8] & (1 << (code % 8))));
    std::free(reply);
    return down;
}

} // namespace platform
