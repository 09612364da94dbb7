// The page window: one local HTML page in the page view, shown modally by its users.
#pragma once

#include <QDialog>

namespace platform {
class PageView;
}

namespace organiser {

class TShowHotKeys : public QDialog {
    Q_OBJECT
public:
    explicit TShowHotKeys(QWidget* parent = nullptr);

    platform::PageView* WebBrowser1() const { return WebBrowser1_; }

private:
    platform::PageView* WebBrowser1_;
};

} // namespace organiser
