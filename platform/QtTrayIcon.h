// The tray icon on QSystemTrayIcon.
#pragma once

#include "platform/TrayIcon.h"

#include <memory>

// The tray icon on a QSystemTrayIcon that icon() makes on first show, passing each activation
// reason to the handler as an Activation.
class QSystemTrayIcon;

namespace platform {

class QtTrayIcon : public TrayIcon {
public:
    QtTrayIcon();
    ~QtTrayIcon() override;

    bool isAvailable() const override;
    void show(const QIcon& icon, const QString& tip, QMenu* menu) override;
    void hide() override;
    bool isShown() const override;

private:
    QSystemTrayIcon& icon();

    // Empty until the first show; the destructor releases it without deleting it.
    std::unique_ptr<QSystemTrayIcon> icon_;
};

} // namespace platform
