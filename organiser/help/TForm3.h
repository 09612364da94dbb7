// The about box: banner, version, the maker's mail link, the hot spot to the credits and
// "Закрыть". It cannot close until the program start has finished (AppStarted).
#pragma once

#include <QDialog>

class QLabel;
class QFrame;

namespace organiser {

class TForm3 : public QDialog {
    Q_OBJECT
public:
    // False until the program start has created the main window.
    static bool AppStarted;

    explicit TForm3(QWidget* parent = nullptr);

    void FormKeyDown(int key);
    bool FormCloseQuery() const { return AppStarted; }
    void Label3Click();
    void Label2MouseDown();
    void Label6MouseDown();
    void Label6MouseUp();
    void Label6MouseLeave();

    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void setLinkColour(const QColor& colour);

    QLabel* Image2_ = nullptr;
    QLabel* Label5_ = nullptr;
    QLabel* Label3_ = nullptr;
    QLabel* Label2_ = nullptr;
    QFrame* Panel1_ = nullptr;
    QLabel* Label6_ = nullptr;
    bool linkHeld_ = false;
};

// The credits window: who made the program; a click anywhere closes it.
class TCredits : public QDialog {
    Q_OBJECT
public:
    explicit TCredits(QWidget* parent = nullptr);
    void CloseCredits();

    static QString Text();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace organiser
