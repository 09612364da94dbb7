// The program's icon in the desktop's notification area (the tray), and whether the desktop lets
// a program read keys pressed in other programs' windows.
#pragma once

#include <QIcon>
#include <QString>

#include <functional>

class QMenu;

namespace platform {

class TrayIcon {
public:
    // What the user did to the icon. The context menu is the icon's own (see show), so a right
    // click never reaches the handler.
    enum class Activation { Click, DoubleClick, MiddleClick, Other };

    // The tray in use: the desktop's unless a test has set another.
    static TrayIcon& current();
    // Tests install their fake here; nullptr restores the real one.
    static void setCurrent(TrayIcon* tray);

    virtual ~TrayIcon() = default;

    // Whether the desktop has a notification area right now.
    virtual bool isAvailable() const = 0;
    // Puts the icon into the notification area with its tip and context menu (which stays the
    // caller's); showing it again only changes those.
    virtual void show(const QIcon& icon, const QString& tip, QMenu* menu) = 0;
    // Takes the icon out; nothing happens when it is not there.
    virtual void hide() = 0;
    virtual bool isShown() const = 0;

    // Called on the user-interface thread for every activation of the icon.
    void setActivationHandler(std::function<void(Activation)> handler) { handler_ = std::move(handler); }

protected:
    void activated(Activation activation) {
        if (handler_)
            handler_(activation);
    }

private:
    std::function<void(Activation)> handler_;
};

// A Wayland desktop (XWayland included) tells a program nothing of keys pressed elsewhere, nor
// lets it place its windows or keep them on top.
bool isWaylandSession();

} // namespace platform
