// Start and close of the main window: what the close writes and in which order, the window
// placement, the small services, requests from other processes and the exception guard.
#include "tests/organiser/MainFormFixture.h"

#include "organiser/detail/RecordDetailView.h"
#include "organiser/main/ExceptionGuard.h"
#include "organiser/main/OpenWinSound.h"
#include "platform/TerminationSignals.h"
#include "records/FileFaults.h"
#include "records/FileRead.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <cerrno>
#include <csignal>
#include <new>
#include <stdexcept>
#include <tuple>

using platform::DialogButton;
using platform::IpcMessage;
using platform::WindowAddress;
using testing_support::waitUntil;

namespace {

namespace keys = records::keys;

class StartClose : public testing_support::MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        writeBinShow(false);
        writeTree(QStringLiteral("Книга\r\n\tДрузья\r\n"));
        writeGroup(QStringLiteral("Друзья"), {record(QStringLiteral("Иванов"), QStringLiteral("7")),
                                              record(QStringLiteral("Петров"), QStringLiteral("7")),
                                              record(QStringLiteral("Сидоров"), QStringLiteral("9"))});
    }
    // A tree with a second group, "Работа", and the group the start reopens (none when empty).
    void rememberGroup(const QString& name) {
        writeTree(QStringLiteral("Книга\r\n\tДрузья\r\n\tРабота\r\n"));
        writeGroup(QStringLiteral("Работа"), {record(QStringLiteral("Орлов"), QStringLiteral("3"))});
        settings().write(keys::SaveGroup, true);
        settings().write(keys::ActiveGroup, name);
    }
    std::optional<qint64> send(const IpcMessage& message) {
        return ipc_.sendMessage(WindowAddress::byClass(organiser::MainFormClass), message, 1000);
    }
    QString caption() { return form().findChild<QLabel*>(QStringLiteral("CurrentStateLabel"))->text(); }
};

TEST_F(StartClose, TheCloseWritesTheDataThenTheSettings) {
    settings().write(keys::RecordIncIndex, 41);
    start();
    EXPECT_EQ(form().NextRecordIndex(), QStringLiteral("42"));
    clickNode(QStringLiteral("Друзья"));
    form().Peoples().Delete(2);
    tree().setCurrentItem(node(QStringLiteral("Книга")));
    form().showMaximized();
    ASSERT_TRUE(waitUntil([&] { return form().isMaximized(); }));
    form().findChild<QToolButton*>(QStringLiteral("ExitButton"))->click();
    ASSERT_FALSE(form().isVisible());
    killForm();

    EXPECT_EQ(groupNames(QStringLiteral("Друзья")), (QStringList{"Иванов", "Петров"}));
    const records::Settings ini = settings();
    EXPECT_EQ(ini.read(keys::ActiveGroup), QStringLiteral("Книга"));
    EXPECT_EQ(ini.read(keys::WindowState, -1), 1);
    EXPECT_EQ(ini.read(keys::RecordIncIndex), 42);
    EXPECT_FALSE(ini.read(keys::BinShow));
    EXPECT_TRUE(ini.read(keys::MessageConfirm));
    EXPECT_TRUE(ini.read(keys::ToolbarVisible));
    EXPECT_TRUE(ini.read(keys::CaptionVisible));
    EXPECT_GT(ini.read(keys::DirHeight, -1), 0);
    EXPECT_GT(ini.read(keys::ListNameWidth, -1), 0);
    EXPECT_EQ(
        ini.file().readBool(QString::fromLatin1(keys::PlacementSection), QStringLiteral("Maximized"), false),
        true);
    EXPECT_TRUE(errorTexts().isEmpty());
}

// The close sets all its keys in one change of options.ini, each where its own write would put
// it: the file comes out as today's key-by-key writes of the same values make it.
TEST_F(StartClose, TheCloseWritesOptionsAsItsSingleWritesWould) {
    // Sections in other letter case and order, keys of others, a section the close never writes.
    folder_.write(
        QStringLiteral("options/options.ini"),
        testing_support::cp1251(QStringLiteral("[misc]\r\nActiveGroup=старая\r\nSaveGroup=0\r\n"
                                               "[Jubilane]\r\n0ColWidth=50\r\n[SIZES]\r\n"
                                               "LeftPanelWidth=250\r\n\r\n[Window]\r\nSavePos=1\r\n")));
    start();
    clickNode(QStringLiteral("Друзья"));
    const QString iniPath = folder_.options() + QStringLiteral("options.ini");
    const QByteArray before = folder_.read(QStringLiteral("options/options.ini"));
    closeForm();

    const std::pair<const char*, const char*> closeKeys[] = {
        {keys::DirHeight.section, keys::DirHeight.name},
        {keys::LeftPanelWidth.section, keys::LeftPanelWidth.name},
        {keys::ListNameWidth.section, keys::ListNameWidth.name},
        {keys::ListCommentWidth.section, keys::ListCommentWidth.name},
        {keys::ToolbarVisible.section, keys::ToolbarVisible.name},
        {keys::CaptionVisible.section, keys::CaptionVisible.name},
        {keys::FocusedPage.section, keys::FocusedPage.name},
        {keys::WindowState.section, keys::WindowState.name},
        {keys::WindowWidth.section, keys::WindowWidth.name},
        {keys::WindowHeight.section, keys::WindowHeight.name},
        {keys::WindowLeft.section, keys::WindowLeft.name},
        {keys::WindowTop.section, keys::WindowTop.name},
        {keys::BinShow.section, keys::BinShow.name},
        {keys::MessageConfirm.section, keys::MessageConfirm.name},
        {keys::ActiveGroup.section, keys::ActiveGroup.name},
        {keys::RecordIncIndex.section, keys::RecordIncIndex.name},
        {keys::WordWrap.section, keys::WordWrap.name},
        {keys::StickerColor.section, keys::StickerColor.name},
        {keys::StickerTransparent.section, keys::StickerTransparent.name},
        {keys::PlacementSection, "Left"},
        {keys::PlacementSection, "Top"},
        {keys::PlacementSection, "Width"},
        {keys::PlacementSection, "Height"},
        {keys::PlacementSection, "Maximized"},
    };
    const QString expectedPath = folder_.file(QStringLiteral("expected.ini"));
    folder_.write(QStringLiteral("expected.ini"), before);
    const records::IniFile written(iniPath);
    const records::IniFile expected(expectedPath);
    for (const auto& [section, name] : closeKeys) {
        const QString value =
            written.readString(QString::fromLatin1(section), QString::fromLatin1(name), QStringLiteral("?"));
        ASSERT_NE(value, QStringLiteral("?")) << name;
        ASSERT_TRUE(expected.writeString(QString::fromLatin1(section), QString::fromLatin1(name), value));
    }
    EXPECT_EQ(folder_.read(QStringLiteral("options/options.ini")),
              folder_.read(QStringLiteral("expected.ini")));
    EXPECT_EQ(settings().read(keys::ActiveGroup), QStringLiteral("Друзья"));
}

TEST_F(StartClose, AMinimisedWindowLeavesItsStateAsItWas) {
    settings().write(keys::WindowState, 7);
    start();
    form().showMinimized();
    ASSERT_TRUE(waitUntil([&] { return form().isMinimized(); }));
    // A second start brings it back.
    EXPECT_TRUE(send({platform::WM_ACTIVATEINSTANCE, 0, 0, {}}));
    EXPECT_TRUE(waitUntil([&] { return !form().isMinimized(); }));
    form().showMinimized();
    ASSERT_TRUE(waitUntil([&] { return form().isMinimized(); }));
    closeForm();
    EXPECT_EQ(settings().read(keys::WindowState, -1), 7);
}

TEST_F(StartClose, ThePlacementComesBackAsFarAsTheSettingsAllow) {
    start();
    form().setGeometry(40, 30, 500, 400);
    closeForm();
    start();
    EXPECT_EQ(form().geometry(), QRect(40, 30, 500, 400));
    closeForm();

    settings().write(keys::SavePos, false);
    start();
    EXPECT_NE(form().geometry(), QRect(40, 30, 500, 400));
    // An 800-pixel screen shows the window at 80 % of its design.
    EXPECT_EQ(form().size(), QSize(720, 512));
    form().AdjustToScreen(1280);
    EXPECT_EQ(form().size(), QSize(900, 640));
}

TEST_F(StartClose, FailedSavesAreReportedAndTheOtherStepsStillRun) {
    start();
    clickNode(QStringLiteral("Друзья"));
    form().Peoples().Delete(0);
    QFile::remove(folder_.file(QStringLiteral("Друзья.pdb")));
    QDir(folder_.path()).mkdir(QStringLiteral("Друзья.pdb"));
    QFile::remove(folder_.options() + QStringLiteral("options.ini"));
    QDir(folder_.options()).mkdir(QStringLiteral("options.ini"));
    closeForm();

    const QStringList errors = errorTexts();
    ASSERT_EQ(errors.size(), 2);
    EXPECT_EQ(errors[0],
              QStringLiteral("Unable to write to ") + folder_.options() + QStringLiteral("options.ini"));
    EXPECT_TRUE(errors[1].contains(QStringLiteral("Друзья.pdb")));
    EXPECT_EQ(treeFile(), testing_support::cp1251(QStringLiteral("Книга\r\n\tДрузья\r\n")));
    EXPECT_EQ(folder_.read(QStringLiteral("options/treeitems.opt")), QByteArray("TRUE\r\nTRUE\r\nFALSE\r\n"));
    const QString log = records::fromCp1251(folder_.read(QStringLiteral("Error.log")));
    EXPECT_EQ(log.count(QStringLiteral("Proc Name  : ")), 2);
}

// The close writes the small files (tree, tree state, settings, stickers) before the open group,
// whose save may be large: a save that runs out of memory, or that the system ends, costs nothing
// else. The group's save is the last, and finds options.ini holding the close's keys.
TEST_F(StartClose, TheCloseWritesTheOpenGroupLast) {
    start();
    clickNode(QStringLiteral("Друзья"));
    form().Peoples().Delete(0);
    const QString treeState = folder_.options() + QStringLiteral("treeitems.opt");
    QFile::remove(treeState);
    struct Seen {
        bool groupSaved;
        QString activeGroup;
        bool treeState;
    };
    std::vector<Seen> seen;
    records::faults::setBeforeRename([&](const QByteArray&) {
        seen.push_back({groupNames(QStringLiteral("Друзья")).size() == 2, settings().read(keys::ActiveGroup),
                        QFile::exists(treeState)});
    });
    closeForm();
    records::faults::clear();

    ASSERT_FALSE(seen.empty());
    for (const Seen& save : seen)
        EXPECT_FALSE(save.groupSaved) << "a save came after the group's";
    EXPECT_EQ(seen.back().activeGroup, QStringLiteral("Друзья"));
    EXPECT_TRUE(seen.back().treeState);
    EXPECT_EQ(groupNames(QStringLiteral("Друзья")), (QStringList{"Петров", "Сидоров"}));
    EXPECT_TRUE(errorTexts().isEmpty());
}

// A quit that no close of the window started (a termination signal, the session's end) finds
// nobody to answer a box: the same failures go to "Error.log" alone, and the process ends.
TEST_F(StartClose, FailuresOfASessionEndGoToTheLogWithoutABox) {
    platform::QuitOnTerminationSignals();
    start();
    clickNode(QStringLiteral("Друзья"));
    form().Peoples().Delete(0);
    records::faults::failOn(records::faults::Op::Write, ENOSPC, QStringLiteral("Друзья.pdb"));
    QFile::remove(folder_.options() + QStringLiteral("options.ini"));
    QDir(folder_.options()).mkdir(QStringLiteral("options.ini"));
    QTimer::singleShot(0, [] { ::raise(SIGTERM); });
    QCoreApplication::exec();
    records::faults::clear();

    EXPECT_TRUE(dialogs_.prompts().isEmpty());
    const QString log = records::fromCp1251(folder_.read(QStringLiteral("Error.log")));
    EXPECT_EQ(log.count(QStringLiteral("Proc Name  : ")), 2);
    EXPECT_TRUE(log.contains(folder_.file(QStringLiteral("Друзья.pdb"))));
    EXPECT_TRUE(log.contains(QStringLiteral("Unable to write to ") + folder_.options() +
                             QStringLiteral("options.ini")));
    EXPECT_EQ(groupNames(QStringLiteral("Друзья")), (QStringList{"Иванов", "Петров", "Сидоров"}));
    killForm();
    EXPECT_TRUE(dialogs_.prompts().isEmpty());
}

TEST_F(StartClose, ConfirmationsFollowTheSettingButTheOverwriteQuestionAlwaysAsks) {
    settings().write(keys::MessageConfirm, false);
    start();
    EXPECT_FALSE(form().ConfirmOn());
    EXPECT_EQ(form().ConfirmAction(QStringLiteral("Удалить?")), DialogButton::Ok);
    EXPECT_TRUE(dialogs_.prompts().isEmpty());

    folder_.write(QStringLiteral("export.txt"), "old");
    platform::FileRequest request;
    form().ConfirmOverwrite(request);
    dialogs_.nextFileName(folder_.file(QStringLiteral("export.txt")));
    dialogs_.nextAnswer(DialogButton::Cancel);
    dialogs_.nextFileName(folder_.file(QStringLiteral("new.txt")));
    EXPECT_EQ(platform::Dialogs::current().saveFileName(&form(), request),
              folder_.file(QStringLiteral("new.txt")));
    EXPECT_EQ(dialogs_.prompts()[1].caption, QStringLiteral("Confirm"));
    EXPECT_EQ(dialogs_.prompts()[1].text, QStringLiteral("Файл существует! Заменить новым?"));

    form().setConfirmOn(true);
    dialogs_.nextAnswer(DialogButton::Cancel);
    EXPECT_EQ(form().ConfirmAction(QStringLiteral("Удалить?")), DialogButton::Cancel);
    EXPECT_EQ(dialogs_.lastPrompt().text, QStringLiteral("Удалить?"));
}

TEST_F(StartClose, AShowRecordRequestOpensTheGroupAndSelectsTheLastRowOfThatNumber) {
    start();
    ASSERT_TRUE(send({platform::WM_SHOWRECORD, 0, 0, {QStringLiteral("Друзья"), QStringLiteral("7")}}));
    ASSERT_TRUE(waitUntil([&] { return form().SelectedRow() >= 0; }));
    EXPECT_EQ(form().CurrentGroup(), QStringLiteral("Друзья"));
    EXPECT_EQ(form().SelectedRow(), 1);
    EXPECT_EQ(form().StatusPanelText(2), QStringLiteral("7"));

    // A group that is not in the tree selects nothing, not a row of the open group with that
    // number. A name is only ever matched against the tree, never used as a path. Requests are
    // handled in the order they came: once a second start's request has brought the window back,
    // the one before it has been handled.
    form().showMinimized();
    ASSERT_TRUE(waitUntil([&] { return form().isMinimized(); }));
    ASSERT_TRUE(
        send({platform::WM_SHOWRECORD, 0, 0, {QStringLiteral("../options/Друзья"), QStringLiteral("9")}}));
    ASSERT_TRUE(send({platform::WM_ACTIVATEINSTANCE, 0, 0, {}}));
    ASSERT_TRUE(waitUntil([&] { return !form().isMinimized(); }));
    EXPECT_EQ(form().SelectedRow(), 1);
    EXPECT_EQ(form().CurrentGroup(), QStringLiteral("Друзья"));

    // The standard close request closes the window as the user does.
    ASSERT_TRUE(send({organiser::WM_CLOSE, 0, 0, {}}));
    ASSERT_TRUE(waitUntil([&] { return !form().isVisible(); }));
    EXPECT_EQ(settings().read(keys::ActiveGroup), QStringLiteral("Друзья"));
}

// A program that starts the organiser to show a record sends as soon as the window answers,
// which can be before the deferred start has run, or while the last group is still being read:
// the request does not wait for that read, and the late read leaves what it selected.
TEST_F(StartClose, AShowRecordRequestDuringTheStartsReadSelectsItsRecordAndTheReadLeavesIt) {
    rememberGroup(QStringLiteral("Работа"));
    testing_support::HeldStartRead read;
    create();
    ASSERT_FALSE(form().ReopenedGroupIn());
    ASSERT_TRUE(send({platform::WM_SHOWRECORD, 0, 0, {QStringLiteral("Друзья"), QStringLiteral("9")}}));

    ASSERT_TRUE(waitUntil([&] { return form().SelectedRow() >= 0; }));
    EXPECT_EQ(form().CurrentGroup(), QStringLiteral("Друзья"));
    EXPECT_EQ(form().SelectedRow(), 2);
    // The read's thread may start after the request was answered; it still comes in late.
    ASSERT_TRUE(waitUntil([&] { return read.held(); }));
    EXPECT_FALSE(form().ReopenedGroupIn());
    read.release();
    ASSERT_TRUE(waitUntil([&] { return form().ReopenedGroupIn(); }));
    EXPECT_EQ(form().CurrentGroup(), QStringLiteral("Друзья"));
    EXPECT_EQ(form().SelectedNode(), node(QStringLiteral("Друзья")));
    EXPECT_EQ(form().SelectedRow(), 2);
    EXPECT_EQ(form().StatusPanelText(2), QStringLiteral("9"));
}

// A read that never comes in holds neither the close nor the window's end.
TEST_F(StartClose, ACloseDuringTheStartsReadWritesItsFilesWithoutWaitingForIt) {
    rememberGroup(QStringLiteral("Друзья"));
    testing_support::HeldStartRead read;
    create();
    ASSERT_TRUE(waitUntil([&] { return read.held(); }));
    ASSERT_TRUE(send({organiser::WM_CLOSE, 0, 0, {}}));
    ASSERT_TRUE(waitUntil([&] { return !form().isVisible(); }));
    killForm();
    EXPECT_EQ(settings().read(keys::ActiveGroup), QStringLiteral("Друзья"));
    EXPECT_GT(settings().read(keys::WindowWidth, -1), 0);
    EXPECT_EQ(treeFile(), testing_support::cp1251(QStringLiteral("Книга\r\n\tДрузья\r\n\tРабота\r\n")));
    EXPECT_EQ(groupNames(QStringLiteral("Друзья")), (QStringList{"Иванов", "Петров", "Сидоров"}));
}

// Whatever the read ends with is a failed read of that group, reported as any other.
TEST_F(StartClose, AnExceptionOnTheStartsReadIsAFailedReadOfTheGroup) {
    settings().write(keys::SaveGroup, true);
    settings().write(keys::ActiveGroup, QStringLiteral("Друзья"));
    const std::pair<std::function<void()>, QString> cases[] = {
        {[] { throw std::bad_alloc(); }, records::notEnoughMemory()},
        {[] { throw std::runtime_error("share gone"); }, QStringLiteral("share gone")},
        {[] { throw 1; }, QStringLiteral("неизвестная ошибка")},
    };
    for (const auto& [thrown, reason] : cases) {
        SCOPED_TRACE(reason.toStdString());
        dialogs_.clearPrompts();
        organiser::StartGroupRead::setHookForTesting(thrown);
        start();
        organiser::StartGroupRead::setHookForTesting({});
        EXPECT_EQ(errorTexts(),
                  QStringList{folder_.file(QStringLiteral("Друзья.pdb")) + QStringLiteral(": ") + reason});
        EXPECT_TRUE(form().CurrentGroup().isEmpty());
        EXPECT_EQ(rowCount(), 0);
        closeForm();
        EXPECT_EQ(groupNames(QStringLiteral("Друзья")), (QStringList{"Иванов", "Петров", "Сидоров"}));
    }
}

// While the read runs, the caption names the node that shows selected and the count waits for its
// records. Keys held down move the selection meanwhile: the caption follows them, and once the read
// is in, the node they stopped on opens from its file, also when they came back to the read's node.
TEST_F(StartClose, ANodeSelectedByKeysDuringTheStartsReadWinsOverIt) {
    const std::tuple<QList<Qt::Key>, QString, QStringList> walks[] = {
        {{Qt::Key_Down}, QStringLiteral("Работа"), {"Орлов"}},
        {{Qt::Key_Down, Qt::Key_Up}, QStringLiteral("Друзья"), {"Иванов", "Петров", "Сидоров"}},
    };
    for (const auto& [pressed, reached, rows] : walks) {
        SCOPED_TRACE(reached.toStdString());
        rememberGroup(QStringLiteral("Друзья"));
        testing_support::HeldStartRead read;
        create();
        ASSERT_TRUE(waitUntil([&] { return read.held(); }));
        ASSERT_EQ(form().SelectedNode(), node(QStringLiteral("Друзья")));
        EXPECT_EQ(caption(), QStringLiteral("Друзья"));
        EXPECT_EQ(form().StatusPanelText(0), QString());
        for (const Qt::Key key : pressed)
            QTest::keyPress(&tree(), key);
        ASSERT_EQ(form().SelectedNode(), node(reached));
        EXPECT_EQ(caption(), reached);

        read.release();
        ASSERT_TRUE(waitUntil([&] { return form().ReopenedGroupIn(); }));
        EXPECT_EQ(form().SelectedNode(), node(reached));
        EXPECT_EQ(form().CurrentGroup(), reached);
        EXPECT_EQ(listCaptions(), rows);
        EXPECT_EQ(caption(), reached);
        QTest::keyRelease(&tree(), pressed.last());
        EXPECT_EQ(form().CurrentGroup(), reached);
        closeForm();
    }
}

// The read belongs to its node's name: renamed meanwhile, and another node made under the old
// name, the renamed node opens from its file as it stands then, and no file gets records but
// their own.
TEST_F(StartClose, TheStartsReadOfARenamedNodeOpensItUnderItsNewName) {
    rememberGroup(QStringLiteral("Работа"));
    testing_support::HeldStartRead read;
    create();
    ASSERT_TRUE(waitUntil([&] { return read.held(); }));
    dialogs_.nextText(QStringLiteral("Служба"));
    form().N28Click();
    dialogs_.nextText(QStringLiteral("Работа"));
    form().N4Click();
    ASSERT_EQ(treeOutline(), (QStringList{"Книга", "  Друзья", "  Служба", "  Работа"}));

    read.release();
    ASSERT_TRUE(waitUntil([&] { return form().ReopenedGroupIn(); }));
    EXPECT_EQ(form().SelectedNode(), node(QStringLiteral("Служба")));
    EXPECT_EQ(form().CurrentGroup(), QStringLiteral("Служба"));
    EXPECT_EQ(listCaptions(), QStringList{"Орлов"});
    EXPECT_EQ(caption(), QStringLiteral("Служба"));
    closeForm();
    EXPECT_FALSE(QFile::exists(folder_.file(QStringLiteral("Работа.pdb"))));
    EXPECT_EQ(groupNames(QStringLiteral("Служба")), QStringList{"Орлов"});
    EXPECT_EQ(settings().read(keys::ActiveGroup), QStringLiteral("Служба"));
}

// The group open at the close comes back at the next start, under its selected node, with the
// detail page the close left; a group the user opens while it is being read wins.
TEST_F(StartClose, TheLastGroupComesBackUnlessAnotherIsOpenedFirst) {
    rememberGroup(QString());
    settings().write(keys::SaveActive, true);
    start();
    clickNode(QStringLiteral("Друзья"));
    form().DetailView()->pageControl()->setCurrentIndex(2);
    restart();
    EXPECT_EQ(form().CurrentGroup(), QStringLiteral("Друзья"));
    EXPECT_EQ(form().SelectedNode(), node(QStringLiteral("Друзья")));
    EXPECT_EQ(listCaptions(), (QStringList{"Иванов", "Петров", "Сидоров"}));
    EXPECT_EQ(form().SelectedRow(), -1);
    EXPECT_EQ(form().DetailView()->pageControl()->currentIndex(), 2);
    EXPECT_TRUE(form().findChild<QAction*>(QStringLiteral("RecordsAdd"))->isEnabled());

    bool restored = false;
    form().RestoreActiveGroup([&] { restored = true; });
    tree().setCurrentItem(node(QStringLiteral("Работа")));
    form().TreeView1Click(&form());
    ASSERT_TRUE(waitUntil([&] { return restored; }));
    EXPECT_EQ(form().CurrentGroup(), QStringLiteral("Работа"));
    EXPECT_EQ(form().SelectedNode(), node(QStringLiteral("Работа")));
    EXPECT_EQ(listCaptions(), QStringList{"Орлов"});
}

TEST_F(StartClose, AnEscapedExceptionIsWrittenToTheDaysReport) {
    start();
    clickNode(QStringLiteral("Друзья"));
    form().SelectRow(2);
    const bool answer = organiser::ExceptionGuard::run(
        &list(), []() -> bool { throw std::runtime_error("Access violation"); });
    EXPECT_FALSE(answer);
    EXPECT_TRUE(dialogs_.prompts().isEmpty());
    const QStringList lines = records::fromCp1251(folder_.read(QStringLiteral("Errors/15.06.2026.txt")))
                                  .split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], QStringLiteral("ListView1"));
    EXPECT_EQ(lines[2], QStringLiteral("ListView1 - Access violation - 15 июня 2026 г. - 12:00:00"));
    EXPECT_EQ(lines[3], QStringLiteral("ListView1.ItemIndex: 2"));
    EXPECT_EQ(lines[4], QStringLiteral("TreeView1.Selected.Text: Друзья"));
    EXPECT_EQ(lines[5], QStringLiteral("Records count: 3"));
    EXPECT_EQ(lines[6], QStringLiteral("Record NameID: Сидоров"));
}

TEST_F(StartClose, SoundHintsAndTheHolidayViewerAtStart) {
    settings().write(keys::RunJubilaan, true);
    folder_.write(QStringLiteral("Festivue"), "#!/bin/sh\n");
    ASSERT_TRUE(organiser::WriteOpenWinSound());
    const QString sound = organiser::OpenWinSoundPath();
    EXPECT_TRUE(sound.startsWith(tempBase_.path()));
    QFile wav(sound);
    ASSERT_TRUE(wav.open(QIODevice::ReadOnly));
    EXPECT_TRUE(wav.read(4) == "RIFF");
    wav.close();
    start();

    ASSERT_EQ(desktop_.calls.size(), 1u);
    EXPECT_EQ(desktop_.calls[0].target, folder_.file(QStringLiteral("Festivue")));
    EXPECT_EQ(desktop_.calls[0].arguments, (QStringList{"#CLOSEONZERO", "#NOSHOW"}));
    EXPECT_EQ(desktop_.calls[0].mode, platform::WindowMode::Hidden);

    form().PlayOpenSound();
    EXPECT_TRUE(waitUntil([&] { return sound_.played() == QStringList{sound}; }));

    clickNode(QStringLiteral("Друзья"));
    QStatusTipEvent tip(QStringLiteral("Добавление записи (Ctrl + Z)"));
    QApplication::sendEvent(form().findChild<QToolButton*>(QStringLiteral("AddButton")), &tip);
    EXPECT_EQ(form().StatusPanelText(1), QStringLiteral("Добавление записи (Ctrl + Z)"));
    EXPECT_EQ(form().StatusPanelText(0), QStringLiteral("3 записи"));

    closeForm();
    EXPECT_FALSE(QFile::exists(sound));
}

} // namespace
