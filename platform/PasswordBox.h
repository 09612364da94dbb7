// The masked input box, laid out like the classic one-line input box: every measure follows the
// box's font, and each typed character shows as '*'.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {

class PasswordBox : public QDialog {
public:
    PasswordBox(const QString& caption, const QString& prompt, const QString& value,
                QWidget* parent = nullptr);

    QString text() const;
    QLineEdit* edit() const { return edit_; }
    QLabel* label() const { return label_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    QLabel* label_;
    QLineEdit* edit_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace platform
