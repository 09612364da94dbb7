// "Дневник": the diary as a page, an input box below it for the next entry, and the commands.
#pragma once

#include "diary/Diary.h"

#include <QDialog>

#include <optional>

class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace platform {
class PageView;
}

namespace lumettra {

class TForm1 : public QDialog {
public:
    explicit TForm1(DiaryState& state, QWidget* parent = nullptr);
    ~TForm1() override;

    // Shows the diary text on the page.
    void RenderDiary();

    void ToolButton1Click();  // "Стереть всё"
    void ToolButton6Click();  // "Сменить пароль"
    void ToolButton4Click();  // "Печать"
    void ToolButton2Click();  // "Выход"
    void ToolButton8Click();  // "&Copy"
    void ToolButton11Click(); // "&Paste"
    void ToolButton9Click();  // "Cu&t"
    void ToolButton13Click(); // "&Undo"
    void ToolButton10Click(); // "&Delete"
    void SpeedButton1Click(); // "Записать"

    // The session ends while the window is open: its loop ends without a close, and nobody is
    // there to answer a question. Saves as a close would, once; a failure goes to "Error.log".
    void SaveAtSessionEnd();

    platform::PageView* WebBrowser1() const { return page_; }
    QPlainTextEdit* Memo1() const { return memo_; }
    // The page the view shows, as the full render would make it.
    QString ShownPage() const;

protected:
    // Every way of closing comes here: the one save step, and a window that stays when the save
    // failed and the user wants to keep the text.
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Saves the diary; on failure writes the reason to "Error.log" under procName and returns it.
    std::optional<QString> SaveLogged(const QString& procName);
    // A full render of a large diary takes seconds; an entry changes only the page's end.
    void ShowNewEntry(const QByteArray& entry);

    DiaryState& state_;
    bool saved_ = false;
    bool shown_ = false;
    platform::PageView* page_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
    QObject* mouseHook_ = nullptr;
};

} // namespace lumettra
