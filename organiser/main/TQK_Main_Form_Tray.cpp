// The main window's share of the tray, the hot keys and the "Вид" menu: the icon and its menu,
// the ways into the tray and back, the tray key's poll, and showing or hiding the tool bar, the
// caption bar and the catalogue.
#include "organiser/main/TQK_Main_Form.h"

#include "organiser/HotKeys.h"
#include "organiser/main/ExceptionGuard.h"
#include "organiser/tray/AppIcon.h"
#include "organiser/tray/SharedKeyDispatch.h"
#include "organiser/tray/TrayState.h"
#include "platform/KeyState.h"
#include "platform/TrayIcon.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

namespace organiser {

namespace {

// Where the display does not report keys as they are pressed: the Windows timer's real tick, so
// the key is polled as often as the original polled it.
constexpr int TrayKeyTickMs = 16;

const QString NoTrayText =
    QStringLiteral("На рабочем столе нет области уведомлений (трея): окно свёрнуто на панель задач.");
const QString NoKeysText = QStringLiteral(
    "Этот рабочий стол не сообщает программам о нажатых клавишах: горячая клавиша не вернёт окно "
    "из трея. Щёлкните значок в трее или запустите программу ещё раз.");

} // namespace

void TQK_Main_Form::BuildTrayCommands() {
    tray_ = std::make_unique<TrayState>();
    TrayState& tray = *tray_;

    tray.ray1 = TakeCommand(QStringLiteral("ray1"));
    tray.N24 = TakeCommand(QStringLiteral("N24"));
    tray.N55 = TakeCommand(QStringLiteral("N55"));
    tray.N55->setCheckable(true);
    TakeCommand(QStringLiteral("N17"));
    TakeCommand(QStringLiteral("N35"));
    notBuilt_.remove(TrayButton_);
    TrayButton_->setEnabled(true);
    // Held down, the key would send the window away and bring it back over and over.
    tray.ray1->setAutoRepeat(false);
    connect(tray.ray1, &QAction::triggered, this, [this] { TrayButtonClick(); });
    connect(TrayButton_, &QAction::triggered, this, [this] { TrayButtonClick(); });
    connect(tray.N24, &QAction::triggered, this, [this] { N24Click(); });
    connect(tray.N55, &QAction::triggered, this, [this] { FullViewChanged(); });
    // Qt ticks a checkable item before it reports the click.
    connect(N17_, &QAction::triggered, this, [this] { ToolBar1_->setVisible(N17_->isChecked()); });
    connect(N35_, &QAction::triggered, this, [this] { Panel3_->setVisible(N35_->isChecked()); });

    tray.PopupMenu4 = new QMenu(this);
    tray.PopupMenu4->setObjectName(QStringLiteral("PopupMenu4"));
    QMenu* menu = tray.PopupMenu4;
    const auto item = [&](const char* name, const char* caption, std::function<void()> handler) {
        QAction* action = AddCommand(menu, name, caption);
        connect(action, &QAction::triggered, this, std::move(handler));
    };
    item("N99", "Показать", [this] { N99Click(); });
    menu->addSeparator();
    item("N101", "Проверить праздники", [this] { RunHolidayViewer(); });
    menu->addSeparator();
    item("N105", "Создать заметку", [this] { N98Click(); });
    item("N106", "Создать заметку из буфера", [this] { N106Click(); });
    menu->addSeparator();
    item("N102", "Выход", [this] { N102Click(); });

    tray.TrayKeyTimer = new QTimer(this);
    tray.TrayKeyTimer->setObjectName(QStringLiteral("TIMER_TRAY_KEY"));
    tray.TrayKeyTimer->setInterval(TrayKeyTickMs);
    // Qt makes a coarse timer this short precise anyway; said here, as it is what keeps the ticks
    // 16 ms apart and never closer (a late tick is not caught up by a burst of others).
    tray.TrayKeyTimer->setTimerType(Qt::PreciseTimer);
    connect(tray.TrayKeyTimer, &QTimer::timeout, this, [this] { TrayKeyTick(); });

    sharedKeys_ = new SharedKeyDispatch(menuBar());
    installEventFilter(
        new WindowStateWatch(this, [this](Qt::WindowStates before) { WindowStateChanged(before); }));

    // Only the main window's close, or "Выход", ends the program: a message or a dialog closed
    // while the window is in the tray must not. A quit from elsewhere (the session ends, a
    // termination signal) still runs the close, once.
    QApplication::setQuitOnLastWindowClosed(false);
    // Emitted outside event delivery, where the application's guard does not reach.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        ExceptionGuard::run(this, [this] {
            CloseForm(true);
            return true;
        });
    });
}

void TQK_Main_Form::LoadTrayKey() {
    const records::Settings settings(IniPath_);
    tray_->TrayHotKey = organiser::TrayHotKey(settings);
    tray_->ray1->setShortcut(HotKeyShortcut(tray_->TrayHotKey));
    const QString hint =
        QStringLiteral("Свернуться и не мешаться на панеле задачь  (%1)").arg(HotKeyName(tray_->TrayHotKey));
    TrayButton_->setToolTip(hint);
    TrayButton_->setStatusTip(hint);
    sharedKeys_->Watch({tray_->ray1->shortcut(), tray_->N24->shortcut()});
}

void TQK_Main_Form::LoadDirKey() {
    const records::Settings settings(IniPath_);
    tray_->DirHotKey = organiser::DirHotKey(settings);
    tray_->N24->setShortcut(HotKeyShortcut(tray_->DirHotKey));
    sharedKeys_->Watch({tray_->ray1->shortcut(), tray_->N24->shortcut()});
}

void TQK_Main_Form::FillTrayData() {
    tray_->Data.Icon = AppIcon();
    tray_->Data.Tip = QStringLiteral("Tovren Quillet 1.0");
    QApplication::setWindowIcon(tray_->Data.Icon);
    platform::TrayIcon::current().setActivationHandler(
        [this](platform::TrayIcon::Activation activation) { WMTrayNotify(int(activation)); });
}

void TQK_Main_Form::CheckTrayParam() {
    if (!AsksForTray(ProgramArguments()))
        return;
    if (!platform::TrayIcon::current().isAvailable()) {
        // The window comes up minimised; the message waits until the event loop runs.
        setWindowState(windowState() | Qt::WindowMinimized);
        QTimer::singleShot(0, this, [this] { TellOnce(tray_->NoTrayTold, NoTrayText); });
        return;
    }
    ShowAtStart_ = false;
    TrayButtonClick();
}

// The title-bar menu belongs to the window manager here: it takes no item of ours.
void TQK_Main_Form::AddTraySystemMenuItem() {}

void TQK_Main_Form::TrayButtonClick() {
    if (tray_->InTray)
        return;
    if (!platform::TrayIcon::current().isAvailable()) {
        showMinimized();
        TellOnce(tray_->NoTrayTold, NoTrayText);
        return;
    }
    GoToTray(windowState() & ~Qt::WindowMinimized);
}

void TQK_Main_Form::GoToTray(Qt::WindowStates before) {
    TrayState& tray = *tray_;
    tray.Before = before;
    // The place the window manager gave it: shown again without one, it would be placed anew. A
    // window that goes to the tray at start has had none yet.
    tray.Place = isVisible() ? normalGeometry() : QRect();
    tray.InTray = true;
    platform::TrayIcon::current().show(tray.Data.Icon, tray.Data.Tip, tray.PopupMenu4);
    // The state is left as it is until the way back: changed while hidden, a minimised window is
    // mapped again on X11 and stands on the screen empty.
    hide();
    if (platform::isWaylandSession()) {
        TellOnce(tray.NoKeysTold, NoKeysText);
        return;
    }
    platform::KeyState& keys = platform::KeyState::current();
    const bool reported = keys.watchKey(tray.TrayHotKey, [this](bool down) { TrayKeyChanged(down); });
    tray.KeySeenReleased = !keys.isKeyDown(tray.TrayHotKey);
    if (!reported)
        tray.TrayKeyTimer->start();
}

// Minimising goes to the tray while AutoTray is on and there is a tray to go to.
void TQK_Main_Form::WindowStateChanged(Qt::WindowStates before) {
    if (!AutoTrayOn_ || tray_->InTray || !isMinimized() || !isVisible() ||
        !platform::TrayIcon::current().isAvailable())
        return;
    const Qt::WindowStates restore = before & ~Qt::WindowMinimized;
    QTimer::singleShot(0, this, [this, restore] {
        if (isMinimized() && !tray_->InTray)
            GoToTray(restore);
    });
}

void TQK_Main_Form::TrayKeyTick() {
    TrayKeyChanged(platform::KeyState::current().isKeyDown(tray_->TrayHotKey));
}

// The key brings the window back when it goes down, but only once it has been seen up: held from
// before the window left, it is the press that sent the window away.
void TQK_Main_Form::TrayKeyChanged(bool down) {
    TrayState& tray = *tray_;
    if (!tray.InTray || isVisible())
        return;
    if (!down) {
        tray.KeySeenReleased = true;
        return;
    }
    if (!tray.KeySeenReleased)
        return;
    LeaveTray();
    raise();
    activateWindow();
}

// Every way back: the icon goes, the window shows as it was before it left.
void TQK_Main_Form::LeaveTray() {
    TrayState& tray = *tray_;
    if (!tray.InTray)
        return;
    tray.InTray = false;
    tray.TrayKeyTimer->stop();
    platform::KeyState::current().unwatchKey();
    platform::TrayIcon::current().hide();
    // Placed before it is shown, so the window manager maps it where it stood. A window that went
    // away minimised is shown so first and only then restored: restoring it while hidden would map
    // it before its place reaches the window manager.
    if (tray.Place.isValid()) {
        setGeometry(tray.Place);
        // A hidden widget keeps its place to itself; the native window must hold it as well, or
        // one the window manager placed at first is placed anew.
        if (QWindow* window = windowHandle())
            window->setGeometry(tray.Place);
    }
    show();
    setWindowState(tray.Before);
}

void TQK_Main_Form::WMTrayNotify(int activation) {
    if (platform::TrayIcon::Activation(activation) != platform::TrayIcon::Activation::Click)
        return;
    N99Click();
}

void TQK_Main_Form::N99Click() {
    LeaveTray();
    raise();
    activateWindow();
}

void TQK_Main_Form::N102Click() {
    platform::TrayIcon::current().hide();
    close();
}

void TQK_Main_Form::TellOnce(bool& told, const QString& text) {
    if (told)
        return;
    told = true;
    platform::Dialogs::current().messageDlg(this, text, platform::MessageIcon::Information,
                                            {platform::DialogButton::Ok});
}

void TQK_Main_Form::N17Click() {
    N17_->trigger();
}

void TQK_Main_Form::N35Click() {
    N35_->trigger();
}

void TQK_Main_Form::N24Click() {
    const bool catalogue = Panel1_->isHidden();
    Panel1_->setVisible(catalogue);
    for (QAction* action : {ToolButton16_, ToolButton17_, ToolButton18_})
        action->setVisible(!catalogue);
    for (QAction* action : {N17_, N35_, tray_->N55})
        EnableCommand(action, catalogue);
    UpdateNavButtons();
}

void TQK_Main_Form::N55Click() {
    tray_->N55->trigger();
}

void TQK_Main_Form::QuitWhenClosed() {
    tray_->QuitWhenClosed = true;
}

void TQK_Main_Form::FullViewChanged() {
    // The item's tick has already changed: ticked now means full view from now on.
    const bool full = tray_->N55->isChecked();
    if (full) {
        ToolBar1_->hide();
        Panel3_->hide();
        Panel1_->hide();
    } else {
        Panel3_->setVisible(N35_->isChecked());
        ToolBar1_->setVisible(N17_->isChecked());
        Panel1_->show();
    }
    for (QAction* action : {tray_->N24, N17_, N35_})
        EnableCommand(action, !full);
}

bool TQK_Main_Form::InTray() const {
    return tray_->InTray;
}

QMenu* TQK_Main_Form::PopupMenu4() const {
    return tray_->PopupMenu4;
}

int TQK_Main_Form::TrayHotKey() const {
    return tray_->TrayHotKey;
}

int TQK_Main_Form::DirHotKey() const {
    return tray_->DirHotKey;
}

int TQK_Main_Form::WatchedTrayKeyCode() const {
    const QList<int> codes = platform::KeyState::current().watchedKeyCodes();
    return codes.isEmpty() ? 0 : codes.first();
}

} // namespace organiser
