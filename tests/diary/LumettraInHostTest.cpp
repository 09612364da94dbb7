// The built Lumettra.epl in the real main window: ticked in the plug-in dialog, its item in
// "Файл", the diary opened from it, and a new window logging in to what the last one wrote.
#include "tests/organiser/MainFormFixture.h"

#include "diary/TCryptText.h"
#include "diary/TForm1.h"
#include "organiser/plugins/CanLoad.h"
#include "organiser/plugins/TForm5.h"
#include "organiser/plugins/TPlugins.h"
#include "platform/PageView.h"
#include "platform/TerminationSignals.h"

#include <QDir>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <csignal>

using testing_support::MainFormTest;

namespace {

// This is the title the plug-in reports. It is compared with both the dialog row and the menu
// item's text.
const QString Title = QStringLiteral("Личный дневник! Для анонимных записей!");

class LumettraInHost : public MainFormTest {
protected:
    // The built library is copied into the temp folder's "plugins" subfolder before any test
    // starts the host.
    void SetUp() override {
        MainFormTest::SetUp();
        QDir(folder_.path()).mkpath(QStringLiteral("plugins"));
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(LUMETTRA_PATH), folder_.file(QStringLiteral("plugins/Lumettra.epl"))));
    }
    // Returns the first action in that menu whose PluginTagOf is zero or more, or nullptr when
    // there is none. This is how the tests tell whether the plug-in is loaded.
    QAction* diaryItem() {
        for (QAction* action : form().findChild<QMenu*>(QStringLiteral("N281"))->actions())
            if (organiser::PluginTagOf(action) >= 0)
                return action;
        return nullptr;
    }
    // The next diary window: inWindow acts in it, then "Выход".
    void nextDiary(std::function<void(lumettra::TForm1&)> inWindow) {
        // Unlike the fixture's nextWindow, this clicks ToolButton2 itself after inWindow returns.
        dialogs_.nextModal([inWindow](QDialog& dialog) {
            auto& window = static_cast<lumettra::TForm1&>(dialog);
            inWindow(window);
            window.findChild<QToolButton*>(QStringLiteral("ToolButton2"))->click();
            return dialog.result();
        });
    }
    QByteArray diaryFile() const { return folder_.read(QStringLiteral("lumettra.dat")); }
};

// Before ticking there is no item. BN1 opens the plug-in dialog, its single row is ticked, and the
// dialog returns Rejected; the test expects the item to appear anyway.
TEST_F(LumettraInHost, TickedInTheDialogItsItemKeepsADiaryAcrossWindows) {
    start();
    EXPECT_EQ(diaryItem(), nullptr);
    QString rowCaption;
    dialogs_.nextModal([&](QDialog& dialog) {
        auto& list = *static_cast<organiser::TForm5&>(dialog).ListView1();
        EXPECT_EQ(list.topLevelItemCount(), 1);
        rowCaption = list.topLevelItem(0)->text(0);
        // Column 2 of the row holds the file version.
        EXPECT_EQ(list.topLevelItem(0)->text(2), QStringLiteral("1.0.0.15"));
        list.topLevelItem(0)->setCheckState(0, Qt::Checked);
        return int(QDialog::Rejected);
    });
    form().findChild<QAction*>(QStringLiteral("BN1"))->trigger();
    EXPECT_EQ(rowCaption, Title);
    QAction* item = diaryItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), Title);
    EXPECT_FALSE(item->icon().isNull());

    dialogs_.nextText(QStringLiteral("секрет"));
    nextDiary([](lumettra::TForm1& window) {
        window.Memo1()->setPlainText(QStringLiteral("Сегодня было тихо"));
        window.findChild<QPushButton*>(QStringLiteral("SpeedButton1"))->click();
    });
    item->trigger();
    // allAnswersUsed shows that the plug-in used both the password and the window script.
    EXPECT_TRUE(dialogs_.allAnswersUsed());
    const QByteArray written = diaryFile();
    EXPECT_FALSE(written.isEmpty());

    // After restart the test looks the item up again instead of using the earlier pointer.
    restart();
    item = diaryItem();
    ASSERT_NE(item, nullptr);
    QString shown;
    dialogs_.nextText(QStringLiteral("секрет"));
    nextDiary([&](lumettra::TForm1& window) { shown = window.ShownPage(); });
    item->trigger();
    EXPECT_TRUE(shown.contains(QStringLiteral("15.06.2026 12:00:00</b><br><br>Сегодня было тихо")));

    // A wrong password: no window, the file as it was.
    dialogs_.clearPrompts();
    // "Секрет" differs from the real password only in its first letter's case, and it is refused.
    dialogs_.nextText(QStringLiteral("Секрет"));
    item->trigger();
    // The refusal shows only the wrong-password message, records no error texts, and leaves the
    // file byte for byte.
    EXPECT_EQ(errorTexts().size(), 0);
    EXPECT_EQ(dialogs_.lastPrompt().text, QStringLiteral("Введён не верный пароль!"));
    EXPECT_EQ(diaryFile(), written);

    // "Стереть всё", then "Выход": the file goes.
    dialogs_.nextText(QStringLiteral("секрет"));
    // This single Ok answers the confirmation asked by ToolButton1.
    dialogs_.nextAnswer(platform::DialogButton::Ok);
    nextDiary([](lumettra::TForm1& window) {
        window.findChild<QToolButton*>(QStringLiteral("ToolButton1"))->click();
    });
    item->trigger();
    EXPECT_FALSE(QFileInfo::exists(folder_.file(QStringLiteral("lumettra.dat"))));
}

// The file's content is written as it stands. The plug-in is listed in options.ini so that it
// loads at start without the dialog.
TEST_F(LumettraInHost, AHandMadeDiaryFileOpens) {
    // "<br><br><b>01.01.2026 9:00:00</b><br><br>Hi" under the password "k", worked out by hand.
    folder_.write(QStringLiteral("lumettra.dat"),
                  "0000000104E`TIEEL96EEG2EEKFTEKFTEIFeUMBe9AFe]AFe]GA0UEE`TIEEL96EDS0_oo\r\n");
    ASSERT_TRUE(organiser::WriteCanLoad(folder_.options() + QStringLiteral("options.ini"),
                                        {QStringLiteral("Lumettra.epl")}));
    start();
    ASSERT_NE(diaryItem(), nullptr);
    QString shown;
    dialogs_.nextText(QStringLiteral("k"));
    nextDiary([&](lumettra::TForm1& window) { shown = window.WebBrowser1()->toPlainText(); });
    diaryItem()->trigger();
    EXPECT_TRUE(shown.contains(QStringLiteral("01.01.2026 9:00:00")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Hi")));
}

// The organiser's own quit path with the diary open inside its menu command: the signal ends the
// window's loop and the organiser's, the plug-in saves on its way out and is freed, and the
// organiser's close runs after it.
TEST_F(LumettraInHost, ATerminationSignalWithTheDiaryOpenKeepsItsEntry) {
    ASSERT_TRUE(organiser::WriteCanLoad(folder_.options() + QStringLiteral("options.ini"),
                                        {QStringLiteral("Lumettra.epl")}));
    start();
    QAction* item = diaryItem();
    ASSERT_NE(item, nullptr);
    platform::QuitOnTerminationSignals();
    dialogs_.nextText(QStringLiteral("секрет"));
    // The modal script writes an entry and schedules SIGTERM for when the loop is running. It then
    // runs the dialog's own exec, so the signal arrives while the diary window is inside its loop.
    dialogs_.nextModal([](QDialog& dialog) {
        dialog.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->setPlainText(QStringLiteral("до выхода"));
        dialog.findChild<QPushButton*>(QStringLiteral("SpeedButton1"))->click();
        QTimer::singleShot(0, [] { ::raise(SIGTERM); });
        return dialog.exec();
    });
    // The trigger is deferred into QCoreApplication::exec, so the diary runs inside the
    // application's loop as it does in the organiser.
    QTimer::singleShot(0, item, &QAction::trigger);
    QCoreApplication::exec();
    EXPECT_TRUE(dialogs_.allAnswersUsed());
    EXPECT_EQ(errorTexts().size(), 0);

    // The entry written before the signal must be in the file under "секрет", stamped with the
    // fixed clock's time.
    lumettra::TCryptText reader;
    reader.LoadFromFile(folder_.file(QStringLiteral("lumettra.dat")));
    ASSERT_TRUE(reader.TryPassword(records::toCp1251(QStringLiteral("секрет"))));
    EXPECT_EQ(reader.PlainText,
              records::toCp1251(QStringLiteral("<br><br><b>15.06.2026 12:00:00</b><br><br>до выхода")));
}

} // namespace
