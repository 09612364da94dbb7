// The organiser's application object: every event runs under the exception guard.
#pragma once

#include <QApplication>

namespace organiser {

class VelmoraApplication : public QApplication {
    Q_OBJECT
public:
    VelmoraApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

protected:
    // A quit from outside the main window (the session ends) ends the event loop without asking
    // the windows to close: a sticker asked to close would fade out and be dropped, and a window
    // that stayed open would call the quit off. The main window's close order runs after it.
    bool event(QEvent* event) override;
};

} // namespace organiser
