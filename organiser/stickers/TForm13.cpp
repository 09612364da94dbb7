// The dialog of a new sticker.
#include "organiser/stickers/TForm13.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace organiser {

// The dialog's result comes only from its buttons: Button1 accepts and Button2 rejects. As the
// default button, Button1 also answers Enter pressed in the title field.
TForm13::TForm13(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form13"));
    setWindowTitle(QStringLiteral("Добавить наклейку"));
    setFixedSize(208, 206);

    auto* label = new QLabel(QStringLiteral("Название"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(8, 6, 192, 16);
    Edit1_ = new QLineEdit(this);
    Edit1_->setObjectName(QStringLiteral("Edit1"));
    Edit1_->setGeometry(8, 24, 193, 22);
    label->setBuddy(Edit1_);
    Memo1_ = new QPlainTextEdit(this);
    Memo1_->setObjectName(QStringLiteral("Memo1"));
    Memo1_->setGeometry(8, 54, 193, 113);
    // Tab moves the focus on to the buttons instead of putting a tab character into the sticker's
    // text.
    Memo1_->setTabChangesFocus(true);
    Button1_ = new QPushButton(QStringLiteral("Добавить"), this);
    Button1_->setObjectName(QStringLiteral("Button1"));
    Button1_->setGeometry(8, 175, 93, 25);
    Button1_->setDefault(true);
    Button2_ = new QPushButton(QStringLiteral("Отмена"), this);
    Button2_->setObjectName(QStringLiteral("Button2"));
    Button2_->setGeometry(108, 175, 93, 25);
    connect(Button1_, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2_, &QPushButton::clicked, this, &QDialog::reject);
}

QString TForm13::Memo1Text() const {
    // QPlainTextEdit separates lines with a lone LF, and each one is widened here, so "a\nb" is
    // returned as "a\r\nb".
    return Memo1_->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

} // namespace organiser
