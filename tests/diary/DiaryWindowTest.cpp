// One run of the diary: the first password, entries, the save at closing, login, the commands.
#include "tests/diary/DiaryFixture.h"

#include "records/FileFaults.h"
#include "tests/common/QtPrinters.h"

#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

using platform::DialogButton;
using platform::PromptKind;
using testing_support::DiaryTest;
using testing_support::entry;
using testing_support::statusOf;

namespace {

using Diary = DiaryTest;

// On the first run there is no file, so the password is asked under "Первое открытие". The entry
// is stored escaped: the tag's angle brackets become entities, the bare "&" stays, and "\n"
// becomes "\r\n". Writing also empties the input box.
TEST_F(Diary, AFirstPasswordAnEntryAndTheNextRunShowsIt) {
    dialogs_.nextText(QStringLiteral("пароль"));
    nextWindow([&](lumettra::TForm1& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Дневник"));
        write(window, QStringLiteral("Первая <b>запись</b> & всё\nвторая строка"));
        EXPECT_TRUE(window.Memo1()->toPlainText().isEmpty());
        // ShownPage is the raw HTML, so the escaped form is visible here, along with the CR LF
        // that replaced the typed newline.
        EXPECT_TRUE(window.ShownPage().contains(QStringLiteral("&lt;b&gt;запись&lt;/b&gt; & всё\r\nвторая")));
        exit(window);
    });
    run();
    EXPECT_EQ(inputCaptions(), QStringList{QStringLiteral("Первое открытие")});
    EXPECT_EQ(dialogs_.prompts()[0].text, QStringLiteral("Введите будующий пароль"));
    const QByteArray expected =
        entry("15.06.2026 12:00:00", "Первая &lt;b&gt;запись&lt;/b&gt; & всё\r\nвторая строка");
    // A separate reader decrypts the saved file, so this checks the bytes on disk, stamped with
    // the fixed clock's time, rather than anything still held by the window.
    EXPECT_EQ(textUnder(QStringLiteral("пароль")), expected);

    // Logging in and leaving changes nothing: not a byte, not the file itself.
    const QByteArray before = diaryFile();
    // The inode is kept as well as the bytes. A save that renames a fresh copy into place gives a
    // new inode even when the bytes are equal, so an unchanged inode shows that no save happened.
    const ino_t inode = statusOf(diaryPath()).st_ino;
    // Clearing the record means inputCaptions and prompts()[0] below see only this second run's
    // prompts.
    dialogs_.clearPrompts();
    dialogs_.nextText(QStringLiteral("пароль"));
    nextWindow([&](lumettra::TForm1& window) {
        EXPECT_TRUE(window.ShownPage().contains(QStringLiteral("15.06.2026 12:00:00")));
        EXPECT_TRUE(window.ShownPage().startsWith(
            QStringLiteral("<html><style>b{font-size:12;; Line-height: 26px;};</style><head><title>Мой "
                           "дневник</title></head>"
                           "<body bgcolor=\"#2652a4\">\r\n<pre style=\"color:white;font-size:11px;\">")));
        // WebBrowser1 renders the page, so its plain text shows the entry as it was typed, with
        // the tags unescaped again.
        EXPECT_TRUE(
            window.WebBrowser1()->toPlainText().contains(QStringLiteral("Первая <b>запись</b> & всё")));
        exit(window);
    });
    run();
    // Because the file now exists, the caption changes from "Первое открытие" to "Вход".
    EXPECT_EQ(inputCaptions(), QStringList{QStringLiteral("Вход")});
    EXPECT_EQ(dialogs_.prompts()[0].text, QStringLiteral("Введите пароль"));
    EXPECT_EQ(diaryFile(), before);
    EXPECT_EQ(statusOf(diaryPath()).st_ino, inode);
}

// Each entry changes only the page's end, yet the page is the one a full render of the text
// makes: the same document, so it looks and prints the same. The texts end in the ways that make
// a page's end differ: a line break (dropped at the very end), blanks, a character reference.
TEST_F(Diary, ThePageAfterThreeEntriesIsTheFullRenderOfTheSameText) {
    // The test runs twice. The first pass starts with no file, so the first entry opens the page.
    // The second starts from a file of two entries that end in CR LF.
    for (const bool startsEmpty : {true, false}) {
        SCOPED_TRACE(startsEmpty);
        // The first pass's exit saved a diary, so it is removed before each pass starts.
        QFile::remove(diaryPath());
        if (!startsEmpty) {
            lumettra::TEnCryptText writer;
            writer.PlainText = entry("01.01.2026 9:00:00", "старая\r\n") +
                               entry("02.01.2026 9:00:00", "запись\r\nв две строки\r\n");
            ASSERT_TRUE(writer.SaveToFile(diaryPath(), "k"));
        }
        dialogs_.nextText(QStringLiteral("k"));
        nextWindow([&](lumettra::TForm1& window) {
            QTextDocument& page = *window.WebBrowser1()->document();
            // firstChange starts at the page's end, and the contentsChange slot lowers it to the
            // smallest position touched. After a write it therefore holds where that entry began
            // changing the document.
            int firstChange = page.characterCount();
            QObject::connect(&page, &QTextDocument::contentsChange,
                             [&](int position, int, int) { firstChange = std::min(firstChange, position); });
            // Where each entry first changes the page: a full render starts at 0, while an entry
            // replaces the page from the last entry on (the first entry of an empty diary opens it).
            QList<int> changedFrom;
            for (const char* typed :
                 {"одна строка & <b>не жирно</b>\n", "  две\n\nстроки&#10;и ссылка &amp  ", "\tтретья\n"}) {
                firstChange = page.characterCount();
                write(window, QString::fromUtf8(typed));
                changedFrom << firstChange;
            }
            // With an empty diary the first entry changes the page from 0. With older entries it
            // changes the page only after them, so the position is above 0.
            EXPECT_EQ(changedFrom[0] > 0, !startsEmpty);
            // By the third entry earlier entries always exist, in both passes.
            EXPECT_GT(changedFrom[2], 0);
            // A fresh PageView given the whole HTML at once is the reference. Equal toHtml means
            // the piecewise updates built the same document.
            platform::PageView full;
            full.showHtml(window.ShownPage());
            EXPECT_EQ(window.WebBrowser1()->toHtml(), full.toHtml());
            EXPECT_EQ(window.WebBrowser1()->verticalScrollBar()->value(), 0);
            exit(window);
        });
        run();
    }
}

// The loop tries a wrong key "abd", an empty string and std::nullopt (a cancelled box). Even the
// empty string gets the wrong-password message; only a cancel shows nothing. No pass opens a
// window or touches the file.
TEST_F(Diary, AWrongPasswordOrCancelOpensNothingAndLeavesTheFile) {
    lumettra::TEnCryptText writer;
    writer.PlainText = entry("01.01.2026 9:00:00", "старое");
    ASSERT_TRUE(writer.SaveToFile(diaryPath(), "abc"));
    const QByteArray before = diaryFile();
    for (const std::optional<QString>& typed :
         {std::optional<QString>(QStringLiteral("abd")), std::optional<QString>(QString()),
          std::optional<QString>()}) {
        dialogs_.clearPrompts();
        dialogs_.nextText(typed);
        run();
        // No Modal prompt means the diary window was never shown.
        EXPECT_EQ(messages(PromptKind::Modal).size(), 0);
        EXPECT_EQ(messages(),
                  typed ? QStringList{QStringLiteral("Введён не верный пароль!")} : QStringList());
        EXPECT_EQ(diaryFile(), before);
    }
}

TEST_F(Diary, CancelAtTheFirstPasswordCreatesNothingAndAnEmptyOneIsAskedAgain) {
    // No text is scripted, so the first-password box counts as cancelled.
    run();
    EXPECT_FALSE(diaryExists());
    EXPECT_EQ(messages(PromptKind::Modal).size(), 0);

    dialogs_.clearPrompts();
    // Scripted answers are used in order. The empty string and "★" are both refused with a
    // message, and only "ok" gets through to the window.
    dialogs_.nextText(QString());
    dialogs_.nextText(QStringLiteral("★"));
    dialogs_.nextText(QStringLiteral("ok"));
    nextWindow([&](lumettra::TForm1& window) {
        write(window, QStringLiteral("x"));
        exit(window);
    });
    run();
    EXPECT_EQ(inputCaptions(), QStringList(3, QStringLiteral("Первое открытие")));
    const QStringList errors = messages();
    ASSERT_EQ(errors.size(), 2);
    EXPECT_EQ(errors[0], QStringLiteral("Пароль не может быть пустым!"));
    // prompts() interleaves inputs and messages, so index 1 is the message that followed the empty
    // password.
    EXPECT_EQ(dialogs_.prompts()[1].caption, QStringLiteral("Ошибка"));
    EXPECT_TRUE(textUnder(QStringLiteral("ok")).has_value());
}

// ToolButton1 asks for confirmation. Cancel (the first answer) keeps the text, and Ok (the second)
// clears the page. Exit after a clear then deletes the file rather than saving an empty diary.
TEST_F(Diary, EraseAllThenExitDeletesTheFile) {
    lumettra::TEnCryptText writer;
    writer.PlainText = entry("01.01.2026 9:00:00", "старое");
    ASSERT_TRUE(writer.SaveToFile(diaryPath(), "k"));
    dialogs_.nextText(QStringLiteral("k"));
    dialogs_.nextAnswer(DialogButton::Cancel);
    dialogs_.nextAnswer(DialogButton::Ok);
    nextWindow([&](lumettra::TForm1& window) {
        click(window, "ToolButton1");
        EXPECT_TRUE(window.ShownPage().contains(QStringLiteral("старое")));
        click(window, "ToolButton1");
        EXPECT_FALSE(window.ShownPage().contains(QStringLiteral("старое")));
        exit(window);
    });
    run();
    EXPECT_EQ(messages()[0], QStringLiteral("Вы уверены, что желаете очистить\n\rвсе Ваши записи?"));
    EXPECT_FALSE(diaryExists());
}

// ToolButton6 asks for the new password under "Смена пароля". The empty answer is refused with a
// message and asked again, and "new" is accepted. Exit then saves the same text under "new" only.
TEST_F(Diary, APasswordChangeThenExitKeepsOnlyTheNewPassword) {
    lumettra::TEnCryptText writer;
    writer.PlainText = entry("01.01.2026 9:00:00", "текст");
    ASSERT_TRUE(writer.SaveToFile(diaryPath(), "old"));
    dialogs_.nextText(QStringLiteral("old"));
    dialogs_.nextText(QString());
    dialogs_.nextText(QStringLiteral("new"));
    nextWindow([&](lumettra::TForm1& window) {
        click(window, "ToolButton6");
        exit(window);
    });
    run();
    EXPECT_EQ(inputCaptions(), (QStringList{QStringLiteral("Вход"), QStringLiteral("Смена пароля"),
                                            QStringLiteral("Смена пароля")}));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Пароль не может быть пустым!")});
    EXPECT_FALSE(textUnder(QStringLiteral("old")).has_value());
    EXPECT_EQ(textUnder(QStringLiteral("new")), writer.PlainText);
}

// Text made only of blanks adds no dated entry, so no "<b>15" stamp appears. Text with any other
// character is kept blanks and all, as the final check shows.
TEST_F(Diary, BlankTextIsNoEntryAndTheEditingButtonsActOnTheInputBox) {
    dialogs_.nextText(QStringLiteral("k"));
    nextWindow([&](lumettra::TForm1& window) {
        write(window, QStringLiteral(" \t\n "));
        EXPECT_FALSE(window.ShownPage().contains(QStringLiteral("<b>15")));
        QPlainTextEdit& memo = *window.Memo1();
        memo.setPlainText(QStringLiteral("abc def"));
        // ToolButton10 with nothing selected clears the whole box.
        click(window, "ToolButton10"); // no selection: all of it
        EXPECT_TRUE(memo.toPlainText().isEmpty());
        memo.setPlainText(QStringLiteral("abc def"));
        QTextCursor cursor = memo.textCursor();
        cursor.setPosition(0);
        // Selecting positions 0 to 4 covers "abc ", so the cut leaves "def". The paste restores
        // the text, and the undo reverses the paste.
        cursor.setPosition(4, QTextCursor::KeepAnchor);
        memo.setTextCursor(cursor);
        click(window, "ToolButton9"); // cut
        EXPECT_EQ(memo.toPlainText(), QStringLiteral("def"));
        click(window, "ToolButton11"); // paste
        EXPECT_EQ(memo.toPlainText(), QStringLiteral("abc def"));
        click(window, "ToolButton13"); // undo
        EXPECT_EQ(memo.toPlainText(), QStringLiteral("def"));
        memo.setPlainText(QStringLiteral("  two blanks  "));
        click(window, "SpeedButton1");
        // Esc does not close the window.
        QTest::keyClick(&memo, Qt::Key_Escape);
        EXPECT_TRUE(window.isVisible());
        exit(window);
    });
    run();
    EXPECT_EQ(textUnder(QStringLiteral("k")), entry("15.06.2026 12:00:00", "  two blanks  "));
}

// Since every rename fails, the first "Выход" reports the failure and gets Cancel, so the window
// stays open with its text. window.close() then asks again and gets Ok, and the window closes
// unsaved. The failure is also written to Error.log.
TEST_F(Diary, AFailedSaveAsksAndCancelKeepsTheWindowAndItsText) {
    // Every save fails, also for root: the copy cannot be renamed into place.
    records::faults::failOn(records::faults::Op::Rename, EIO, QStringLiteral("lumettra.dat"));
    dialogs_.nextText(QStringLiteral("k"));
    dialogs_.nextAnswer(DialogButton::Cancel);
    dialogs_.nextAnswer(DialogButton::Ok);
    nextWindow([&](lumettra::TForm1& window) {
        write(window, QStringLiteral("не пропадёт"));
        exit(window);
        // The exit click returned with the window still shown, so Cancel really kept the session.
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(window.ShownPage().contains(QStringLiteral("не пропадёт")));
        window.close();
        EXPECT_FALSE(window.isVisible());
    });
    run();
    records::faults::clear();
    const QStringList asked = messages();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("Не удалось сохранить дневник:\n")));
    EXPECT_TRUE(asked[0].endsWith(QStringLiteral("\nЗакрыть без сохранения?")));
    EXPECT_TRUE(records::fromCp1251(folder_.read(QStringLiteral("Error.log")))
                    .contains(QStringLiteral("Не удалось сохранить дневник")));
    // The copy was never renamed into place, so no diary file appears.
    EXPECT_FALSE(diaryExists());
}

TEST_F(Diary, PrintingGoesThroughThePrintDialog) {
    const QString pdf = folder_.file(QStringLiteral("diary.pdf"));
    dialogs_.nextText(QStringLiteral("k"));
    // The scripted print dialog sends the output to this PDF path. A non-empty file shows that the
    // page was printed.
    dialogs_.nextPrintFile(pdf);
    nextWindow([&](lumettra::TForm1& window) {
        write(window, QStringLiteral("на бумагу"));
        click(window, "ToolButton4");
        exit(window);
    });
    run();
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

// Right clicks as the window system delivers them, to the window.
TEST_F(Diary, ARightClickOpensNoMenuOnThePageButTheInputBoxKeepsItsOwn) {
    dialogs_.nextText(QStringLiteral("k"));
    nextWindow([&](lumettra::TForm1& window) {
        // A click through the window handle needs a mapped window, so the test waits until it is
        // exposed.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        const auto menuAfterRightClick = [&](QWidget* target) {
            bool menuShown = false;
            // The timer fires 100 ms into the 200 ms wait below. It records whether the active
            // popup is a QMenu and closes it, so that the next click is not taken by the open
            // menu.
            QTimer::singleShot(100, [&] {
                if (QWidget* popup = QApplication::activePopupWidget()) {
                    menuShown = qobject_cast<QMenu*>(popup) != nullptr;
                    popup->close();
                }
            });
            // QTest::mouseClick on windowHandle takes window coordinates, so the target's centre
            // is mapped to the window.
            const QPoint at = target->mapTo(&window, target->rect().center());
            QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, at);
            QTest::qWait(200);
            return menuShown;
        };
        // The page viewport opens no menu, while the input box keeps its own context menu.
        EXPECT_FALSE(menuAfterRightClick(window.WebBrowser1()->viewport()));
        EXPECT_TRUE(menuAfterRightClick(window.Memo1()->viewport()));
        exit(window);
    });
    run();
}

} // namespace
