// The page window.
#include "organiser/windows/TShowHotKeys.h"

#include "platform/PageView.h"

#include <QVBoxLayout>

namespace organiser {

// The page view is the dialog's only widget. With zero margins it fills the whole 696 by 480
// window, and as a child of the dialog it is deleted along with it.
TShowHotKeys::TShowHotKeys(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ShowHotKeys"));
    setWindowTitle(QStringLiteral("Горячие клавиши в Tovren Velmora 1.0"));
    resize(696, 480);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    WebBrowser1_ = new platform::PageView(this);
    WebBrowser1_->setObjectName(QStringLiteral("WebBrowser1"));
    layout->addWidget(WebBrowser1_);
}

} // namespace organiser
