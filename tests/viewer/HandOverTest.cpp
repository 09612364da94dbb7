// The hits' pop-up menu and the hand-over of a hit to the organiser.
#include "FestivueFolder.h"

#include "platform/Ipc.h"

#include <QAction>

using namespace testing_support;
using platform::DialogButton;

namespace {

// Every message these tests expect goes to this address, the window found by
// platform::MainWindowClass.
const platform::WindowAddress kOrganiser = platform::WindowAddress::byClass(platform::MainWindowClass);

// A desktop on which starting the organiser makes its window appear (or not).
class StartingDesktop : public FakeDesktop {
public:
    StartingDesktop(FakeIpc& ipc, bool windowAppears) : ipc_(ipc), windowAppears_(windowAppears) {}
    // Owns the handle that addWindow returns, so the fake window outlives launchProgram and stays
    // findable.
    std::unique_ptr<platform::IpcHandle> window;

protected:
    // Registers the window before delegating, so it is already up when the form looks for it after
    // the launch. When windowAppears_ is false nothing appears and the wait runs out.
    platform::DesktopResult launchProgram(const QString& path, const QStringList& arguments,
                                          platform::WindowMode mode) override {
        if (windowAppears_)
            window = ipc_.addWindow(kOrganiser);
        return FakeDesktop::launchProgram(path, arguments, mode);
    }

private:
    FakeIpc& ipc_;
    bool windowAppears_;
};

class HandOverTest : public FestivueFolder {
protected:
    std::unique_ptr<viewer::TForm20> startWithAllHits() {
        folder.write(QStringLiteral("Velmora"), "the organiser");
        auto form = start();
        click(*form, "ToolButton16");
        // A wait of 0 keeps the tests without a window from stalling. The window-appears case
        // still sends, because its window exists as soon as the launch returns.
        form->setOrganiserStartWait(0);
        return form;
    }

    // A failed ASSERT here only returns from this helper, leaving the current item as it was, and
    // the test goes on.
    static void select(const viewer::TForm20& form, const char* name) {
        auto* list = child<QTreeWidget>(form, "ListView1");
        const QList<QTreeWidgetItem*> rows = list->findItems(u8(name), Qt::MatchExactly);
        ASSERT_EQ(rows.size(), 1);
        list->setCurrentItem(rows.first());
    }

    static QAction* action(const viewer::TForm20& form, const char* name) {
        auto* item = form.findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(item, nullptr) << name;
        return item;
    }

    // Also checks that every sent message went to kOrganiser.
    QList<platform::IpcMessage> sentMessages() const {
        QList<platform::IpcMessage> messages;
        for (const FakeIpc::Sent& sent : ipc.sent()) {
            EXPECT_EQ(sent.to, kOrganiser);
            messages << sent.message;
        }
        return messages;
    }

    static platform::IpcMessage showRecord(const char* group, const char* number) {
        // The two numeric parameters are 0, and the payload is the group name followed by the
        // record number text.
        return {platform::WM_SHOWRECORD, 0, 0, {u8(group), QString::fromLatin1(number)}};
    }
};

TEST_F(HandOverTest, MenuOffersTheQuickViewOnlyForASelectedRow) {
    const auto form = startWithAllHits();
    form->PopupMenu1Popup();
    // N1 needs a selected row, but N2 is enabled even without one.
    EXPECT_FALSE(action(*form, "N1")->isEnabled());
    EXPECT_TRUE(action(*form, "N2")->isEnabled());
    EXPECT_EQ(action(*form, "N1")->text(), u8("Быстро просмотреть"));
    EXPECT_EQ(action(*form, "N2")->text(), u8("Просмотреть"));

    // Triggering N2 with no row selected shows no box and sends nothing.
    action(*form, "N2")->trigger();
    EXPECT_TRUE(dialogs.prompts().isEmpty());
    EXPECT_TRUE(ipc.sent().isEmpty());

    select(*form, "Вера Козлова");
    form->PopupMenu1Popup();
    EXPECT_TRUE(action(*form, "N1")->isEnabled());
}

TEST_F(HandOverTest, RunningOrganiserGetsTheGroupAndThePlainNumber) {
    const auto form = startWithAllHits();
    std::optional<platform::IpcMessage> received;
    // The open endpoint plays a running organiser. The callback keeps the last message and answers
    // 0, and window must stay alive while the hand-over runs.
    const auto window = ipc.openEndpoints({kOrganiser}, [&received](const platform::IpcMessage& message) {
        received = message;
        return 0;
    });
    // Stored as "0014": the number read as an integer goes over as its plain decimal text.
    select(*form, "Вера Козлова");
    action(*form, "N2")->trigger();
    EXPECT_EQ(received, showRecord("Друзья", "14"));
    EXPECT_TRUE(dialogs.prompts().isEmpty());
}

TEST_F(HandOverTest, WithoutOrganiserTheAnswerNoDoesNothingMore) {
    const auto form = startWithAllHits();
    FakeDesktop desktop;
    dialogs.nextAnswer(DialogButton::No);
    select(*form, "Анна Смирнова");
    form->ShowInMainProgram();
    ASSERT_EQ(dialogs.prompts().size(), 1);
    const RecordedPrompt& prompt = dialogs.lastPrompt();
    EXPECT_EQ(prompt.caption, u8("Невозможен показ"));
    EXPECT_EQ(prompt.text, u8("Программа просмотра не загружена!\n\rЗагрузить её?"));
    EXPECT_EQ(prompt.icon, platform::MessageIcon::None);
    EXPECT_EQ(prompt.buttons, QList<DialogButton>({DialogButton::Yes, DialogButton::No}));
    // Answering No leaves the desktop untouched: nothing is started.
    EXPECT_TRUE(desktop.calls.empty());
    EXPECT_TRUE(ipc.sent().isEmpty());
}

TEST_F(HandOverTest, WithoutOrganiserYesStartsItBesideFestivueAndSendsOnceItsWindowIsUp) {
    const auto form = startWithAllHits();
    StartingDesktop desktop(ipc, true);
    dialogs.nextAnswer(DialogButton::Yes);
    select(*form, "Анна Смирнова");
    form->ShowInMainProgram();
    // Exactly one launch, of the organiser file in the program folder, with no arguments.
    ASSERT_EQ(desktop.calls.size(), 1u);
    EXPECT_EQ(desktop.calls[0].action, FakeDesktop::Action::StartProgram);
    EXPECT_EQ(desktop.calls[0].target, folder.file(QStringLiteral("Velmora")));
    EXPECT_EQ(desktop.calls[0].arguments, QStringList());
    EXPECT_EQ(sentMessages(), QList<platform::IpcMessage>{showRecord("Друзья", "12")});
}

TEST_F(HandOverTest, OrganiserNotUpAfterTheWaitGetsNothing) {
    const auto form = startWithAllHits();
    StartingDesktop desktop(ipc, false);
    dialogs.nextAnswer(DialogButton::Yes);
    select(*form, "Анна Смирнова");
    form->ShowInMainProgram();
    EXPECT_EQ(desktop.calls.size(), 1u);
    EXPECT_TRUE(ipc.sent().isEmpty());
    // The only box is the first question; a window that never appears brings no second box.
    EXPECT_EQ(dialogs.prompts().size(), 1);
}

TEST_F(HandOverTest, TheWaitDefaultsToOneSecond) {
    // 1000 is the wait a form has before setOrganiserStartWait is called.
    EXPECT_EQ(start()->organiserStartWait(), 1000);
}

} // namespace
