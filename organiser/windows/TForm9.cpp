// The message window and ShowOkMessage.
#include "organiser/windows/TForm9.h"

#include "platform/Dialogs.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>

namespace organiser {

// Without a frame, the boxed panel below draws the border and the window has no title bar.
TForm9::TForm9(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog) {
    setObjectName(QStringLiteral("Form9"));
    setFixedSize(381, 158);
    // The selector names QDialog, so the white background is not set on the child widgets by type.
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::Box);
    panel->setGeometry(0, 0, 381, 158);

    auto* image = new QLabel(panel);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    image->move(16, 16);
    image->adjustSize();

    auto* scroll = new QScrollArea(panel);
    scroll->setObjectName(QStringLiteral("ScrollBox1"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setGeometry(128, 8, 233, 97);
    // With word wrap, a resizable inner widget wraps long messages to the area's width and scrolls
    // them vertically.
    scroll->setWidgetResizable(true);
    Label1_ = new QLabel(scroll);
    Label1_->setObjectName(QStringLiteral("Label1"));
    Label1_->setWordWrap(true);
    // Plain text shows the message literally, even when it looks like markup.
    Label1_->setTextFormat(Qt::PlainText);
    Label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll->setWidget(Label1_);

    SpeedButton1_ = new QToolButton(panel);
    SpeedButton1_->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1_->setText(QStringLiteral("Закрыть"));
    SpeedButton1_->setAutoRaise(true);
    SpeedButton1_->setGeometry(299, 128, 73, 22);
    // The click goes through SpeedButton1Click, which accepts the dialog.
    connect(SpeedButton1_, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
}

void TForm9::SpeedButton1Click() {
    accept();
}

void ShowOkMessage(const QString& text) {
    // With no active window, the parent is null and the message stands on its own.
    TForm9 form(QApplication::activeWindow());
    form.Label1()->setText(text);
    // The form lives on the stack, so the call returns only after the dialog is closed and then
    // destroys it.
    platform::Dialogs::current().execModal(form);
}

} // namespace organiser
