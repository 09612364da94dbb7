// "Добавить наклейку": the title and the text of a new sticker.
#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace organiser {

class TForm13 : public QDialog {
    Q_OBJECT
public:
    explicit TForm13(QWidget* parent = nullptr);

    QLineEdit* Edit1() const { return Edit1_; }
    QPlainTextEdit* Memo1() const { return Memo1_; }
    // The text as the system's memo gives it, its lines separated by CR LF.
    QString Memo1Text() const;
    QPushButton* Button1() const { return Button1_; }
    QPushButton* Button2() const { return Button2_; }

private:
    QLineEdit* Edit1_;
    QPlainTextEdit* Memo1_;
    QPushButton* Button1_;
    QPushButton* Button2_;
};

} // namespace organiser
