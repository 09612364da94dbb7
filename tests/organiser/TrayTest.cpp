// The tray through the real main window with a fake notification area and key state: every way
// out and back, the tray key, AutoTray, the command line, the configured keys, and the "Вид" menu.
#include "tests/organiser/MainFormFixture.h"

#include "organiser/HotKeys.h"
#include "organiser/help/HotKeysPage.h"
#include "organiser/stickers/TForm12.h"
#include "organiser/stickers/TForm13.h"
#include "organiser/stickers/TStickers.h"
#include "organiser/tray/TrayState.h"
#include "platform/KeyState.h"
#include "records/Codec1251.h"
#include "tests/common/FakeKeyState.h"
#include "tests/common/FakeTrayIcon.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using platform::TrayIcon;
using testing_support::waitUntil;

namespace {

namespace keys = records::keys;
// Key codes counted from VK_F1; a stored tray key of 6 comes out as F7, as the configured-keys
// test expects.
constexpr int F2 = platform::VK_F1 + 1;
constexpr int F5 = platform::VK_F1 + 4;
constexpr int F7 = platform::VK_F1 + 6;

// Every test starts with the bin hidden, one catalogue node "Друзья" under a book, and one record
// in that group.
class Tray : public testing_support::MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        writeBinShow(false);
        writeTree(QStringLiteral("Книга\r\n\tДрузья\r\n"));
        writeGroup(QStringLiteral("Друзья"), {record(QStringLiteral("Иванов"), QStringLiteral("1"))});
        // Both variables are saved, then cleared, so the window sees no Wayland session; the test
        // for a session without key state sets XDG_SESSION_TYPE to wayland itself.
        savedWayland_ = qgetenv("WAYLAND_DISPLAY");
        savedSession_ = qgetenv("XDG_SESSION_TYPE");
        qunsetenv("WAYLAND_DISPLAY");
        qunsetenv("XDG_SESSION_TYPE");
    }
    // The base teardown runs first, then the program arguments and the two environment variables
    // are put back for the next test.
    void TearDown() override {
        MainFormTest::TearDown();
        organiser::setProgramArgumentsForTesting({});
        restore("WAYLAND_DISPLAY", savedWayland_);
        restore("XDG_SESSION_TYPE", savedSession_);
    }
    static void restore(const char* name, const QByteArray& value) {
        // qgetenv returns a null array for a variable that was not set, so such a variable is
        // unset again rather than set to an empty value.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    QAction* command(const char* name) { return form().findChild<QAction*>(QString::fromLatin1(name)); }
    QToolButton* button(const char* name) {
        return form().findChild<QToolButton*>(QString::fromLatin1(name));
    }
    // Whether the tool bar offers the button (it may stand in the bar's overflow menu).
    bool buttonShown(const char* name) {
        // Returns false when the button is not on ToolBar1 at all.
        auto* toolBar = form().findChild<QToolBar*>(QStringLiteral("ToolBar1"));
        for (QAction* action : toolBar->actions())
            if (toolBar->widgetForAction(action) == button(name))
                return action->isVisible();
        return false;
    }
    // The timer that polls the tray key while the window is in the tray.
    QTimer* keyTimer() { return form().findChild<QTimer*>(QStringLiteral("TIMER_TRAY_KEY")); }
    // PopupMenu4 is the menu the tray icon offers, as the first test checks.
    QAction* trayItem(const char* name) {
        return form().PopupMenu4()->findChild<QAction*>(QString::fromLatin1(name));
    }
    void toTray() {
        button("TrayButton")->click();
        ASSERT_TRUE(form().InTray());
    }
    // The window shows again, the icon has gone and the key is no longer polled.
    void expectBack() {
        EXPECT_FALSE(form().InTray());
        EXPECT_TRUE(form().isVisible());
        EXPECT_FALSE(tray_.isShown());
        EXPECT_FALSE(keyTimer()->isActive());
    }
    QStringList infoTexts() const {
        QStringList texts;
        for (const testing_support::RecordedPrompt& prompt : dialogs_.prompts())
            if (prompt.icon == platform::MessageIcon::Information)
                texts << prompt.text;
        return texts;
    }
    // Waits until the tray key's poll has asked for the keys as they stand now.
    bool polled() {
        // Counting from the questions asked so far means a poll that was already under way cannot
        // satisfy the wait.
        const int asked = keyState_.questions();
        return waitUntil([&] { return keyState_.questions() > asked; });
    }
    // Waits until the window has handled what was posted to it so far, what it posted itself in
    // reply among it: a call queued behind them has run.
    bool postedHandled() {
        bool handled = false;
        QMetaObject::invokeMethod(
            &form(), [&handled] { handled = true; }, Qt::QueuedConnection);
        return waitUntil([&] { return handled; });
    }
    void makeActive() {
        // Shortcuts bound to the window fire only while it is the active window, so the key-click
        // tests make it active first.
        QApplication::setActiveWindow(&form());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    }

    // The fake notification area and the fake key state that these tests drive in place of the
    // real ones.
    testing_support::FakeTrayIcon tray_;
    testing_support::FakeKeyState keyState_;
    QByteArray savedWayland_, savedSession_;
};

TEST_F(Tray, EveryWayBackBringsTheWindowAsItWas) {
    start();
    // Maximised first, so every way back can also be checked for putting the window back
    // maximised.
    form().showMaximized();
    ASSERT_TRUE(waitUntil([&] { return form().isMaximized(); }));
    const struct {
        const char* way;
        std::function<void()> back;
    } ways[] = {
        {"icon", [&] { tray_.click(TrayIcon::Activation::Click); }},
        {"Показать", [&] { trayItem("N99")->trigger(); }},
        {"second start",
         [&] {
             // A message to the main form's window class, as a second start would send it, with a
             // timeout of 1000.
             ipc_.sendMessage(platform::WindowAddress::byClass(organiser::MainFormClass),
                              {platform::WM_ACTIVATEINSTANCE, 0, 0, {}}, 1000);
             waitUntil([&] { return !form().InTray(); });
         }},
        {"tray key",
         [&] {
             ASSERT_TRUE(polled()); // the poll sees the key up first
             keyState_.press(F5);
             waitUntil([&] { return !form().InTray(); });
             keyState_.release(F5);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        toTray();
        EXPECT_FALSE(form().isVisible()) << way.way;
        EXPECT_TRUE(tray_.isShown());
        EXPECT_EQ(tray_.tip(), QStringLiteral("Tovren Quillet 1.0"));
        EXPECT_EQ(tray_.menu(), form().PopupMenu4());
        EXPECT_FALSE(tray_.icon().isNull());
        way.back();
        expectBack();
        // Checked once for each of the four ways, each starting with a fresh move to the tray.
        EXPECT_TRUE(form().isMaximized()) << way.way;
    }
    // The tray icon is the window's own icon, compared through its cache key.
    EXPECT_EQ(form().windowIcon().cacheKey(), tray_.icon().cacheKey());
}

TEST_F(Tray, OnlyAClickOnTheIconBringsItBack) {
    start();
    toTray();
    for (const TrayIcon::Activation other :
         {TrayIcon::Activation::DoubleClick, TrayIcon::Activation::MiddleClick, TrayIcon::Activation::Other})
        tray_.click(other);
    EXPECT_TRUE(form().InTray());
    EXPECT_FALSE(form().isVisible());
}

TEST_F(Tray, TheTrayKeyIsReportedAsPressedNotPolled) {
    // In this mode the key state reports presses of a watched key itself, so no poll timer runs.
    keyState_.reportKeys();
    start();
    // Held from before the window left: its repeats do not bring it back, a press after it is up
    // does.
    keyState_.press(F5);
    toTray();
    EXPECT_FALSE(keyTimer()->isActive());
    EXPECT_EQ(keyState_.watched(), F5);
    keyState_.press(F5);
    EXPECT_TRUE(form().InTray());
    keyState_.release(F5);
    EXPECT_TRUE(form().InTray());
    // Another key is ignored; only the watched F5 brings the window back.
    keyState_.tap(F2);
    EXPECT_TRUE(form().InTray());
    keyState_.tap(F5);
    expectBack();
    EXPECT_EQ(keyState_.watched(), -1);

    // A tap too short for any poll to see.
    toTray();
    keyState_.tap(F5);
    expectBack();
    // The other ways back end the watch too, and so does a window that goes while in the tray.
    toTray();
    tray_.click();
    EXPECT_EQ(keyState_.watched(), -1);
    toTray();
    // Closing the window while it is in the tray ends the watch as well.
    closeForm();
    EXPECT_EQ(keyState_.watched(), -1);
}

TEST_F(Tray, TheKeyThatSentTheWindowAwayMustBeReleasedFirst) {
    start();
    // F5 is already down when the window is sent to the tray.
    keyState_.press(F5);
    toTray();
    EXPECT_TRUE(keyTimer()->isActive());
    // While in the tray, the key is polled every 16 ms.
    EXPECT_EQ(keyTimer()->interval(), 16);
    ASSERT_TRUE(polled());
    EXPECT_TRUE(form().InTray()) << "still held from sending it away";
    keyState_.release(F5);
    ASSERT_TRUE(polled());
    // Releasing the key does not bring the window back; only a fresh press after the release does.
    EXPECT_TRUE(form().InTray());
    keyState_.press(F5);
    ASSERT_TRUE(waitUntil([&] { return !form().InTray(); }));
    expectBack();
}

TEST_F(Tray, ExitFromTheTrayMenuSavesTheGroupAndTheStickers) {
    start();
    clickNode(QStringLiteral("Друзья"));
    form().Peoples().Add(record(QStringLiteral("Петров"), QStringLiteral("2")));
    // Queued as the answer to the sticker dialog that N105 opens: it gives a title and a text,
    // then accepts.
    dialogs_.nextModal([](QDialog& dialog) {
        auto& form13 = dynamic_cast<organiser::TForm13&>(dialog);
        form13.Edit1()->setText(QStringLiteral("Наклейка"));
        form13.Memo1()->setPlainText(QStringLiteral("текст"));
        return int(QDialog::Accepted);
    });
    trayItem("N105")->trigger();
    toTray();
    // A window closed while in the tray does not end the program.
    EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed());
    // N102 exits from the tray menu; the icon goes, and after the window is killed both the group
    // and the stickers are found on disk.
    trayItem("N102")->trigger();
    EXPECT_FALSE(tray_.isShown());
    killForm();
    EXPECT_EQ(groupNames(QStringLiteral("Друзья")).size(), 2);
    // The group now holds two names, and the stickers file has the size this one sticker gives it.
    EXPECT_EQ(folder_.read(QStringLiteral("options/Stickers.sdb")).size(), 359);
}

TEST_F(Tray, MinimisingGoesToTheTrayOnlyWithAutoTray) {
    for (const bool autoTray : {true, false}) {
        // Each pass starts a new window, so the setting is read afresh at every start.
        settings().write(keys::AutoTray, autoTray);
        start();
        form().showMinimized();
        if (autoTray) {
            ASSERT_TRUE(waitUntil([&] { return form().InTray(); }));
            EXPECT_FALSE(form().isVisible());
            tray_.click();
            expectBack();
            EXPECT_FALSE(form().isMinimized());
        } else {
            ASSERT_TRUE(waitUntil([&] { return form().isMinimized(); }));
            // Any move to the tray queued in reply to the minimising would have run by now, so its
            // absence is real and not just late.
            ASSERT_TRUE(postedHandled());
            EXPECT_FALSE(form().InTray());
            EXPECT_TRUE(form().isMinimized());
        }
        closeForm();
    }
    // Without a notification area AutoTray minimises plainly and says nothing.
    settings().write(keys::AutoTray, true);
    // With no notification area, AutoTray only minimises and shows no message.
    tray_.setAvailable(false);
    start();
    form().showMinimized();
    ASSERT_TRUE(waitUntil([&] { return form().isMinimized(); }));
    ASSERT_TRUE(postedHandled());
    EXPECT_FALSE(form().InTray());
    EXPECT_TRUE(infoTexts().isEmpty());
}

TEST_F(Tray, TheCommandLineStartsInTheTrayWithItsOneSwitch) {
    // Only a single switch right after the program name counts, "/tray" in any letter case; an
    // extra argument, or the word without the slash, starts normally.
    const struct {
        QStringList arguments;
        bool inTray;
    } cases[] = {
        {{"Velmora", "/tray"}, true}, {{"Velmora", "/TRAY"}, true}, {{"Velmora", "/TRAY", "x"}, false},
        {{"Velmora", "TRAY"}, false}, {{"Velmora"}, false},
    };
    for (const auto& c : cases) {
        organiser::setProgramArgumentsForTesting(c.arguments);
        // The window is built directly, without start(), because a window starting in the tray
        // must report ShowAtStart as false.
        form_ = std::make_unique<organiser::TQK_Main_Form>();
        EXPECT_EQ(form().ShowAtStart(), !c.inTray) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(form().InTray(), c.inTray);
        EXPECT_EQ(tray_.isShown(), c.inTray);
        closeForm();
    }
}

TEST_F(Tray, WithoutANotificationAreaTheWindowMinimisesAndSaysSoOnce) {
    tray_.setAvailable(false);
    start();
    button("TrayButton")->click();
    EXPECT_FALSE(form().InTray());
    EXPECT_TRUE(waitUntil([&] { return form().isMinimized(); }));
    form().showNormal();
    // The tray command, tried again after the first attempt, adds no second message: it is shown
    // once for the whole run.
    command("ray1")->trigger();
    EXPECT_EQ(infoTexts().size(), 1);
    closeForm();

    organiser::setProgramArgumentsForTesting({"Velmora", "/TRAY"});
    form_ = std::make_unique<organiser::TQK_Main_Form>();
    // Asked to start in the tray with no notification area, the window is still shown, minimised,
    // and no icon appears.
    EXPECT_TRUE(form().ShowAtStart());
    EXPECT_TRUE(form().windowState() & Qt::WindowMinimized);
    EXPECT_FALSE(tray_.isShown());
}

TEST_F(Tray, WithoutAKeyStateTheFirstMoveSaysTheKeyCannotBringItBack) {
    // With a Wayland session there is no key state, so the tray key is neither polled nor watched.
    qputenv("XDG_SESSION_TYPE", "wayland");
    start();
    toTray();
    EXPECT_FALSE(keyTimer()->isActive());
    // Nothing asks for the key and nothing watches it: no press can reach the window.
    const int asked = keyState_.questions();
    keyState_.press(F5);
    ASSERT_TRUE(postedHandled());
    EXPECT_TRUE(form().InTray());
    EXPECT_EQ(keyState_.questions(), asked);
    EXPECT_EQ(keyState_.watched(), -1);
    tray_.click();
    toTray();
    // The message comes only on the first move to the tray; the second move adds none.
    EXPECT_EQ(infoTexts().size(), 1);
    tray_.click();
    expectBack();
}

TEST_F(Tray, TheConfiguredKeysShowInTheMenuAndTheHint) {
    // Stored 6 gives F7 for the tray, stored 0 gives F1 for the catalogue; the old F5 no longer
    // brings the window back.
    settings().write(keys::TrayKey, 6);
    settings().write(keys::DirKey, 0);
    start();
    EXPECT_EQ(form().TrayHotKey(), F7);
    EXPECT_EQ(command("ray1")->shortcut(), QKeySequence(Qt::Key_F7));
    EXPECT_EQ(command("N24")->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_TRUE(button("TrayButton")->toolTip().endsWith(QStringLiteral("  (F7)")));
    toTray();
    keyState_.press(F5);
    ASSERT_TRUE(polled());
    EXPECT_TRUE(form().InTray());
    keyState_.press(F7);
    ASSERT_TRUE(waitUntil([&] { return !form().InTray(); }));
}

// The stored number wraps into one byte; the hint and the page name the byte as "F" + (byte - 111)
// and the menus bind the byte's own key, or none.
TEST_F(Tray, TheHotKeyByteWrapsForAnyStoredNumber) {
    const struct {
        int stored;
        int byte;
        const char* name;
        QKeySequence shortcut;
    } cases[] = {
        {-113, 255, "F144", {}},
        {0, 112, "F1", Qt::Key_F1},
        {11, 123, "F12", Qt::Key_F12},
        {12, 124, "F13", Qt::Key_F13},
        {143, 255, "F144", {}},
        {144, 0, "F-111", {}},
        {200, 56, "F-55", Qt::Key_8},
        {2147483647, 111, "F0", QKeySequence(Qt::KeypadModifier | Qt::Key_Slash)},
        {-2147483648, 112, "F1", Qt::Key_F1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        settings().write(keys::TrayKey, c.stored);
        settings().write(keys::DirKey, c.stored);
        start();
        EXPECT_EQ(form().TrayHotKey(), c.byte);
        EXPECT_EQ(form().DirHotKey(), c.byte);
        EXPECT_EQ(command("ray1")->shortcut(), c.shortcut);
        EXPECT_EQ(command("N24")->shortcut(), c.shortcut);
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(button("TrayButton")->toolTip(),
                  QStringLiteral("Свернуться и не мешаться на панеле задачь  (%1)").arg(name));
        // The hot-key page is built in CP1251, so the expected lines are converted before the
        // search.
        const QByteArray page = organiser::HotKeysPage(form().TrayHotKey(), form().DirHotKey());
        EXPECT_TRUE(page.contains(records::toCp1251(QStringLiteral("трэй(я)</b> : %1\r\n").arg(name))));
        EXPECT_TRUE(page.contains(records::toCp1251(QStringLiteral("навигаций </b>: %1\r\n").arg(name))));
        closeForm();
    }
}

TEST_F(Tray, AKeyOfTwoItemsGoesToTheFirstEnabledInMenuOrder) {
    settings().write(keys::TrayKey, 1);
    start();
    clickNode(QStringLiteral("Друзья"));
    makeActive();
    EXPECT_EQ(command("ray1")->shortcut(), QKeySequence(Qt::Key_F2));
    // Both the tray command and the record editor are bound to F2.
    EXPECT_EQ(command("RecordsEdit")->shortcut(), QKeySequence(Qt::Key_F2));
    // With a record selected "Изменить" comes first.
    form().SelectRow(0);
    // The rejected answer is for the edit dialog; that it gets used shows F2 opened the editor
    // rather than sending the window away.
    dialogs_.nextModal([](QDialog&) { return int(QDialog::Rejected); });
    QTest::keyClick(&list(), Qt::Key_F2);
    EXPECT_TRUE(dialogs_.allAnswersUsed());
    EXPECT_FALSE(form().InTray());
    // Without one, the tray item.
    form().SelectRow(-1);
    QTest::keyClick(&list(), Qt::Key_F2);
    EXPECT_TRUE(form().InTray());
    tray_.click();
    closeForm();

    // The tray key and the catalogue key alike: the tray item comes first.
    settings().write(keys::TrayKey, 5);
    settings().write(keys::DirKey, 5);
    start();
    makeActive();
    EXPECT_EQ(command("N24")->shortcut(), QKeySequence(Qt::Key_F6));
    QTest::keyClick(&tree(), Qt::Key_F6);
    EXPECT_TRUE(form().InTray());
    // Panel1 is still shown, so the catalogue command did not run when F6 was pressed.
    EXPECT_FALSE(form().findChild<QWidget*>(QStringLiteral("Panel1"))->isHidden());
}

TEST_F(Tray, TheViewCommandsHideAndShowTheBarsAndTheCatalogue) {
    start();
    auto* toolBar = form().findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    auto* caption = form().findChild<QWidget*>(QStringLiteral("Panel3"));
    auto* catalogue = form().findChild<QWidget*>(QStringLiteral("Panel1"));
    // One letter per part, T for the tool bar, C for the caption, P for the catalogue, with '-'
    // for each part that is hidden.
    const auto shown = [&] {
        return QString(QChar(toolBar->isHidden() ? u'-' : u'T')) + QChar(caption->isHidden() ? u'-' : u'C') +
               QChar(catalogue->isHidden() ? u'-' : u'P');
    };
    // One digit per command, N24, N17, N35 and N55 in that order, 1 where the command is enabled.
    const auto enabled = [&] {
        QString marks;
        for (const char* name : {"N24", "N17", "N35", "N55"})
            marks += command(name)->isEnabled() ? '1' : '0';
        return marks;
    };
    // The catalogue hidden: the list's buttons stand in for it; the other items wait.
    form().N24Click();
    EXPECT_EQ(shown(), QStringLiteral("TC-"));
    EXPECT_EQ(enabled(), QStringLiteral("1000"));
    EXPECT_TRUE(buttonShown("ToolButton16"));
    EXPECT_TRUE(buttonShown("ToolButton17"));
    form().N24Click();
    EXPECT_EQ(shown(), QStringLiteral("TCP"));
    EXPECT_EQ(enabled(), QStringLiteral("1111"));
    EXPECT_FALSE(buttonShown("ToolButton16"));

    // Full view with the tool bar switched off; leaving it keeps the tool bar off.
    form().N17Click();
    EXPECT_EQ(shown(), QStringLiteral("-CP"));
    // N55 is full view: it hides all three parts and leaves only itself enabled and ticked.
    form().N55Click();
    EXPECT_EQ(shown(), QStringLiteral("---"));
    EXPECT_EQ(enabled(), QStringLiteral("0001"));
    EXPECT_TRUE(command("N55")->isChecked());
    // The ticks stand through full view, and are what the close stores.
    closeForm();
    // What the close stores is the ticks, not what full view hid: the tool bar off, the caption
    // on.
    EXPECT_FALSE(settings().read(keys::ToolbarVisible));
    EXPECT_TRUE(settings().read(keys::CaptionVisible));

    start();
    toolBar = form().findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    caption = form().findChild<QWidget*>(QStringLiteral("Panel3"));
    catalogue = form().findChild<QWidget*>(QStringLiteral("Panel1"));
    EXPECT_EQ(shown(), QStringLiteral("-CP"));
    form().N55Click();
    form().N55Click();
    // Full view switched on and off again brings back the stored state, tool bar still off.
    EXPECT_EQ(shown(), QStringLiteral("-CP"));
    EXPECT_EQ(enabled(), QStringLiteral("1111"));
    form().N35Click();
    form().N17Click();
    // N35 hides the caption, and N17 then brings the tool bar back.
    EXPECT_EQ(shown(), QStringLiteral("T-P"));
}

} // namespace
