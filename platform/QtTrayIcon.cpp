// The desktop's notification area through Qt, and which tray is in use.
#include "platform/QtTrayIcon.h"

#include <QSystemTrayIcon>

namespace platform {

namespace {
TrayIcon* installed = nullptr;
}

TrayIcon& TrayIcon::current() {
    static QtTrayIcon real;
    return installed ? *installed : real;
}

void TrayIcon::setCurrent(TrayIcon* tray) {
    installed = tray;
}

bool isWaylandSession() {
    return qEnvironmentVariable("XDG_SESSION_TYPE").compare(QLatin1String("wayland"), Qt::CaseInsensitive) ==
               0 ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

QtTrayIcon::QtTrayIcon() = default;

// The icon goes before the application does: made on first use, it is let go at the end of the
// run without touching a display that may be gone.
QtTrayIcon::~QtTrayIcon() {
    if (icon_)
        (void)icon_.release();
}

QSystemTrayIcon& QtTrayIcon::icon() {
    if (!icon_) {
        icon_ = std::make_unique<QSystemTrayIcon>();
        QObject::connect(icon_.get(), &QSystemTrayIcon::activated,
                         [this](QSystemTrayIcon::ActivationReason reason) {
                             switch (reason) {
                             case QSystemTrayIcon::Trigger:
                                 activated(Activation::Click);
                                 break;
                             case QSystemTrayIcon::DoubleClick:
                                 activated(Activation::DoubleClick);
                                 break;
                             case QSystemTrayIcon::MiddleClick:
                                 activated(Activation::MiddleClick);
                                 break;
                             default:
                                 activated(Activation::Other);
                                 break;
                             }
                         });
    }
    return *icon_;
}

bool QtTrayIcon::isAvailable() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void QtTrayIcon::show(const QIcon& image, const QString& tip, QMenu* menu) {
    QSystemTrayIcon& tray = icon();
    tray.setIcon(image);
    tray.setToolTip(tip);
    tray.setContextMenu(menu);
    tray.show();
}

void QtTrayIcon::hide() {
    if (icon_)
        icon_->hide();
}

bool QtTrayIcon::isShown() const {
    return icon_ && icon_->isVisible();
}

} // namespace platform
