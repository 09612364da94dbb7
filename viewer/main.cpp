// Festivue's program block: the application's title, the window (whose creation runs the
// first scan), the message loop; the program ends when the window closes.
#include "platform/TerminationSignals.h"
#include "platform/UserInterface.h"
#include "records/AtomicFile.h"
#include "viewer/TForm20.h"

#include <QApplication>

int main(int argc, char** argv) {
    platform::RussianSystemLocale russian;
    QApplication application(argc, argv);
    russian.restore();
    // Before the window, whose creation runs the first scan: a session that ends meanwhile ends
    // the program as a close does, with its settings written.
    platform::QuitOnTerminationSignals();
    records::removeStaleTemporaryCopiesAtStart();
    // The title stays out of the window captions, which are exactly the windows' own.
    platform::PrepareUserInterface(QStringLiteral("Tovren Jubilane 1.0"));
    // Quick views are windows of their own; the program still ends with the main window.
    QApplication::setQuitOnLastWindowClosed(false);
    viewer::TForm20 form(QCoreApplication::arguments());
    if (form.programEnded())
        return 0;
    QObject::connect(&form, &viewer::TForm20::closed, &application, &QCoreApplication::quit);
    form.show();
    return QApplication::exec();
}
