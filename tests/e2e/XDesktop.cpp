// The tray check of the test's desktop: Xlib stays out of the headers, whose macros it would break.
#include "XDesktop.h"

#include <QDeadlineTimer>

#include <X11/Xlib.h>

namespace e2e {

// A notification area owns the selection "_NET_SYSTEM_TRAY_S<screen>".
bool XDesktop::waitForTray() {
    Display* connection = XOpenDisplay(display_.toLocal8Bit().constData());
    if (!connection)
        return false;
    const Atom selection = XInternAtom(connection, "_NET_SYSTEM_TRAY_S0", False);
    bool found = false;
    QDeadlineTimer deadline(15000);
    while (!(found = XGetSelectionOwner(connection, selection) != 0) && !deadline.hasExpired())
        QTest::qWait(100);
    XCloseDisplay(connection);
    return found;
}

bool XDesktop::moveKey(const char* symbol, int toCode) {
    Display* connection = XOpenDisplay(display_.toLocal8Bit().constData());
    if (!connection)
        return false;
    KeySym moved = XStringToKeysym(symbol);
    KeySym nothing = NoSymbol;
    const KeyCode from = moved == NoSymbol ? 0 : XKeysymToKeycode(connection, moved);
    if (from != 0) {
        XChangeKeyboardMapping(connection, from, 1, &nothing, 1);
        XChangeKeyboardMapping(connection, toCode, 1, &moved, 1);
        XSync(connection, False);
    }
    XCloseDisplay(connection);
    return from != 0;
}

} // namespace e2e
