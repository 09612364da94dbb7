/*
 * Builds a modal box that asks for one masked line: a wrapped prompt, a line edit that shows '*'
 * for each character, and OK and Отмена buttons, all placed by hand instead of by a layout. Every
 * position and size is in dialog units, a quarter of the average letter width across and an eighth
 * of the line height down, so the box scales with its font. text() reads the edit once exec()
 * returns.
 */
#include "platform/PasswordBox.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace platform {

PasswordBox::PasswordBox(const QString& caption, const QString& prompt, const QString& value, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QString::fromLatin1("PasswordBox"));
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // The dialog units of the box's font: X the average width of the 52 Latin letters, Y their
    // height.
    const QFontMetrics metrics(font());
    const QString letters = QString::fromLatin1("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int x = metrics.horizontalAdvance(letters) / 52;
    const int y = metrics.height();

    label_ = new QLabel(prompt, this);
    label_->setWordWrap(true);
    label_->setTextFormat(Qt::PlainText);
    // With x = 7, a width of 164 units is 164 * 7 / 4 = 287 pixels.
    const int maxLabelWidth = 164 * x / 4;
    // One pixel past the prompt's own width keeps a short prompt on one line; a longer prompt
    // wraps at 164 units.
    const int labelWidth = std::min(maxLabelWidth, metrics.horizontalAdvance(prompt) + 1);
    label_->setGeometry(8 * x / 4, 8 * y / 8, labelWidth, label_->heightForWidth(labelWidth));

    edit_ = new QLineEdit(value, this);
    edit_->setMaxLength(255);
    edit_->setEchoMode(QLineEdit::Password);
    edit_->setStyleSheet(QString::fromLatin1("QLineEdit { lineedit-password-character: 42; }"));
    // bottom() is one short of top plus height, hence the + 1 before the 5-pixel gap.
    edit_->setGeometry(label_->x(), label_->geometry().bottom() + 1 + 5, 164 * x / 4,
                       edit_->sizeHint().height());
    edit_->selectAll();

    const int buttonTop = edit_->geometry().bottom() + 1 + 15;
    const int buttonWidth = 50 * x / 4;
    const int buttonHeight = 14 * y / 8;
    ok_ = new QPushButton(QString::fromLatin1("OK"), this);
    ok_->setGeometry(38 * x / 4, buttonTop, buttonWidth, buttonHeight);
    ok_->setDefault(true);
    cancel_ = new QPushButton(QString::fromUtf8("Отмена"), this);
    cancel_->setGeometry(92 * x / 4, buttonTop, buttonWidth, buttonHeight);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    setFixedSize(180 * x / 4, buttonTop + buttonHeight + 13);
    if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    edit_->setFocus();
}

QString PasswordBox::text() const {
    return edit_->text();
}

} // namespace platform
