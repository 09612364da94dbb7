// The progress window "Подождите...": its users set the number of steps and advance it.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace organiser {

class TForm8 : public QDialog {
    Q_OBJECT
public:
    explicit TForm8(QWidget* parent = nullptr);

    QProgressBar* ProgressBar1() const { return ProgressBar1_; }
    QLabel* Label1() const { return Label1_; }

    // Shows the window without modality and paints it at once.
    void ShowNow();
    // One step done: the bar moves on and, when given, the label's text changes; painted at once.
    void Step(const QString& label = QString());

private:
    QProgressBar* ProgressBar1_;
    QLabel* Label1_;
};

} // namespace organiser
