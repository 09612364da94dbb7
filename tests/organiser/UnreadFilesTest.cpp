// Files that exist but cannot be read: a group file, the tree's two files, and options.ini when
// the record counter cannot be stored. Each is reported and never written over in that run.
#include "tests/organiser/SearchFixture.h"

#include "organiser/main/TForm4.h"
#include "records/FileFaults.h"
#include "records/FileRead.h"

#include <QDir>
#include <QPushButton>

#include <cerrno>
#include <cstring>

using namespace testing_support;
using platform::DialogButton;
using records::faults::Op;

namespace {

class UnreadFiles : public SearchTest {
protected:
    void TearDown() override {
        records::faults::clear();
        SearchTest::TearDown();
    }

    // From now on the file cannot be read: a refused open, a read error after some bytes, or no
    // memory for its records.
    static void breakReads(const QString& fileName, Op op) {
        records::faults::failOn(op, op == Op::Open ? EACCES : EIO, fileName);
    }
    static QString reasonOf(Op op) {
        if (op == Op::Allocate)
            return records::notEnoughMemory();
        return QString::fromLocal8Bit(std::strerror(op == Op::Open ? EACCES : EIO));
    }

    QString errorLog() const { return records::fromCp1251(folder_.read(QStringLiteral("Error.log"))); }
    static records::TPeopleRecord pastCounter(const QString& nameid, const QString& number) {
        records::TPeopleRecord rec = record(nameid, number, records::rkCounter);
        rec.Birthday = records::toTDateTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
        return rec;
    }
    // The search dialog's result rows for a display name, the first of them selected.
    organiser::search::TForm7& searchFor(const QString& nameid) {
        organiser::search::TForm7& dialog = form7();
        setCriterion(dialog, "NameId", nameid);
        dialog.RunSearch();
        EXPECT_EQ(dialog.ListView1()->topLevelItemCount(), 1);
        selectRow(*dialog.ListView1(), 0);
        return dialog;
    }
};

// A file that cannot be read is in "Error.log" while its box still waits for a click: the
// session may end before anyone clicks.
TEST_F(UnreadFiles, TheLogNamesTheFileBeforeItsBoxWaitsForAClick) {
    class LogAtTheBox : public ScriptedDialogs {
    public:
        explicit LogAtTheBox(const TempProgramFolder& folder) : folder_(folder) {}
        QString logAtBox;

    protected:
        DialogButton showMessageBox(QWidget* owner, const platform::MessageRequest& request) override {
            logAtBox = records::fromCp1251(folder_.read(QStringLiteral("Error.log")));
            return ScriptedDialogs::showMessageBox(owner, request);
        }

    private:
        const TempProgramFolder& folder_;
    };
    QString logAtBox;
    {
        LogAtTheBox dialogs(folder_);
        breakReads(QStringLiteral("directory.opt"), Op::Open);
        start();
        logAtBox = dialogs.logAtBox;
    }
    platform::Dialogs::setCurrent(&dialogs_);
    EXPECT_TRUE(logAtBox.contains(QStringLiteral("directory.opt: ") + reasonOf(Op::Open))) << logAtBox.toStdString();
}

// Every path that reads a group before it writes it, with the group's file unreadable: the
// failure is reported under the handler's name, the file keeps its bytes through the path and
// the close, and the record the path would have moved stays where it was.
TEST_F(UnreadFiles, AGroupThatCannotBeReadIsNeverWrittenOver) {
    struct Case {
        const char* path;
        QString unread;   // the group whose file cannot be read
        const char* proc; // the handler named in "Error.log"
        // Runs before the file becomes unreadable; "Друзья" is open with "Петров" selected.
        std::function<void()> prepare;
        std::function<void()> act;
    };
    const QString work = QStringLiteral("Работа");
    organiser::search::TForm7* search = nullptr;
    const Case cases[] = {
        {"open", work, "TreeView1Click", {}, [&] { clickNode(work); }},
        {"move",
         work,
         "N25Click",
         {},
         [&] {
             answerModal<organiser::TForm4>([&](organiser::TForm4& dialog) {
                 chooseNode(dialog, work);
                 return press(dialog, "Button1");
             });
             run("N25");
         }},
        {"drag",
         work,
         "TreeView1MouseUp",
         {},
         [&] {
             form().ListView1MouseDown();
             form().TreeView1MouseMove(tree().visualItemRect(node(work)).center());
             form().TreeView1MouseUp();
         }},
        {"delete to the bin",
         bin(),
         "DeleteButtonClick",
         {},
         [&] {
             dialogs_.nextAnswer(DialogButton::Ok);
             run("DeleteButton");
         }},
        {"restore", work, "N31Click", [&] { openAndSelect(bin(), 0); }, [&] { run("ToolButton4"); }},
        {"group colour",
         work,
         "N38Click",
         {},
         [&] {
             rightClickNode(work);
             dialogs_.nextColour(QColor(0, 0, 0xFF));
             form().N38Click(true);
         }},
        {"cleaning scan",
         work,
         "TreeView1Click",
         {},
         [&] {
             clickNode(work);
             form().N95Click();
             form().N64Click();
         }},
        {"search: edit", work, "N3Click", [&] { search = &searchFor(QStringLiteral("Кузнецов")); },
         [&] { search->N3Click(); }},
        {"search: delete", work, "N4Click", [&] { search = &searchFor(QStringLiteral("Кузнецов")); },
         [&] {
             dialogs_.nextAnswer(DialogButton::Ok);
             search->N4Click();
         }},
        {"found records: delete", work, "Button1Click",
         [&] {
             form().N95Click();
             ASSERT_EQ(foundWindows().size(), 1);
             selectRow(*foundWindows().first()->ListView1(), 0);
         },
         [&] {
             dialogs_.nextAnswer(DialogButton::Yes);
             foundWindows().first()->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
         }},
    };
    for (const Op op : {Op::Open, Op::Read, Op::Allocate}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.path) + ", " + reasonOf(op).toStdString());
            writeFiles();
            writeGroup(work, {record(QStringLiteral("Кузнецов"), QStringLiteral("8")),
                              pastCounter(QStringLiteral("Отчёт"), QStringLiteral("9"))});
            auto inBin = record(QStringLiteral("Орлов"), QStringLiteral("10"));
            records::setShortText(inBin.OriginGroup, work);
            writeGroup(bin(), {inBin});
            QFile::remove(folder_.file(QStringLiteral("Error.log")));
            dialogs_.clearPrompts();
            start();
            openAndSelect(QStringLiteral("Друзья"), 1);
            if (c.prepare)
                c.prepare();
            const QByteArray friends = folder_.read(QStringLiteral("Друзья.pdb"));
            const QByteArray binBytes = folder_.read(bin() + QStringLiteral(".pdb"));
            const QString unreadFile = c.unread + QStringLiteral(".pdb");
            const QByteArray unreadBytes = folder_.read(unreadFile);
            breakReads(unreadFile, op);

            c.act();
            EXPECT_EQ(folder_.read(unreadFile), unreadBytes);
            EXPECT_EQ(folder_.read(QStringLiteral("Друзья.pdb")), friends);
            EXPECT_EQ(folder_.read(bin() + QStringLiteral(".pdb")), binBytes);
            EXPECT_EQ(errorTexts(),
                      QStringList{folder_.file(unreadFile) + QStringLiteral(": ") + reasonOf(op)});
            EXPECT_TRUE(errorLog().contains(QStringLiteral("Proc Name  : ") + QLatin1String(c.proc)))
                << errorLog().toStdString();
            closeForm();
            EXPECT_EQ(folder_.read(unreadFile), unreadBytes);
            records::faults::clear();
        }
    }
}

// Which group is open after a group could not be read: the one open before stays open under its
// node; with none open before, or when the open group itself cannot be read again, none is.
TEST_F(UnreadFiles, WhatStaysOpenAfterAGroupCouldNotBeRead) {
    settings().write(records::keys::SaveGroup, true);
    settings().write(records::keys::ActiveGroup, QStringLiteral("Работа"));
    breakReads(QStringLiteral("Работа.pdb"), Op::Open);
    start();
    EXPECT_EQ(errorTexts().size(), 1);
    EXPECT_TRUE(form().CurrentGroup().isEmpty());
    EXPECT_EQ(rowCount(), 0);
    EXPECT_FALSE(command("RecordsAdd")->isEnabled());

    openAndSelect(QStringLiteral("Друзья"), 2);
    form().Peoples().Delete(2);
    clickNode(QStringLiteral("Работа"));
    EXPECT_EQ(form().CurrentGroup(), QStringLiteral("Друзья"));
    EXPECT_EQ(form().SelectedNode(), node(QStringLiteral("Друзья")));
    EXPECT_EQ(listCaptions(), (QStringList{"Иванов", "Петров"}));
    // The change was saved on the way, and is saved nowhere else.
    EXPECT_EQ(groupNames(QStringLiteral("Друзья")), (QStringList{"Иванов", "Петров"}));
    EXPECT_TRUE(command("RecordsAdd")->isEnabled());

    // A section in between changes nothing of that.
    clickNode(QStringLiteral("Архив"));
    clickNode(QStringLiteral("Работа"));
    EXPECT_EQ(form().SelectedNode(), node(QStringLiteral("Друзья")));
    EXPECT_EQ(listCaptions(), (QStringList{"Иванов", "Петров"}));

    // The open group saved by a command but not read back: nothing is open, nothing is lost.
    form().Peoples().Delete(0);
    breakReads(QStringLiteral("Друзья.pdb"), Op::Read);
    form().RefreshGroup();
    EXPECT_TRUE(form().CurrentGroup().isEmpty());
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(errorTexts().size(), 4);
    records::faults::clear();
    EXPECT_EQ(groupNames(QStringLiteral("Друзья")), QStringList{"Петров"});
    closeForm();
    EXPECT_EQ(groupNames(QStringLiteral("Друзья")), QStringList{"Петров"});
}

// A group larger than the memory the process may take is a failed read like any other: named in
// its report, at the start's reopening and when the open group is read again in place; nothing is
// left open to be saved over its file, and the program goes on.
TEST_F(UnreadFiles, AGroupBeyondMemoryIsReportedByNameAndNeverWrittenOver) {
    settings().write(records::keys::SaveGroup, true);
    settings().write(records::keys::ActiveGroup, QStringLiteral("Работа"));
    const QByteArray work = folder_.read(QStringLiteral("Работа.pdb"));
    const QByteArray friends = folder_.read(QStringLiteral("Друзья.pdb"));
    const auto report = [&](const QString& group) {
        return folder_.file(group + QStringLiteral(".pdb")) + QStringLiteral(": ") +
               records::notEnoughMemory();
    };
    const QString workReport = report(QStringLiteral("Работа"));
    const QString friendsReport = report(QStringLiteral("Друзья"));
    breakReads(QStringLiteral("Работа.pdb"), Op::Allocate);
    start();
    EXPECT_EQ(errorTexts(), QStringList{workReport});
    EXPECT_TRUE(form().CurrentGroup().isEmpty());
    EXPECT_EQ(rowCount(), 0);

    clickNode(QStringLiteral("Друзья"));
    EXPECT_EQ(listCaptions(), (QStringList{"Иванов", "Петров", "Сидоров"}));
    breakReads(QStringLiteral("Друзья.pdb"), Op::Allocate);
    clickNode(QStringLiteral("Друзья"));
    EXPECT_EQ(errorTexts(), (QStringList{workReport, friendsReport}));
    EXPECT_TRUE(form().CurrentGroup().isEmpty());
    EXPECT_EQ(rowCount(), 0);
    EXPECT_FALSE(form().Peoples().Modified());
    clickNode(QStringLiteral("Работа"));
    EXPECT_EQ(errorTexts().size(), 3);
    closeForm();
    EXPECT_EQ(folder_.read(QStringLiteral("Работа.pdb")), work);
    EXPECT_EQ(folder_.read(QStringLiteral("Друзья.pdb")), friends);
}

// An unreadable "directory.opt" stands for the user's whole tree: the run shows one section,
// refuses to change the tree and leaves both tree files as they are. An unreadable
// "treeitems.opt" only keeps itself.
TEST_F(UnreadFiles, AnUnreadableTreeFileIsReportedAndNeverWritten) {
    const QByteArray states("TRUE\r\nTRUE\r\nFALSE\r\n");
    folder_.write(QStringLiteral("options/treeitems.opt"), states);
    settings().write(records::keys::SaveGroup, true);
    settings().write(records::keys::ActiveGroup, QStringLiteral("Работа"));
    const QByteArray treeBytes = treeFile();
    breakReads(QStringLiteral("directory.opt"), Op::Read);
    start();
    const QString report = folder_.options() + QStringLiteral("directory.opt: ") + reasonOf(Op::Read);
    EXPECT_EQ(errorTexts(), QStringList{report});
    EXPECT_EQ(treeOutline(), (QStringList{"Книга", "Корзина"}));

    struct Refusal {
        const char* proc;
        std::function<void()> command;
    };
    const Refusal refusals[] = {
        {"N4Click", [&] { form().N4Click(); }},
        {"n2Click", [&] { form().N2Click(); }},
        {"N28Click", [&] { form().N28Click(); }},
        {"N30Click", [&] { form().N30Click(); }},
    };
    for (const Refusal& refusal : refusals) {
        dialogs_.clearPrompts();
        refusal.command();
        // Refused before any name or confirmation is asked for.
        EXPECT_EQ(errorTexts(), QStringList{report}) << refusal.proc;
        EXPECT_EQ(dialogs_.prompts().size(), 1) << refusal.proc;
        EXPECT_TRUE(errorLog().contains(QStringLiteral("Proc Name  : ") + QLatin1String(refusal.proc)));
        EXPECT_EQ(treeOutline(), (QStringList{"Книга", "Корзина"}));
    }
    closeForm();
    EXPECT_EQ(treeFile(), treeBytes);
    EXPECT_EQ(folder_.read(QStringLiteral("options/treeitems.opt")), states);
    // The stand-in's node is no group of the user's: the group to reopen stays the one it was.
    EXPECT_EQ(settings().read(records::keys::ActiveGroup), QStringLiteral("Работа"));

    // The states' file alone: the tree is written, the states stay.
    records::faults::clear();
    breakReads(QStringLiteral("treeitems.opt"), Op::Open);
    dialogs_.clearPrompts();
    start();
    EXPECT_EQ(form().CurrentGroup(), QStringLiteral("Работа"));
    EXPECT_EQ(errorTexts(),
              QStringList{folder_.options() + QStringLiteral("treeitems.opt: ") + reasonOf(Op::Open)});
    EXPECT_TRUE(errorLog().contains(QStringLiteral("Proc Name  : LoadTreeState")));
    dialogs_.nextText(QStringLiteral("Новая"));
    form().N4Click();
    closeForm();
    EXPECT_TRUE(records::fromCp1251(treeFile()).contains(QStringLiteral("Новая")));
    EXPECT_EQ(folder_.read(QStringLiteral("options/treeitems.opt")), states);
}

// The record counter that cannot be stored: said once, and the numbers go on from memory.
TEST_F(UnreadFiles, AFailedCounterWriteIsReportedOnceAndNumbersGoOn) {
    settings().write(records::keys::RecordIncIndex, 41);
    start();
    // A folder in the file's place cannot be replaced, whoever runs the tests.
    QFile::remove(folder_.options() + QStringLiteral("options.ini"));
    QDir(folder_.options()).mkdir(QStringLiteral("options.ini"));
    EXPECT_EQ(form().NextRecordIndex(), QStringLiteral("42"));
    EXPECT_EQ(form().NextRecordIndex(), QStringLiteral("43"));
    const QStringList errors = errorTexts();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Unable to write to ") + folder_.options() +
                                     QStringLiteral("options.ini: ")))
        << errors[0].toStdString();
    EXPECT_TRUE(errorLog().contains(QStringLiteral("Proc Name  : NextRecordIndex")));

    // Back in place, the next number reaches the file again.
    QDir(folder_.options()).rmdir(QStringLiteral("options.ini"));
    EXPECT_EQ(form().NextRecordIndex(), QStringLiteral("44"));
    EXPECT_EQ(settings().read(records::keys::RecordIncIndex), 44);
    EXPECT_EQ(errorTexts().size(), 1);
}

} // namespace
