// The group tree: adding, renaming and deleting sections and groups with their name checks, the
// bin node, and the two tree files across a close and a new start.
#include "tests/organiser/MainFormFixture.h"

#include "records/Folders.h"

#include <QDir>
#include <QFile>

using platform::DialogButton;
using testing_support::cp1251;
using testing_support::waitUntil;

namespace {

const QString Invalid = QStringLiteral("Не правильно введено название!");
const QString Taken = QStringLiteral("Такая группа уже существует!");

class GroupTree : public testing_support::MainFormTest {
protected:
    QString errorLog() const { return records::fromCp1251(folder_.read(QStringLiteral("Error.log"))); }
};

// The table runs through one window, so each case clears the recorded prompts and scripts the text
// the next input box returns. The menu's N4Click(false) adds a sibling of the current node, which
// is why accepted names land under Книга and not under Друзья.
TEST_F(GroupTree, NewNamesAreCheckedAsTheyAreTyped) {
    writeTree(QStringLiteral("Книга\r\n\tДрузья\r\n"));
    start();
    tree().setCurrentItem(node(QStringLiteral("Друзья")));
    struct Case {
        const char* typed;
        const char* error; // nullptr: accepted
        const char* added; // the node's text when accepted
    };
    // Names are compared without regard to case, and the bin's name counts as taken in either
    // case. A colon passes, but "?", "/", "\\", angle brackets, blanks alone, "..", and a symbol
    // outside the Cyrillic code page are refused. Blanks around a name are trimmed before it is
    // added: "  Работа  " becomes the node "Работа".
    const Case cases[] = {
        {"ДРУЗЬЯ", "Такая группа уже существует!", nullptr},
        {"Корзина", "Такая группа уже существует!", nullptr},
        {"корзина", "Такая группа уже существует!", nullptr},
        {"a/b", "Не правильно введено название!", nullptr},
        {"Что?", "Не правильно введено название!", nullptr},
        {"x\\y", "Не правильно введено название!", nullptr},
        {"<a>", "Не правильно введено название!", nullptr},
        {"   ", "Не правильно введено название!", nullptr},
        {"Улыбка ☺", "Не правильно введено название!", nullptr},
        {"..", "Не правильно введено название!", nullptr},
        {"Время: утро", nullptr, "Время: утро"},
        {"  Работа  ", nullptr, "Работа"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs_.clearPrompts();
        dialogs_.nextText(QString::fromUtf8(c.typed));
        form().N4Click(false);
        // Every case, refused or accepted, must first have shown the input box with the caption
        // and prompt checked below.
        ASSERT_FALSE(dialogs_.prompts().isEmpty());
        EXPECT_EQ(dialogs_.prompts().first().caption, QStringLiteral("Создание новой группы"));
        EXPECT_EQ(dialogs_.prompts().first().text, QStringLiteral("Введите название отличное от других"));
        if (c.error) {
            // A refused name shows exactly one error box, with the text from its table row.
            EXPECT_EQ(errorTexts(), QStringList{QString::fromUtf8(c.error)});
        } else {
            EXPECT_TRUE(errorTexts().isEmpty());
            ASSERT_NE(node(QString::fromUtf8(c.added)), nullptr);
            EXPECT_EQ(node(QString::fromUtf8(c.added))->parent(), node(QStringLiteral("Книга")));
            // The tree is saved after every change.
            EXPECT_TRUE(
                treeFile().contains(cp1251(QStringLiteral("\t") + QString::fromUtf8(c.added) + "\r\n")));
        }
    }
    // Ten table rows are refused, and each refusal adds one entry naming N4Click to Error.log. The
    // two accepted names add none.
    EXPECT_EQ(errorLog().count(QStringLiteral("Proc Name  : N4Click")), 10);
}

// A group's name is its file's name too: one longer than a file name may be (255 bytes with
// ".pdb") could never be saved.
TEST_F(GroupTree, NamesTooLongForAFileAreRefusedLikeOtherInvalidNames) {
    writeTree(QStringLiteral("Книга\r\n\tДрузья\r\n"));
    writeGroup(QStringLiteral("Друзья"), {record(QStringLiteral("Иванов"), QStringLiteral("1"))});
    start();
    clickNode(QStringLiteral("Друзья"));

    // In UTF-8 each Ж is two bytes. Here 130 of them are refused when adding, 126 (252 + 4 = 256
    // bytes) are refused when renaming, and 125 (250 + 4 = 254 bytes) are accepted.
    dialogs_.nextText(QString(130, QChar(u'Ж')));
    form().N4Click(false);
    EXPECT_EQ(errorTexts(), QStringList{Invalid});
    EXPECT_EQ(node(QString(130, QChar(u'Ж'))), nullptr);

    dialogs_.nextText(QString(126, QChar(u'Ж')));
    form().N28Click(false);
    EXPECT_EQ(errorTexts(), (QStringList{Invalid, Invalid}));
    EXPECT_NE(node(QStringLiteral("Друзья")), nullptr);

    const QString longest(125, QChar(u'Ж'));
    dialogs_.nextText(longest);
    form().N28Click(false);
    // The count stays at two, so the 125-letter rename raised no third error. The group file moved
    // to the long name.
    EXPECT_EQ(errorTexts().size(), 2);
    EXPECT_TRUE(QFile::exists(folder_.file(longest + QStringLiteral(".pdb"))));
}

TEST_F(GroupTree, SubgroupsGoBelowTheNodeAndPopupSectionsStayBeforeTheBin) {
    // The bin must be shown for the order around it to be tested.
    writeBinShow(true);
    writeTree(QStringLiteral("Книга\r\n\tДрузья\r\n"));
    start();

    tree().setCurrentItem(node(QStringLiteral("Друзья")));
    dialogs_.nextText(QStringLiteral("Школа"));
    // N2Click adds a subgroup, so Школа goes one level below the current node Друзья.
    form().N2Click(false);
    // From the main menu a top-level node gets its sibling at the end, after the bin.
    tree().setCurrentItem(node(QStringLiteral("Книга")));
    dialogs_.nextText(QStringLiteral("Поздний"));
    form().N4Click(false);
    // From the pop-up on a section the new section goes directly before the bin.
    form().PopupMenu1Popup();
    dialogs_.nextText(QStringLiteral("Архив"));
    form().N4Click(true);

    // Поздний was added before Архив, yet it ends up last. The section added from the pop-up is
    // put before Корзина, while the menu's one goes after it.
    EXPECT_EQ(treeOutline(), (QStringList{"Книга", "  Друзья", "    Школа", "Архив", "Корзина", "Поздний"}));
    EXPECT_TRUE(errorTexts().isEmpty());
}

TEST_F(GroupTree, RenameMovesTheGroupFileAndRefusesTakenNames) {
    writeBinShow(false);
    writeTree(QStringLiteral("Книга\r\n\tДрузья\r\n\tРабота\r\n"));
    writeGroup(QStringLiteral("Друзья"), {record(QStringLiteral("Иванов"), QStringLiteral("1"))});
    writeGroup(QStringLiteral("Работа"), {record(QStringLiteral("Петров"), QStringLiteral("2"))});
    // The file Сирота.pdb is on disk but has no node in the tree, so only the disk can tell that
    // the name is taken.
    folder_.write(QStringLiteral("Сирота.pdb"), QByteArray(4118, '\0'));
    start();
    clickNode(QStringLiteral("Друзья"));

    // Renaming a group to its own name is refused as taken. The input box is offered with the
    // current name filled in.
    dialogs_.nextText(QStringLiteral("Друзья"));
    form().N28Click(false);
    EXPECT_EQ(dialogs_.prompts().first().caption, QStringLiteral("Новое название группы"));
    EXPECT_EQ(dialogs_.prompts().first().value, QStringLiteral("Друзья"));
    EXPECT_EQ(errorTexts(), QStringList{Taken});

    // A file of the new name already on disk: neither file may go, so the name stays.
    dialogs_.clearPrompts();
    dialogs_.nextText(QStringLiteral("Сирота"));
    form().N28Click(false);
    EXPECT_EQ(errorTexts(), QStringList{Taken});
    EXPECT_TRUE(QFile::exists(folder_.file(QStringLiteral("Друзья.pdb"))));

    dialogs_.clearPrompts();
    dialogs_.nextText(QStringLiteral("Приятели"));
    form().N28Click(false);
    EXPECT_TRUE(errorTexts().isEmpty());
    // The node is renamed in place, keeping its parent. Its records follow it into the new file,
    // and the open group follows the new name.
    EXPECT_EQ(node(QStringLiteral("Приятели"))->parent(), node(QStringLiteral("Книга")));
    EXPECT_FALSE(QFile::exists(folder_.file(QStringLiteral("Друзья.pdb"))));
    EXPECT_EQ(groupNames(QStringLiteral("Приятели")), QStringList{"Иванов"});
    EXPECT_EQ(form().CurrentGroup(), QStringLiteral("Приятели"));
    // The tree file is rewritten with the new name in the old position, and the line order is
    // kept.
    EXPECT_EQ(treeFile(), cp1251(QStringLiteral("Книга\r\n\tПриятели\r\n\tРабота\r\n")));

    // A section has no file: it is renamed in the tree alone.
    tree().setCurrentItem(node(QStringLiteral("Книга")));
    // Each pop-up action is preceded by PopupMenu1Popup, as opening the menu would do.
    form().PopupMenu1Popup();
    dialogs_.nextText(QStringLiteral("Записная книжка"));
    form().N28Click(true);
    EXPECT_EQ(treeOutline(), (QStringList{"Записная книжка", "  Приятели", "  Работа"}));
}

TEST_F(GroupTree, DeletingASectionLeavesItsGroupFilesAndOpensTheNextNode) {
    writeBinShow(false);
    writeTree(QStringLiteral("Книга\r\n\tДрузья\r\nАрхив\r\n\tСтарое\r\n"));
    writeGroup(QStringLiteral("Старое"), {record(QStringLiteral("Сидоров"), QStringLiteral("3"))});
    writeGroup(QStringLiteral("Друзья"), {record(QStringLiteral("Иванов"), QStringLiteral("1"))});
    start();

    tree().setCurrentItem(node(QStringLiteral("Архив")));
    form().PopupMenu1Popup();
    // Cancel on the confirmation leaves the section in place. The question is still asked first.
    dialogs_.nextAnswer(DialogButton::Cancel);
    form().N30Click(true);
    EXPECT_NE(node(QStringLiteral("Архив")), nullptr);
    EXPECT_EQ(dialogs_.lastPrompt().text, QStringLiteral("Вы действительно хотите удалить текущею группу?"));

    dialogs_.nextAnswer(DialogButton::Ok);
    form().N30Click(true);
    // Deleting the section removes its child Старое from the tree and from directory.opt. The file
    // Старое.pdb stays on disk.
    EXPECT_EQ(treeOutline(), (QStringList{"Книга", "  Друзья"}));
    EXPECT_TRUE(QFile::exists(folder_.file(QStringLiteral("Старое.pdb"))));
    EXPECT_EQ(treeFile(), cp1251(QStringLiteral("Книга\r\n\tДрузья\r\n")));

    // Deleting a group deletes its file; the node selected afterwards is opened, from the pop-up
    // as from the menu.
    closeForm();
    // Друзья.pdb, written before the first start, is still on disk, so the check after this delete
    // shows that deleting a group removes its file.
    writeTree(QStringLiteral("Книга\r\n\tДрузья\r\n\tРабота\r\n"));
    writeGroup(QStringLiteral("Работа"), {record(QStringLiteral("Петров"), QStringLiteral("2"))});
    start();
    clickNode(QStringLiteral("Друзья"));
    form().PopupMenu1Popup();
    dialogs_.nextAnswer(DialogButton::Ok);
    form().N30Click(true);
    EXPECT_FALSE(QFile::exists(folder_.file(QStringLiteral("Друзья.pdb"))));
    // After Друзья goes, Работа becomes the selected node and is opened. Its record Петров fills
    // the list without any click.
    EXPECT_EQ(form().SelectedNode(), node(QStringLiteral("Работа")));
    EXPECT_EQ(form().CurrentGroup(), QStringLiteral("Работа"));
    EXPECT_EQ(listCaptions(), QStringList{"Петров"});
}

TEST_F(GroupTree, AnEmptyTreeBreaksNothing) {
    writeBinShow(false);
    // A lone section: once it is deleted, nothing is left in the tree.
    writeTree(QStringLiteral("Книга\r\n"));
    start();
    dialogs_.nextAnswer(DialogButton::Ok);
    form().N30Click(false);
    ASSERT_EQ(tree().topLevelItemCount(), 0);
    form().PopupMenu1Popup();
    // Each action below runs with no node at all. The test passes if none of them fails and the
    // counts read "Пусто".
    form().N28Click(true);
    form().N30Click(true);
    form().N26Click();
    form().TreeView1Click(&form());
    EXPECT_EQ(form().GroupCountText(), QStringLiteral("Пусто"));
    closeForm();
    // With no nodes, closing saves an empty active group, an empty tree file and an empty
    // expansion file.
    EXPECT_EQ(settings().read(records::keys::ActiveGroup), QString());
    EXPECT_EQ(treeFile(), QByteArray());
    EXPECT_EQ(folder_.read(QStringLiteral("options/treeitems.opt")), QByteArray());
}

TEST_F(GroupTree, TreeFilesAreWrittenExactlyAndComeBackAfterANewStart) {
    // Both passes use the same tree, so what differs between them comes from BinShow alone.
    for (const bool binShown : {false, true}) {
        SCOPED_TRACE(binShown);
        writeBinShow(binShown);
        writeTree(QStringLiteral("Дом\r\n\tСемья\r\n\t\tДети\r\nРабота\r\n\tКоллеги\r\n"));
        // The expansion file is removed so that the first pass starts with nothing expanded. This
        // keeps the FALSE lines below from depending on an earlier run.
        QFile::remove(folder_.options() + QStringLiteral("treeitems.opt"));
        start();
        EXPECT_EQ(form().BinShown(), binShown);
        node(QStringLiteral("Дом"))->setExpanded(true);
        node(QStringLiteral("Семья"))->setExpanded(true);
        if (binShown)
            tree().setCurrentItem(node(QStringLiteral("Корзина")));
        closeForm();

        // The bin never appears in directory.opt, even when shown. The file comes back byte for
        // byte as written.
        EXPECT_EQ(treeFile(),
                  cp1251(QStringLiteral("Дом\r\n\tСемья\r\n\t\tДети\r\nРабота\r\n\tКоллеги\r\n")));
        // Дом: its own line and one per child; Семья, visited from Дом and on its own; Дети;
        // Работа and its child; Коллеги.
        EXPECT_EQ(folder_.read(QStringLiteral("options/treeitems.opt")),
                  QByteArray("TRUE\r\nTRUE\r\nTRUE\r\nTRUE\r\nTRUE\r\nTRUE\r\nFALSE\r\n"
                             "FALSE\r\nFALSE\r\nFALSE\r\n"));
        EXPECT_EQ(settings().read(records::keys::BinShow), binShown);
        EXPECT_EQ(settings().read(records::keys::ActiveGroup),
                  binShown ? QStringLiteral("Корзина") : QStringLiteral("Дом"));

        start();
        QStringList expected{"Дом", "  Семья", "    Дети", "Работа", "  Коллеги"};
        if (binShown)
            expected << "Корзина";
        EXPECT_EQ(treeOutline(), expected);
        // Семья is polled instead of checked at once, since its expansion may be restored only
        // after start returns. Дом and Работа are then checked directly.
        EXPECT_TRUE(waitUntil([&] { return node(QStringLiteral("Семья"))->isExpanded(); }));
        EXPECT_TRUE(node(QStringLiteral("Дом"))->isExpanded());
        EXPECT_FALSE(node(QStringLiteral("Работа"))->isExpanded());
        closeForm();
    }
}

TEST_F(GroupTree, ALineTooDeepIsKeptOneLevelBelowTheLineBeforeIt) {
    writeBinShow(false);
    // Книга has a tab but nothing before it, so it stays at the top. Друзья, three tabs deep, is
    // kept one level below Книга. Работа's single tab puts it under Книга. The blank line is
    // dropped, and Архив, with no tab, is at the top.
    writeTree(QStringLiteral("\tКнига\r\n\t\t\tДрузья\r\n\tРабота\r\n\r\nАрхив\r\n"));
    start();
    EXPECT_EQ(treeOutline(), (QStringList{"Книга", "  Друзья", "  Работа", "Архив"}));
}

TEST_F(GroupTree, TheBinNodeIsAddedOnceAndRemovedWherever) {
    writeTree(QStringLiteral("Книга\r\nКорзина\r\n"));
    writeBinShow(false);
    start();
    // A bin in the file is never a second bin.
    EXPECT_EQ(treeOutline(), QStringList{"Книга"});
    form().ShowRecycleBin(false);
    EXPECT_EQ(treeOutline(), QStringList{"Книга"});
    form().ShowRecycleBin(true);
    // Hiding an absent bin changes nothing, and showing it twice still gives one bin node.
    form().ShowRecycleBin(true);
    EXPECT_EQ(treeOutline(), (QStringList{"Книга", "Корзина"}));
    tree().setCurrentItem(node(QStringLiteral("Корзина")));
    form().PopupMenu1Popup();
    // On the bin the pop-up offers emptying but no renaming, deleting or subgroup.
    EXPECT_FALSE(form().findChild<QAction*>(QStringLiteral("PopupRename"))->isEnabled());
    EXPECT_FALSE(form().findChild<QAction*>(QStringLiteral("PopupDelete"))->isEnabled());
    EXPECT_FALSE(form().findChild<QAction*>(QStringLiteral("PopupAddSubgroup"))->isVisible());
    EXPECT_TRUE(form().findChild<QAction*>(QStringLiteral("PopupEmptyBin"))->isVisible());
    form().ShowRecycleBin(false);
    EXPECT_EQ(treeOutline(), QStringList{"Книга"});
}

} // namespace
