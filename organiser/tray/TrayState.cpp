// The command line's tray switch and the window-state watch.
#include "organiser/tray/TrayState.h"

#include "platform/KeyState.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindowStateChangeEvent>

#include <optional>

namespace organiser {

namespace {
// Set only by tests; unset means the real command line is used.
std::optional<QStringList> testArguments;
}

QStringList ProgramArguments() {
    return testArguments ? *testArguments : QCoreApplication::arguments();
}

void setProgramArgumentsForTesting(const QStringList& arguments) {
    // An empty list drops the override, going back to the real command line.
    testArguments = arguments.isEmpty() ? std::nullopt : std::optional<QStringList>(arguments);
}

TrayState::~TrayState() {
    if (InTray)
        platform::KeyState::current().unwatchKey();
}

bool AsksForTray(const QStringList& arguments) {
    // Exactly two arguments are needed, the program and one parameter: "/tray" matches, but "/TRAY
    // x" does not.
    return arguments.size() == 2 && arguments.at(1).compare(QLatin1String("/TRAY"), Qt::CaseInsensitive) == 0;
}

bool WindowStateWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowStateChange)
        changed_(static_cast<QWindowStateChangeEvent*>(event)->oldState());
    // The callback only observes the change; the event still goes on to the window.
    return QObject::eventFilter(watched, event);
}

} // namespace organiser
