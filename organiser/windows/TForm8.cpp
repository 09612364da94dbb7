// The progress window.
#include "organiser/windows/TForm8.h"

#include <QLabel>
#include <QProgressBar>

namespace organiser {

TForm8::TForm8(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("Подождите..."));
    setFixedSize(312, 87);
    ProgressBar1_ = new QProgressBar(this);
    ProgressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1_->setGeometry(16, 24, 273, 17);
    // No percentage is drawn on the bar.
    ProgressBar1_->setTextVisible(false);
    ProgressBar1_->setValue(0);
    Label1_ = new QLabel(QStringLiteral("Записей:"), this);
    Label1_->setObjectName(QStringLiteral("Label1"));
    Label1_->setGeometry(16, 56, 280, 16);
}

void TForm8::ShowNow() {
    show();
    // repaint paints at once rather than waiting for the event loop, so the window appears even
    // while this thread stays busy.
    repaint();
}

void TForm8::Step(const QString& label) {
    // The bar advances by one; QProgressBar ignores a value past its maximum, so extra steps leave
    // it full.
    ProgressBar1_->setValue(ProgressBar1_->value() + 1);
    // The default null string keeps the label, while an empty but non-null one clears it.
    if (!label.isNull())
        Label1_->setText(label);
    repaint();
}

} // namespace organiser
