// The organiser's application object: every event runs under the exception guard.
#pragma once

#include <QApplication>

namespace organiser {

class VelmoraApplication : public QApplication {
    Q_OBJECT
public:
    VelmoraApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace organiser
