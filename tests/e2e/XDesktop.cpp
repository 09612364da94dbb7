// The desktop's own questions to the X server: Xlib stays out of the headers, whose macros it would
// break.
#include "XDesktop.h"

#include "E2EFixture.h"

#include <X11/Xlib.h>

namespace e2e {

namespace {

// A connection of the test's own, closed when it goes.
using Connection = std::unique_ptr<Display, decltype(&XCloseDisplay)>;

Connection openDisplay(const QString& display) {
    return Connection(XOpenDisplay(display.toLocal8Bit().constData()), &XCloseDisplay);
}

} // namespace

// A notification area owns the selection "_NET_SYSTEM_TRAY_S<screen>".
bool XDesktop::waitForTray() {
    const Connection connection = openDisplay(display_);
    if (!connection)
        return false;
    const Atom selection = XInternAtom(connection.get(), "_NET_SYSTEM_TRAY_S0", False);
    return waitUntil([&] { return XGetSelectionOwner(connection.get(), selection) != 0; }, 15000);
}

bool XDesktop::moveKey(const char* symbol, int toCode) {
    const Connection connection = openDisplay(display_);
    if (!connection)
        return false;
    KeySym moved = XStringToKeysym(symbol);
    KeySym nothing = NoSymbol;
    const KeyCode from = moved == NoSymbol ? 0 : XKeysymToKeycode(connection.get(), moved);
    if (from != 0) {
        XChangeKeyboardMapping(connection.get(), from, 1, &nothing, 1);
        XChangeKeyboardMapping(connection.get(), toCode, 1, &moved, 1);
        XSync(connection.get(), False);
    }
    return from != 0;
}

int XDesktop::keyCode(const char* symbol) {
    const Connection connection = openDisplay(display_);
    const KeySym keySymbol = XStringToKeysym(symbol);
    return connection && keySymbol != NoSymbol ? XKeysymToKeycode(connection.get(), keySymbol) : 0;
}

// The window manager's ping: a program answers it on the root window as it handles it, in the
// order of the events it was sent.
bool XDesktop::waitForEventsHandled(const QByteArray& window) {
    const Connection connection = openDisplay(display_);
    if (!connection)
        return false;
    Display* x = connection.get();
    const Window root = DefaultRootWindow(x);
    const Atom protocols = XInternAtom(x, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(x, "_NET_WM_PING", False);
    static long pings = 0;
    const long stamp = ++pings;
    // Versions of Qt differ in the mask they send the answer with.
    XSelectInput(x, root, StructureNotifyMask | SubstructureNotifyMask);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = Window(window.toULong());
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(ping);
    event.xclient.data.l[1] = stamp;
    event.xclient.data.l[2] = long(event.xclient.window);
    XSendEvent(x, event.xclient.window, False, NoEventMask, &event);
    XSync(x, False);
    return waitUntil(
        [&] {
            XEvent reply;
            while (XCheckTypedWindowEvent(x, root, ClientMessage, &reply))
                if (reply.xclient.message_type == protocols && reply.xclient.data.l[0] == long(ping) &&
                    reply.xclient.data.l[1] == stamp)
                    return true;
            return false;
        },
        15000);
}

// A grab of the keyboard moves the focus to the grabbing window for as long as it lasts: the
// window that had the focus, or every root window when none had it, is told so.
bool XDesktop::runAndWaitForKeyboardGrab(const std::function<void()>& action) {
    const Connection connection = openDisplay(display_);
    if (!connection)
        return false;
    Display* x = connection.get();
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(x, &focus, &revert);
    const Window root = DefaultRootWindow(x);
    XSelectInput(x, root, FocusChangeMask);
    if (focus != None && focus != PointerRoot && focus != root)
        XSelectInput(x, focus, FocusChangeMask);
    XSync(x, False);
    action();
    return waitUntil(
        [&] {
            XEvent event;
            while (XCheckMaskEvent(x, FocusChangeMask, &event))
                if (event.xfocus.mode == NotifyGrab)
                    return true;
            return false;
        },
        15000);
}

} // namespace e2e
