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

} // namespace e2e
