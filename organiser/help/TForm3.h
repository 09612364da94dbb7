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

    // Enter or Esc closes the box.
    void FormKeyDown(int key);
    // The box may close only once the program has started.
    bool FormCloseQuery() const { return AppStarted; }
    // The mail link: the user's mail program opened on the maker's address.
    void Label3Click();
    // The hot spot in the corner: the credits window.
    void Label2MouseDown();
    // "Закрыть" pressed: the button looks pressed.
    void Label6MouseDown();
    // A release over "Закрыть": the box closes.
    void Label6MouseUp();
    // The pointer leaves "Закрыть": the button looks raised again.
    void Label6MouseLeave();

    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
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

// The credits window, at the centre of the screen: who made the program; a click anywhere closes
// it.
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
