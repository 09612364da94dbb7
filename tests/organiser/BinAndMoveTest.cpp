// Deleting into the bin and for good, restoring, emptying the bin and moving a record to another
// group: which files change, and that a record never leaves its group before it is safe elsewhere.
#include "tests/organiser/RecordCommandsFixture.h"

#include "organiser/main/TForm4.h"
#include "records/ErrorLog.h"

#include <QDir>

#include <algorithm>

using platform::DialogButton;
using testing_support::RecordCommandsTest;

namespace {

// Each prompt text is compared exactly with the last prompt the dialog fake recorded, so the text
// alone shows which kind of delete the form chose; any change to the form's wording must be made
// here too.
const QString ToBin = QStringLiteral("Вы действительно хотите удалить в корзину текущею запись?");
const QString ForGood = QStringLiteral("Вы действительно хотите удалить текущею запись?");
const QString EmptyBin = QStringLiteral("Вы действительно хотите очистить корзину?");

using BinAndMove = RecordCommandsTest;

// Follows records through a whole bin cycle: a cancelled delete changes nothing, deletes from two
// commands fill the bin, and two restores empty it again until its file is gone.
TEST_F(BinAndMove, DeletingIntoTheBinAndRestoringBringsTheRecordHome) {
    start();
    openAndSelect(QStringLiteral("Друзья"), 1);

    // Cancel leaves the list and the group file as they were; the bin file does not exist yet, so
    // an accepted delete is what creates it.
    dialogs_.nextAnswer(DialogButton::Cancel);
    run("DeleteButton");
    EXPECT_EQ(dialogs_.lastPrompt().text, ToBin);
    EXPECT_EQ(listCaptions(), (QStringList{"Иванов", "Петров", "Сидоров"}));
    EXPECT_FALSE(groupFileExists(bin()));

    dialogs_.nextAnswer(DialogButton::Ok);
    // The menu command takes the same route as the button: row 1 leaves both the screen and the
    // group file, lands in the bin with its group recorded as origin, and no row stays selected.
    run("RecordsDelete");
    EXPECT_EQ(listCaptions(), (QStringList{"Иванов", "Сидоров"}));
    EXPECT_EQ(groupNames(QStringLiteral("Друзья")), (QStringList{"Иванов", "Сидоров"}));
    EXPECT_EQ(groupNames(bin()), QStringList{"Петров"});
    EXPECT_EQ(originGroups(bin()), QStringList{"Друзья"});
    EXPECT_EQ(form().SelectedRow(), -1);

    // The next one deleted is the last one added to the bin.
    form().SelectRow(0);
    dialogs_.nextAnswer(DialogButton::Ok);
    // The list's pop-up command is a third route into the same delete into the bin.
    run("ListDelete");
    EXPECT_EQ(groupNames(bin()), (QStringList{"Иванов", "Петров"}));

    // Restoring needs no confirmation; the record keeps its number.
    clickNode(bin());
    form().SelectRow(1);
    // Clearing the recorded prompts first lets the check below prove that the restore asked
    // nothing.
    dialogs_.clearPrompts();
    run("ToolButton4");
    EXPECT_TRUE(dialogs_.prompts().isEmpty());
    EXPECT_EQ(listCaptions(), QStringList{"Иванов"});
    EXPECT_EQ(groupNames(QStringLiteral("Друзья")), (QStringList{"Петров", "Сидоров"}));
    // The restored record keeps 6 and the one after it keeps 7, so a restore assigns no new
    // number.
    EXPECT_EQ(numbers(QStringLiteral("Друзья")), (QStringList{"6", "7"}));
    form().SelectRow(0);
    // Restoring the bin's last record removes the bin file instead of leaving an empty one, and
    // the group is whole again.
    run("ListRestore");
    EXPECT_FALSE(groupFileExists(bin()));
    EXPECT_EQ(groupNames(QStringLiteral("Друзья")), (QStringList{"Иванов", "Петров", "Сидоров"}));
}

TEST_F(BinAndMove, AGroupNameLongerThanFiftyCharactersIsCutInTheOrigin) {
    const QString longName = QString(60, QChar(u'Щ'));
    // The tree text puts the 60-letter group, indented by a tab, under one top node, with CRLF
    // line ends; the group file holds a single record numbered 1.
    writeTree(QStringLiteral("Книга\r\n\t") + longName + QStringLiteral("\r\n"));
    writeGroup(longName, {record(QStringLiteral("Орлов"), QStringLiteral("1"))});
    start();
    openAndSelect(longName, 0);
    dialogs_.nextAnswer(DialogButton::Ok);
    run("DeleteButton");
    // Only the first 50 of the 60 characters are kept as the origin, so the stored origin differs
    // from the group's real name.
    EXPECT_EQ(originGroups(bin()), QStringList{longName.left(50)});
}

// Two cases delete for good: the open group is the bin itself, and the bin is switched off in the
// settings.
TEST_F(BinAndMove, WithoutTheBinOrInsideItADeleteIsForGood) {
    writeGroup(bin(), {record(QStringLiteral("Белов"), QStringLiteral("3"))});
    start();
    openAndSelect(bin(), 0);
    dialogs_.nextAnswer(DialogButton::Ok);
    run("DeleteButton");
    EXPECT_EQ(dialogs_.lastPrompt().text, ForGood);
    // Deleting the bin's only record removes the bin file itself.
    EXPECT_FALSE(groupFileExists(bin()));

    // The form is closed and started again so that it reads the bin setting written in between.
    closeForm();
    writeBinShow(false);
    start();
    openAndSelect(QStringLiteral("Друзья"), 0);
    dialogs_.nextAnswer(DialogButton::Ok);
    run("DeleteButton");
    EXPECT_EQ(dialogs_.lastPrompt().text, ForGood);
    EXPECT_EQ(groupNames(QStringLiteral("Друзья")), (QStringList{"Петров", "Сидоров"}));
    // The record is gone from its group and no bin file was created to take it.
    EXPECT_FALSE(groupFileExists(bin()));
}

// A right click selects a node without opening it: the open group still decides.
TEST_F(BinAndMove, DeleteFollowsTheOpenGroupNotARightClickedNode) {
    writeGroup(bin(), {record(QStringLiteral("Белов"), QStringLiteral("3"))});
    start();
    openAndSelect(QStringLiteral("Друзья"), 0);
    // The bin node is selected but Друзья stays open; the click handler is called directly and
    // still uses the bin prompt.
    rightClickNode(bin());
    dialogs_.nextAnswer(DialogButton::Ok);
    form().DeleteButtonClick();
    EXPECT_EQ(dialogs_.lastPrompt().text, ToBin);
    // The bin gains the deleted record and Друзья is stored as the origin of the new, last entry.
    EXPECT_EQ(groupNames(bin()), (QStringList{"Белов", "Иванов"}));
    EXPECT_EQ(originGroups(bin()).last(), QStringLiteral("Друзья"));
    EXPECT_EQ(groupNames(QStringLiteral("Друзья")), (QStringList{"Петров", "Сидоров"}));

    openAndSelect(bin(), 0);
    // Now the bin is open and Работа only selected, so the delete is for good and Работа keeps its
    // record.
    rightClickNode(QStringLiteral("Работа"));
    dialogs_.nextAnswer(DialogButton::Ok);
    form().DeleteButtonClick();
    EXPECT_EQ(dialogs_.lastPrompt().text, ForGood);
    EXPECT_EQ(groupNames(bin()), QStringList{"Иванов"});
    EXPECT_EQ(groupNames(QStringLiteral("Работа")), QStringList{"Кузнецов"});
}

// The origin counts only when it names a group of the tree; otherwise the user picks the group,
// and no name from a record ever becomes a file of its own.
TEST_F(BinAndMove, RestoreAsksForTheGroupWhenTheOriginIsNoGroupOfTheTree) {
    // None of these names is a group of the tree: an empty name, the bin itself, an unknown name,
    // a section, two that look like paths, and one that differs from a group only in case.
    const QString origins[] = {QString(),
                               bin(),
                               QStringLiteral("Удалённая"),
                               QStringLiteral("Архив"),
                               QStringLiteral("../Работа"),
                               QStringLiteral("options/directory"),
                               QStringLiteral("друзья")};
    start();
    for (const QString& origin : origins) {
        SCOPED_TRACE(origin.toStdString());
        records::TPeopleRecord rec = record(QStringLiteral("Белов"), QStringLiteral("3"));
        records::setShortText(rec.OriginGroup, origin);
        // Written while another group is open, or the open bin would be saved over them.
        clickNode(QStringLiteral("Работа"));
        writeGroup(bin(), {rec});
        // Старое is rewritten empty on each pass, which is why it ends each pass holding only the
        // restored record.
        writeGroup(QStringLiteral("Старое"), {});
        openAndSelect(bin(), 0);

        // Cancelled: the record stays in the bin.
        answerModal<organiser::TForm4>([](organiser::TForm4&) { return int(QDialog::Rejected); });
        run("ToolButton4");
        EXPECT_EQ(dialogs_.lastPrompt().text, QStringLiteral("Form4"));
        EXPECT_EQ(groupNames(bin()), QStringList{"Белов"});

        form().SelectRow(0);
        answerModal<organiser::TForm4>([this](organiser::TForm4& dialog) {
            chooseNode(dialog, QStringLiteral("Старое"));
            return press(dialog, "Button1");
        });
        run("ToolButton4");
        // The record lands only in the chosen group, the bin file disappears with its last record,
        // and the other groups keep their counts.
        EXPECT_EQ(groupNames(QStringLiteral("Старое")), QStringList{"Белов"});
        EXPECT_FALSE(groupFileExists(bin()));
        EXPECT_EQ(groupNames(QStringLiteral("Работа")), QStringList{"Кузнецов"});
        EXPECT_EQ(groupNames(QStringLiteral("Друзья")).size(), 3);
    }
    // After all seven passes the folder holds just the three group files, and the options folder
    // none, so no origin produced a file anywhere.
    const QStringList files = QDir(folder_.path()).entryList({QStringLiteral("*.pdb")}, QDir::Files);
    EXPECT_EQ(files, (QStringList{"Друзья.pdb", "Работа.pdb", "Старое.pdb"}));
    EXPECT_TRUE(QDir(folder_.options()).entryList({QStringLiteral("*.pdb")}).isEmpty());
}

TEST_F(BinAndMove, EmptyingTheBinClearsOnlyTheBin) {
    writeGroup(bin(), {record(QStringLiteral("Белов"), QStringLiteral("3"))});
    start();

    // Another group open and the bin right-clicked: that group keeps every record.
    openAndSelect(QStringLiteral("Друзья"), 1);
    rightClickNode(bin());
    // Asserted, because the steps below mean nothing if the command is hidden for the
    // right-clicked bin.
    ASSERT_TRUE(command("PopupEmptyBin")->isVisible());
    dialogs_.nextAnswer(DialogButton::Cancel);
    run("PopupEmptyBin");
    EXPECT_EQ(dialogs_.lastPrompt().text, EmptyBin);
    // After a cancel the bin file is still there.
    EXPECT_TRUE(groupFileExists(bin()));

    dialogs_.nextAnswer(DialogButton::Ok);
    run("PopupEmptyBin");
    EXPECT_FALSE(groupFileExists(bin()));
    // The open group, with its row 1 selected, keeps all three records although it was open while
    // the bin was emptied.
    EXPECT_EQ(groupNames(QStringLiteral("Друзья")), (QStringList{"Иванов", "Петров", "Сидоров"}));

    // The open bin is emptied on the screen as well.
    clickNode(QStringLiteral("Работа"));
    // Работа is opened first so that the bin file written here is not replaced when the open bin
    // is saved.
    writeGroup(bin(), {record(QStringLiteral("Белов"), QStringLiteral("3"))});
    openAndSelect(bin(), 0);
    rightClickNode(bin());
    dialogs_.nextAnswer(DialogButton::Ok);
    run("PopupEmptyBin");
    EXPECT_FALSE(groupFileExists(bin()));
    EXPECT_TRUE(listCaptions().isEmpty());
    EXPECT_EQ(form().Peoples().Count(), 0);
    // The emptied bin stays the current group, with no rows on screen and no records in memory.
    EXPECT_EQ(form().CurrentGroup(), bin());
}

// Three targets: another group, the same group, where nothing may change, and the bin.
TEST_F(BinAndMove, MoveTakesTheRecordToTheChosenGroupOnly) {
    struct Case {
        QString target;
        QStringList friends; // "Друзья" afterwards
        QString targetNames; // the target group afterwards, joined by ","
    };
    const Case cases[] = {
        {QStringLiteral("Работа"), {"Иванов", "Сидоров"}, QStringLiteral("Кузнецов,Петров")},
        {QStringLiteral("Друзья"), {"Иванов", "Петров", "Сидоров"}, QStringLiteral("Иванов,Петров,Сидоров")},
        {bin(), {"Иванов", "Сидоров"}, QStringLiteral("Петров")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        // Each pass starts from freshly written files and a new form; the bin file, which only the
        // bin case creates, is removed at the end of the pass.
        writeFiles();
        start();
        openAndSelect(QStringLiteral("Друзья"), 1);
        // The move dialog is answered by choosing the target node and pressing Button1.
        answerModal<organiser::TForm4>([&](organiser::TForm4& dialog) {
            chooseNode(dialog, c.target);
            return press(dialog, "Button1");
        });
        run("N25");
        EXPECT_EQ(groupNames(QStringLiteral("Друзья")), c.friends);
        EXPECT_EQ(groupNames(c.target).join(u','), c.targetNames);
        EXPECT_EQ(listCaptions(), c.friends);
        // The record moves whole, its number and its origin (none) included.
        const QList<records::TPeopleRecord> moved = groupRecords(c.target);
        // Exactly one record numbered 6 with an empty origin must be in the target; in the Друзья
        // case the other two records have other numbers, and a move into the bin stores no origin.
        EXPECT_EQ(std::count_if(moved.begin(), moved.end(),
                                [](const records::TPeopleRecord& rec) {
                                    return records::shortText(rec.RecordIndex) == QStringLiteral("6") &&
                                           records::shortText(rec.OriginGroup).isEmpty();
                                }),
                  1);
        closeForm();
        QFile::remove(folder_.file(bin() + QStringLiteral(".pdb")));
    }
}

// The move dialog must not let a section be chosen as the target.
TEST_F(BinAndMove, TheMoveDialogOffersGroupsNotSections) {
    start();
    openAndSelect(QStringLiteral("Друзья"), 0);
    answerModal<organiser::TForm4>([this](organiser::TForm4& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Перемещение записи"));
        auto* moveButton = dialog.findChild<QPushButton*>(QStringLiteral("Button1"));
        EXPECT_FALSE(moveButton->isEnabled());
        auto* tree = dialog.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
        // The dialog's tree has three top-level nodes.
        EXPECT_EQ(tree->topLevelItemCount(), 3);
        for (const char* section : {"Книга", "Архив"}) {
            chooseNode(dialog, QString::fromUtf8(section));
            EXPECT_FALSE(moveButton->isEnabled()) << section;
            // Pressing the disabled button gives -1, so a section can never be returned as the
            // result.
            EXPECT_EQ(press(dialog, "Button1"), -1) << section;
        }
        chooseNode(dialog, QStringLiteral("Старое"));
        EXPECT_TRUE(moveButton->isEnabled());
        // SelectedGroup follows the selection: a group's name for a group, empty for a section.
        EXPECT_EQ(dialog.SelectedGroup(), QStringLiteral("Старое"));
        chooseNode(dialog, QStringLiteral("Архив"));
        EXPECT_FALSE(moveButton->isEnabled());
        EXPECT_EQ(dialog.SelectedGroup(), QString());
        // Button2 ends the dialog, after which no record has moved and no file was created for a
        // node.
        return press(dialog, "Button2");
    });
    run("N25");
    EXPECT_EQ(groupNames(QStringLiteral("Друзья")), (QStringList{"Иванов", "Петров", "Сидоров"}));
    EXPECT_FALSE(groupFileExists(QStringLiteral("Старое")));
    EXPECT_FALSE(groupFileExists(QStringLiteral("Книга")));
}

// Delete into the bin, move and restore write the other group first; when that fails the error
// is reported and the record stays where it was.
TEST_F(BinAndMove, AFailedSaveOfTheOtherGroupKeepsTheRecord) {
    struct Case {
        const char* name;
        QString blocked; // the group whose file cannot be written
        QString source;
        std::function<void()> command;
    };
    // Delete blocks the bin file, move blocks the target Работа, and restore blocks Работа, the
    // origin stored for the bin record.
    const Case cases[] = {
        {"delete", bin(), QStringLiteral("Друзья"),
         [this] {
             dialogs_.nextAnswer(DialogButton::Ok);
             run("DeleteButton");
         }},
        {"move", QStringLiteral("Работа"), QStringLiteral("Друзья"),
         [this] {
             answerModal<organiser::TForm4>([](organiser::TForm4& dialog) {
                 chooseNode(dialog, QStringLiteral("Работа"));
                 return press(dialog, "Button1");
             });
             run("N25");
         }},
        {"restore", QStringLiteral("Работа"), bin(), [this] { run("ToolButton4"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        records::TPeopleRecord rec = record(QStringLiteral("Белов"), QStringLiteral("3"));
        records::setShortText(rec.OriginGroup, QStringLiteral("Работа"));
        // The bin record's origin is Работа, so the restore goes there without asking for a group.
        writeGroup(bin(), {rec});
        start();
        openAndSelect(c.source, 0);
        const QStringList before = groupNames(c.source);
        // A folder where the group file should be: it cannot be written.
        QFile::remove(folder_.file(c.blocked + QStringLiteral(".pdb")));
        // A folder takes the name of the group file, so writing that file fails.
        QDir(folder_.path()).mkdir(c.blocked + QStringLiteral(".pdb"));
        dialogs_.clearPrompts();

        c.command();
        // Exactly one error is shown, and its text is also found in Error.log, read as CP1251.
        ASSERT_EQ(errorTexts().size(), 1);
        EXPECT_TRUE(
            records::fromCp1251(folder_.read(QStringLiteral("Error.log"))).contains(errorTexts().first()));
        // The source group is unchanged in its file, on the screen and in memory.
        EXPECT_EQ(groupNames(c.source), before);
        EXPECT_EQ(listCaptions(), before);
        EXPECT_EQ(form().Peoples().Count(), before.size());

        // Closing the form, removing the folder and the error log, and rewriting the files gives
        // the next case the same starting state.
        closeForm();
        QDir(folder_.path()).rmdir(c.blocked + QStringLiteral(".pdb"));
        QFile::remove(folder_.file(QStringLiteral("Error.log")));
        writeFiles();
    }
}

} // namespace
