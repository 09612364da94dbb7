// What the main window keeps for its life in the tray: the icon's description, the tray menu, the
// tray key's poll, the state to come back to, and the keys of the "Вид" menu.
#pragma once

#include <QIcon>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;
class QTimer;

namespace organiser {

// The icon's image and tip, the same for every add and delete of the icon.
struct TrayData {
    QIcon Icon;
    QString Tip;
};

// The program's command line, or the one a test gave.
QStringList ProgramArguments();
void setProgramArgumentsForTesting(const QStringList& arguments);

// Whether a command line asks for a start in the tray: its one parameter is "/TRAY" in any case.
bool AsksForTray(const QStringList& arguments);

// Watches the main window's state: changed runs on every change, with the state before it.
class WindowStateWatch : public QObject {
public:
    WindowStateWatch(QObject* parent, std::function<void(Qt::WindowStates)> changed)
        : QObject(parent), changed_(std::move(changed)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(Qt::WindowStates)> changed_;
};

struct TrayState {
    TrayState() = default;
    // A window that goes while in the tray stops the watch of its key, which would call it.
    ~TrayState();
    TrayState(const TrayState&) = delete;
    TrayState& operator=(const TrayState&) = delete;

    TrayData Data;
    QMenu* PopupMenu4 = nullptr;
    // TIMER_TRAY_KEY: runs only while the window is in the tray, where keys can be read but are
    // not reported as they are pressed.
    QTimer* TrayKeyTimer = nullptr;
    bool InTray = false;
    // The window's state before it went to the tray (a maximised window comes back maximised).
    Qt::WindowStates Before;
    // Where the window stood, unmaximised.
    QRect Place;
    // The key that sent the window away may still be down: it must be seen up first.
    bool KeySeenReleased = false;
    // Each of these is said once a run.
    bool NoTrayTold = false;
    bool NoKeysTold = false;
    bool QuitWhenClosed = false;
    int TrayHotKey = 116;
    int DirHotKey = 117;
    QAction* ray1 = nullptr;
    QAction* N24 = nullptr;
    QAction* N55 = nullptr;
};

} // namespace organiser
