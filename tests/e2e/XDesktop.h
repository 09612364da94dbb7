// A desktop of the test's own: Xvfb on a free display, the openbox window manager and trayer as
// the notification area, ended with the test. Driven from outside with xdotool.
#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace e2e {

class XDesktop {
public:
    ~XDesktop() {
        for (auto it = processes_.rbegin(); it != processes_.rend(); ++it) {
            (*it)->kill();
            (*it)->waitForFinished(5000);
        }
    }

    // Empty when every program was found and the display came up; otherwise what went wrong.
    QString start() {
        for (const char* program : {"Xvfb", "openbox", "trayer", "xdotool"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
                return QStringLiteral("%1 is not installed").arg(QString::fromLatin1(program));
        // Xvfb picks a free display and tells its number on the descriptor given.
        QProcess& server =
            launch(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp")});
        QByteArray number;
        QDeadlineTimer deadline(15000);
        while (!number.contains('\n') && !deadline.hasExpired() && server.state() == QProcess::Running) {
            server.waitForReadyRead(100);
            number += server.readAllStandardOutput();
        }
        if (!number.contains('\n'))
            return QStringLiteral("Xvfb did not start");
        display_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
        launch(QStringLiteral("openbox"), {});
        launch(QStringLiteral("trayer"),
               {QStringLiteral("--edge"), QStringLiteral("bottom"), QStringLiteral("--align"),
                QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("request"),
                QStringLiteral("--height"), QStringLiteral("24")});
        return {};
    }

    const QString& display() const { return display_; }

    // Whether a notification area owns the tray selection of the screen, waiting for it a while.
    bool waitForTray();

    // Moves a key symbol ("F5") to another key code, its own code left without a symbol, as a
    // change of keyboard layout moves keys; false when the symbol was on no key.
    bool moveKey(const char* symbol, int toCode);
    // The key code that types a key symbol ("F5") now, 0 for none.
    int keyCode(const char* symbol);

    // Waits until the program of a window has handled every event the window system sent it so
    // far (a click, a move): it answers a ping sent after them only then. False when no answer
    // came.
    bool waitForEventsHandled(const QByteArray& window);

    // Runs action, which opens something that takes the keyboard (a menu), and waits until it has
    // taken it: a program shows its menu before it grabs the keyboard, and keys sent in between
    // go to the window that has the focus.
    bool runAndWaitForKeyboardGrab(const std::function<void()>& action);

    // xdotool with these arguments; its output.
    QByteArray run(const QStringList& arguments) {
        QProcess xdotool;
        xdotool.setProcessEnvironment(environment());
        xdotool.start(QStringLiteral("xdotool"), arguments);
        xdotool.waitForFinished(10000);
        return xdotool.readAllStandardOutput();
    }

    QProcessEnvironment environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display_);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("x11"));
        return environment;
    }

private:
    QProcess& launch(const QString& program, const QStringList& arguments) {
        QProcess& process = *processes_.emplace_back(std::make_unique<QProcess>());
        if (!display_.isEmpty())
            process.setProcessEnvironment(environment());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(program, arguments);
        process.waitForStarted(5000);
        return process;
    }

    QString display_;
    std::vector<std::unique_ptr<QProcess>> processes_;
};

} // namespace e2e
