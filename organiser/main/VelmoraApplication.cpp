// The application object whose event delivery no exception escapes.
#include "organiser/main/VelmoraApplication.h"

#include "organiser/main/ExceptionGuard.h"

namespace organiser {

VelmoraApplication::VelmoraApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool VelmoraApplication::notify(QObject* receiver, QEvent* event) {
    // Each delivery runs through ExceptionGuard::run with its receiver, and notify returns
    // whatever the guard returns.
    return ExceptionGuard::run(receiver, [&] { return QApplication::notify(receiver, event); });
}

bool VelmoraApplication::event(QEvent* event) {
    if (event->type() == QEvent::Quit) {
        // The quit is taken here with exit code 0 and reported as handled, so QApplication's own
        // quit handling never sees it.
        QCoreApplication::exit(0);
        return true;
    }
    return QApplication::event(event);
}

} // namespace organiser
