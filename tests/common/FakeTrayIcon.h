// A notification area that tests look into and click on.
#pragma once

#include "platform/TrayIcon.h"

#include <QMenu>
#include <QPointer>

namespace testing_support {

// Installs itself as the tray while it lives; a notification area is there unless told otherwise.
class FakeTrayIcon : public platform::TrayIcon {
public:
    FakeTrayIcon() { platform::TrayIcon::setCurrent(this); }
    ~FakeTrayIcon() override { platform::TrayIcon::setCurrent(nullptr); }
    FakeTrayIcon(const FakeTrayIcon&) = delete;
    FakeTrayIcon& operator=(const FakeTrayIcon&) = delete;

    void setAvailable(bool available) { available_ = available; }
    bool isAvailable() const override { return available_; }
    void show(const QIcon& icon, const QString& tip, QMenu* menu) override {
        shown_ = true;
        ++shows_;
        icon_ = icon;
        tip_ = tip;
        menu_ = menu;
    }
    void hide() override { shown_ = false; }
    bool isShown() const override { return shown_; }

    // What the user does to the icon.
    void click(Activation activation = Activation::Click) { activated(activation); }

    int shows() const { return shows_; }
    const QIcon& icon() const { return icon_; }
    const QString& tip() const { return tip_; }
    QMenu* menu() const { return menu_; }

private:
    bool available_ = true;
    bool shown_ = false;
    int shows_ = 0;
    QIcon icon_;
    QString tip_;
    QPointer<QMenu> menu_;
};

} // namespace testing_support
