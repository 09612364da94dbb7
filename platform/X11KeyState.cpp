// Virtual-key codes mapped to X key symbols, looked up in the keymap of a connection of our own,
// and raw key events read from it as they come.
#include "platform/X11KeyState.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QtGui/qguiapplication_platform.h>

// After Qt: Xlib's macros (None, Bool, Status, ...) would break Qt's headers.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>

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
    {0x60, 0x69, XK_KP_0, 0},
    {0x6A, 0x6F, XK_KP_Multiply, 0}, // * + separator - . /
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

// A connection apart from Qt's: its events would otherwise go through Qt's event reader thread
// and its selections would mix with Qt's own on the root window. Xlib (with libXi) rather than
// xcb: it turns key symbols into key codes and keeps its keyboard map current on MappingNotify,
// which xcb leaves to another library. It is never closed: closing syncs with the server, which
// may be gone at the end of the run.
struct X11KeyState::Connection {
    Display* display = nullptr;
    // The major opcode of XInput 2's events; -1 without it.
    int xinput = -1;
    // Wakes the user-interface thread when the server has written to the connection; made a
    // child of the application so that it goes with the event loop it is registered in.
    QPointer<QSocketNotifier> notifier;
    // The key asked or watched, and its key codes under the keymap of now.
    int virtualKey = -1;
    KeyCode codes[2] = {};
    std::function<void(bool)> changed;
};

X11KeyState::X11KeyState() = default;
X11KeyState::~X11KeyState() = default;

X11KeyState::Connection* X11KeyState::connection() {
    if (opened_)
        return connection_ ? connection_.get() : nullptr;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display())
        return nullptr; // asked again later: the application may not be up yet
    opened_ = true;
    Display* display = XOpenDisplay(DisplayString(x11->display()));
    if (!display)
        return nullptr;
    connection_ = std::make_unique<Connection>();
    connection_->display = display;
    int opcode = 0, event = 0, error = 0;
    // 2.1 and later send raw events while another program holds a grab (an open menu) as well.
    int major = 2, minor = 1;
    if (XQueryExtension(display, "XInputExtension", &opcode, &event, &error) &&
        XIQueryVersion(display, &major, &minor) == Success && major >= 2)
        connection_->xinput = opcode;
    connection_->notifier = new QSocketNotifier(ConnectionNumber(display), QSocketNotifier::Read, qApp);
    QObject::connect(connection_->notifier, &QSocketNotifier::activated, connection_->notifier,
                     [this] { readEvents(); });
    return connection_.get();
}

void X11KeyState::resolve(int virtualKey) {
    Connection& c = *connection_;
    c.virtualKey = virtualKey;
    c.codes[0] = c.codes[1] = 0;
    const QList<unsigned long> symbols = keySymbols(virtualKey);
    for (qsizetype i = 0; i < symbols.size() && i < 2; ++i)
        c.codes[i] = XKeysymToKeycode(c.display, symbols[i]);
}

// Every event the server sent: keymap changes (sent to every client, watched or not) and the
// watched key's presses and releases.
void X11KeyState::readEvents() {
    Connection& c = *connection_;
    while (XPending(c.display)) {
        XEvent event;
        XNextEvent(c.display, &event);
        if (event.type == MappingNotify) {
            XRefreshKeyboardMapping(&event.xmapping);
            if (c.virtualKey >= 0)
                resolve(c.virtualKey);
            continue;
        }
        if (event.type != GenericEvent || event.xcookie.extension != c.xinput ||
            !XGetEventData(c.display, &event.xcookie))
            continue;
        const int type = event.xcookie.evtype;
        const int code = static_cast<XIRawEvent*>(event.xcookie.data)->detail;
        XFreeEventData(c.display, &event.xcookie);
        if ((type != XI_RawKeyPress && type != XI_RawKeyRelease) || code == 0 || !c.changed)
            continue;
        if (code != c.codes[0] && code != c.codes[1])
            continue;
        // The handler may stop the watch while it runs.
        const std::function<void(bool)> changed = c.changed;
        changed(type == XI_RawKeyPress);
    }
}

bool X11KeyState::isKeyDown(int virtualKey) {
    Connection* c = connection();
    if (!c)
        return false;
    if (c->virtualKey != virtualKey)
        resolve(virtualKey);
    char keys[32] = {};
    XQueryKeymap(c->display, keys);
    bool down = false;
    for (const KeyCode code : c->codes)
        down = down || (code != 0 && (keys[code / 8] & (1 << (code % 8))));
    readQueuedLater();
    return down;
}

// Waiting for an answer of the server may have read events, which no longer wake the notifier.
void X11KeyState::readQueuedLater() {
    Connection& c = *connection_;
    if (c.notifier && XEventsQueued(c.display, QueuedAlready))
        QMetaObject::invokeMethod(
            c.notifier, [this] { readEvents(); }, Qt::QueuedConnection);
}

bool X11KeyState::watchKey(int virtualKey, std::function<void(bool pressed)> changed) {
    Connection* c = connection();
    if (!c || c->xinput < 0)
        return false;
    resolve(virtualKey);
    c->changed = std::move(changed);
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawKeyRelease);
    XIEventMask mask{XIAllMasterDevices, int(sizeof bits), bits};
    XISelectEvents(c->display, DefaultRootWindow(c->display), &mask, 1);
    XFlush(c->display);
    return true;
}

QList<int> X11KeyState::watchedKeyCodes() {
    Connection* c = opened_ ? connection_.get() : nullptr;
    if (!c || !c->changed)
        return {};
    // Once the server has answered, it has taken the selection of the key events, and a keymap
    // change made before the question has reached the connection: read later, it shows in a
    // question after this one.
    XSync(c->display, False);
    readQueuedLater();
    QList<int> codes;
    for (const KeyCode code : c->codes)
        if (code != 0)
            codes << code;
    return codes;
}

// Not watching, the program is not woken by every key pressed on the desktop.
void X11KeyState::unwatchKey() {
    Connection* c = opened_ ? connection_.get() : nullptr;
    if (!c || !c->changed)
        return;
    c->changed = nullptr;
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XIEventMask mask{XIAllMasterDevices, int(sizeof bits), bits};
    XISelectEvents(c->display, DefaultRootWindow(c->display), &mask, 1);
    XFlush(c->display);
}

} // namespace platform
