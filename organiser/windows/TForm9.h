// The message window: a borderless white note with a picture, the message and "Закрыть".
#pragma once

#include <QDialog>

class QLabel;
class QToolButton;

namespace organiser {

class TForm9 : public QDialog {
    Q_OBJECT
public:
    explicit TForm9(QWidget* parent = nullptr);

    QLabel* Label1() const { return Label1_; }
    void SpeedButton1Click();

private:
    QLabel* Label1_;
    QToolButton* SpeedButton1_;
};

// Shows text in a new message window and returns when it is closed.
void ShowOkMessage(const QString& text);

} // namespace organiser
