// The record list: opening groups saves the open one, record numbers, count texts, the search
// box, "Следующий"/"Предыдущий" and dragging a record onto another group.
#include "tests/organiser/MainFormFixture.h"

#include "organiser/detail/RecordDetailView.h"
#include "organiser/main/CountTexts.h"
#include "records/ErrorLog.h"
#include "records/FileFaults.h"
#include "tests/common/WriterlessFifo.h"
#include "views/RecordPages.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QToolButton>

#include <cerrno>

using testing_support::waitUntil;

namespace {

// Same tree and groups as the command tests. Друзья is written by its own method so a test can
// restore it between cases.
class RecordList : public testing_support::MainFormTest {
protected:
    // Two sections: "Книга" with the groups "Друзья" and "Работа", "Архив" with "Старое".
    void SetUp() override {
        MainFormTest::SetUp();
        writeBinShow(true);
        writeTree(QStringLiteral("Книга\r\n\tДрузья\r\n\tРабота\r\nАрхив\r\n\tСтарое\r\n"));
        writeFriends();
        writeGroup(QStringLiteral("Работа"), {record(QStringLiteral("Кузнецов"), QStringLiteral("8"))});
    }
    // Rewrites Друзья with its three records, numbered 5, 6 and 7. The refusal cases call it
    // before each run because a run may leave that file changed.
    static void writeFriends() {
        writeGroup(QStringLiteral("Друзья"), {record(QStringLiteral("Иванов"), QStringLiteral("5")),
                                              record(QStringLiteral("Петров"), QStringLiteral("6")),
                                              record(QStringLiteral("Сидоров"), QStringLiteral("7"))});
    }
    // Types text key by key (QTest's key clicks know Latin letters only).
    static void typeText(QWidget* widget, const QString& text) {
        // Each event has key code 0 and the character as its text. The line edit inserts the text,
        // so Cyrillic works without a key code.
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &press);
        }
    }
    // Returns the action behind a tool button, or null when no button has that name.
    QAction* toolAction(const char* name) {
        auto* button = form().findChild<QToolButton*>(QString::fromLatin1(name));
        return button ? button->defaultAction() : nullptr;
    }
};

// Russian plural forms. 1, 21, 101 and 121 take "запись"; 2, 4, 22 and 1002 take "записи". 5 to
// 20, 25 and 100 take "записей", and so do numbers ending in 11 to 14 such as 111 or 1011, though
// their last digit is 1 to 4. 0 reads "Пусто".
TEST(CountTexts, RussianPluralsAndKindCounts) {
    const std::pair<int, const char*> table[] = {
        {0, "Пусто"},         {1, "1 запись"},     {2, "2 записи"},       {4, "4 записи"},
        {5, "5 записей"},     {11, "11 записей"},  {12, "12 записей"},    {14, "14 записей"},
        {20, "20 записей"},   {21, "21 запись"},   {22, "22 записи"},     {25, "25 записей"},
        {100, "100 записей"}, {101, "101 запись"}, {111, "111 записей"},  {112, "112 записей"},
        {114, "114 записей"}, {121, "121 запись"}, {1002, "1002 записи"}, {1011, "1011 записей"},
    };
    for (const auto& [count, text] : table)
        EXPECT_EQ(organiser::RecordCountText(count), QString::fromUtf8(text)) << count;

    // Five counts, of which only the non-zero ones are named, each followed by a space. The two
    // calls show the order: people, text, phone, picture, events.
    EXPECT_EQ(organiser::KindCountText({2, 0, 0, 0, 1}), QStringLiteral("Человек: 2 Событий: 1 "));
    EXPECT_EQ(organiser::KindCountText({0, 3, 1, 2, 0}),
              QStringLiteral("Текстовых: 3 Телефонов: 1 Картинок: 2 "));
    // All counts zero give an empty text, not "Пусто".
    EXPECT_EQ(organiser::KindCountText({0, 0, 0, 0, 0}), QString());
}

TEST_F(RecordList, OpeningAGroupSavesTheOneThatWasOpen) {
    start();
    clickNode(QStringLiteral("Друзья"));
    EXPECT_EQ(listCaptions(), (QStringList{"Иванов", "Петров", "Сидоров"}));
    EXPECT_EQ(form().StatusPanelText(0), QStringLiteral("3 записи"));
    // Deletes Петров in memory only. The next click must write that change to the file.
    form().Peoples().Delete(1);

    clickNode(QStringLiteral("Работа"));
    EXPECT_EQ(groupNames(QStringLiteral("Друзья")), (QStringList{"Иванов", "Сидоров"}));
    EXPECT_EQ(listCaptions(), QStringList{"Кузнецов"});
    EXPECT_EQ(form().CurrentGroup(), QStringLiteral("Работа"));

    // A section shows its panel; the open group is saved and stays the open one.
    form().Peoples().Add(record(QStringLiteral("Новиков"), QStringLiteral("9")));
    clickNode(QStringLiteral("Архив"));
    EXPECT_EQ(groupNames(QStringLiteral("Работа")), (QStringList{"Кузнецов", "Новиков"}));
    EXPECT_EQ(form().CurrentGroup(), QStringLiteral("Работа"));
    EXPECT_EQ(form().StatusPanelText(0), QStringLiteral("Раздел"));
    EXPECT_TRUE(listCaptions().isEmpty());
    auto* right = form().findChild<QStackedWidget*>(QStringLiteral("RightPanel"));
    EXPECT_EQ(right->currentWidget()->objectName(), QStringLiteral("FolderPanel"));
    EXPECT_EQ(form().findChild<QLabel*>(QStringLiteral("FolderNameLabel"))->text(), QStringLiteral("Архив"));
    // A section holds no records, so the add command is disabled while its panel shows.
    EXPECT_FALSE(toolAction("AddButton")->isEnabled());

    // Without a sender the open group is loaded again as its file now stands.
    clickNode(QStringLiteral("Работа"));
    // Rewrites the file behind the open group. The handler called without a sender must load this
    // new content.
    writeGroup(QStringLiteral("Работа"), {record(QStringLiteral("Орлов"), QStringLiteral("10"))});
    form().TreeView1Click(nullptr);
    EXPECT_EQ(listCaptions(), QStringList{"Орлов"});
}

// A folder in place of the file makes the save fail. Leaving is refused with one error box, and
// the tree and list stay on Друзья with Иванов deleted in memory. The box's text also goes to
// Error.log, which is read back as CP1251.
TEST_F(RecordList, AGroupThatCannotBeSavedStaysOpenWithItsRecords) {
    start();
    clickNode(QStringLiteral("Друзья"));
    form().Peoples().Delete(0);
    // A folder where the group file should be: the save fails.
    QFile::remove(folder_.file(QStringLiteral("Друзья.pdb")));
    QDir(folder_.path()).mkdir(QStringLiteral("Друзья.pdb"));

    clickNode(QStringLiteral("Работа"));
    ASSERT_EQ(errorTexts().size(), 1);
    EXPECT_EQ(form().CurrentGroup(), QStringLiteral("Друзья"));
    EXPECT_EQ(form().SelectedNode(), node(QStringLiteral("Друзья")));
    EXPECT_EQ(form().Peoples().List(), (QStringList{"Петров", "Сидоров"}));
    EXPECT_TRUE(
        records::fromCp1251(folder_.read(QStringLiteral("Error.log"))).contains(errorTexts().first()));
}

// The save that leaving the open group needs is refused, or the group clicked cannot be read: the
// records stay open under their node and caption, the record that was selected still selected and
// shown. The tree and the caption show them so before the box says why.
TEST_F(RecordList, ARefusedSaveOrAFailedReadOnLeavingShowsTheGroupThatStaysOpen) {
    // Four failures. The first two make the save of Друзья fail, the last two make the read of
    // Работа fail, and every case must end the same way.
    const QString friends = QStringLiteral("Друзья.pdb");
    const QString work = QStringLiteral("Работа.pdb");
    const std::pair<const char*, std::function<void()>> refusals[] = {
        {"read-only file",
         [&] {
             QFile::setPermissions(folder_.file(friends), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
         }},
        {"full disk", [&] { records::faults::failOn(records::faults::Op::Write, ENOSPC, friends); }},
        {"a FIFO clicked",
         [&] {
             QFile::remove(folder_.file(work));
             ASSERT_TRUE(testing_support::makeFifo(folder_.file(work)));
         }},
        {"a read error", [&] { records::faults::failOn(records::faults::Op::Read, EIO, work); }},
    };
    // What the tree and the caption show while each box is up.
    class ShownAtTheBox : public testing_support::ScriptedDialogs {
    public:
        std::function<QString()> look;
        QStringList seen;

    protected:
        platform::DialogButton showMessageBox(QWidget* owner,
                                              const platform::MessageRequest& request) override {
            seen << look();
            return ScriptedDialogs::showMessageBox(owner, request);
        }
    };
    // Each case restores both files and starts a fresh form with its own dialogs. It then rewrites
    // row 1 through Put and selects that row before the failure is armed.
    for (const auto& [name, refuse] : refusals) {
        SCOPED_TRACE(name);
        writeFriends();
        QFile::remove(folder_.file(work));
        writeGroup(QStringLiteral("Работа"), {record(QStringLiteral("Кузнецов"), QStringLiteral("8"))});
        ShownAtTheBox dialogs;
        start();
        dialogs.look = [&] {
            return form().SelectedNode()->text(0) + QStringLiteral(" / ") +
                   form().findChild<QLabel*>(QStringLiteral("CurrentStateLabel"))->text();
        };
        clickNode(QStringLiteral("Друзья"));
        records::TPeopleRecord rec;
        ASSERT_TRUE(form().Peoples().Get(1, rec));
        records::setShortText(rec.Surname, QStringLiteral("Петров"));
        form().Peoples().Put(1, rec);
        form().SelectRow(1);
        refuse();

        clickNode(QStringLiteral("Работа"));
        // Exactly one box. While it was up, the tree already showed Друзья and the caption "group
        // : surname" of the selected row.
        EXPECT_EQ(dialogs.seen, QStringList{"Друзья / Друзья : Петров"});
        EXPECT_EQ(form().SelectedNode(), node(QStringLiteral("Друзья")));
        EXPECT_EQ(form().CurrentGroup(), QStringLiteral("Друзья"));
        EXPECT_EQ(listCaptions(), (QStringList{"Иванов", "Петров", "Сидоров"}));
        EXPECT_EQ(form().SelectedRow(), 1);
        EXPECT_EQ(form().findChild<QLabel*>(QStringLiteral("CurrentStateLabel"))->text(),
                  QStringLiteral("Друзья : Петров"));
        EXPECT_EQ(form().DetailView()->pages()->field(QStringLiteral("Surname"))->text(),
                  QStringLiteral("Петров"));
        // Status panel 2 shows the selected record's number: 6 for Петров, as writeFriends
        // numbered it.
        EXPECT_EQ(form().StatusPanelText(2), QStringLiteral("6"));
        // Faults and permissions are undone before the close, so the close's save can succeed.
        records::faults::clear();
        QFile::setPermissions(folder_.file(friends), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Nothing was lost: the close saves the change.
        closeForm();
        records::TPeoples saved;
        ASSERT_TRUE(saved.LoadFromFile(QStringLiteral("Друзья")));
        ASSERT_TRUE(saved.Get(1, rec));
        EXPECT_EQ(records::shortText(rec.Surname), QStringLiteral("Петров"));
    }
    // Each ShownAtTheBox lived only for its own iteration, so the fixture's dialogs_ is made the
    // current one again.
    platform::Dialogs::setCurrent(&dialogs_);
}

// Numbers come from a stored counter. Each call hands out the next one, a restart continues from
// it, and a process ended without its close loses none.
TEST_F(RecordList, RecordNumbersAreNeverHandedOutTwice) {
    start();
    EXPECT_EQ(form().NextRecordIndex(), QStringLiteral("1"));
    EXPECT_EQ(form().NextRecordIndex(), QStringLiteral("2"));
    restart();
    EXPECT_EQ(form().NextRecordIndex(), QStringLiteral("3"));
    // A process killed before its close has stored every number it handed out.
    killForm();
    start();
    EXPECT_EQ(form().NextRecordIndex(), QStringLiteral("4"));

    // Records without a number get the next numbers when their group is listed, and keep them.
    writeGroup(QStringLiteral("Старое"), {record(QStringLiteral("Белов")), record(QStringLiteral("Абрамов")),
                                          record(QStringLiteral("Век"), "12")});
    clickNode(QStringLiteral("Старое"));
    killForm();
    // The counter stood at 4 and listing Старое numbered its two unnumbered records 5 and 6, so 6
    // was stored. The group was never saved before the kill, so the file still lacks numbers.
    EXPECT_EQ(settings().read(records::keys::RecordIncIndex), 6);
    start();
    clickNode(QStringLiteral("Старое"));
    records::TPeopleRecord rec;
    QStringList numbers;
    for (int row = 0; row < form().Peoples().Count(); ++row) {
        form().Peoples().Get(row, rec);
        numbers << records::shortText(rec.RecordIndex);
    }
    // The second listing hands out 7 and 8. Век keeps its own 12.
    EXPECT_EQ(numbers, (QStringList{"7", "8", "12"}));
    clickNode(QStringLiteral("Друзья"));
    clickNode(QStringLiteral("Старое"));
    form().Peoples().Get(0, rec);
    // Leaving the group saved the numbers, so listing it again keeps 7 instead of taking a new
    // one.
    EXPECT_EQ(records::shortText(rec.RecordIndex), QStringLiteral("7"));
}

// With this setting false the status shows counts per kind. Counters fall in none of the five
// slots, so Работа gives two people and one event, and a group holding only a counter gives an
// empty text.
TEST_F(RecordList, CountsPerKindWhenTheTotalIsSwitchedOff) {
    settings().write(records::keys::NotShowAllCounts, false);
    writeGroup(QStringLiteral("Работа"), {record(QStringLiteral("Событие"), "1", records::rkEvent),
                                          record(QStringLiteral("Б"), "2"), record(QStringLiteral("А"), "3"),
                                          record(QStringLiteral("Счётчик"), "4", records::rkCounter)});
    writeGroup(QStringLiteral("Старое"), {record(QStringLiteral("Счётчик"), "5", records::rkCounter)});
    start();
    clickNode(QStringLiteral("Работа"));
    EXPECT_EQ(form().StatusPanelText(0), QStringLiteral("Человек: 2 Событий: 1 "));
    clickNode(QStringLiteral("Старое"));
    EXPECT_EQ(form().StatusPanelText(0), QString());
}

// Column 1 holds a counter's state, and "--" for a phone. Both counters fall on the same day: the
// later one reads "[Сегодня]" and the one a minute before noon reads "[Произошло]" against the
// fixture's clock.
TEST_F(RecordList, RowsShowTheirKindColourAndCounterState) {
    records::TPeopleRecord later = record(QStringLiteral("Позже сегодня"), "1", records::rkCounter);
    later.Birthday = records::toTDateTime(QDateTime(QDate(2026, 6, 15), QTime(18, 0)));
    later.RecordColor = 0x0000FF; // red in TColor's 0x00BBGGRR
    records::TPeopleRecord passed = record(QStringLiteral("Прошло"), "2", records::rkCounter);
    passed.Birthday = records::toTDateTime(QDateTime(QDate(2026, 6, 15), QTime(11, 59)));
    writeGroup(QStringLiteral("Работа"),
               {later, passed, record(QStringLiteral("Телефон"), "3", records::rkPhone)});
    start();
    clickNode(QStringLiteral("Работа"));
    ASSERT_EQ(rowCount(), 3);
    EXPECT_EQ(rowText(0, 1), QStringLiteral("[Сегодня]"));
    EXPECT_EQ(rowColour(0), QColor(255, 0, 0));
    EXPECT_EQ(rowText(1, 1), QStringLiteral("[Произошло]"));
    EXPECT_EQ(rowText(2, 1), QStringLiteral("--"));
}

// The search is case-insensitive and matches inside the text: "ТРО" finds Петров at row 1 and
// updates the number and the caption. Clearing the box keeps the selection, and "ов" selects the
// first holder, Иванов at row 0.
TEST_F(RecordList, TheSearchBoxSelectsTheFirstRowHoldingTheText) {
    start();
    clickNode(QStringLiteral("Друзья"));
    auto* edit = form().findChild<QLineEdit*>(QStringLiteral("Edit1"));
    typeText(edit, QStringLiteral("ТРО"));
    EXPECT_EQ(form().SelectedRow(), 1);
    EXPECT_EQ(form().StatusPanelText(2), QStringLiteral("6"));
    EXPECT_EQ(form().findChild<QLabel*>(QStringLiteral("CurrentStateLabel"))->text(),
              QStringLiteral("Друзья : Петров"));
    edit->clear();
    EXPECT_EQ(form().SelectedRow(), 1);
    typeText(edit, QStringLiteral("ов"));
    EXPECT_EQ(form().SelectedRow(), 0);
}

// From no selection, Next goes to row 0. Previous at row 0 drops the selection, after which both
// commands read enabled and Next starts again at row 0.
TEST_F(RecordList, NextAndPreviousWalkTheRows) {
    start();
    clickNode(QStringLiteral("Друзья"));
    QAction* next = toolAction("ToolButton16");
    QAction* previous = toolAction("ToolButton17");
    // They are shown while the catalogue is hidden; a hidden action always reads disabled.
    next->setVisible(true);
    previous->setVisible(true);
    // The handlers are called directly: a disabled button is never clicked.
    enum Button { Next, Previous };
    struct Step {
        Button button;
        int row;
        bool nextEnabled;
        bool previousEnabled;
    };
    const Step steps[] = {
        {Next, 0, true, false},
        {Next, 1, true, true},
        {Next, 2, false, true},
        {Previous, 1, true, true},
        {Previous, 0, true, false},
        {Previous, -1, true, true}, // nothing before the first row: the selection goes
        {Next, 0, true, false},
    };
    for (const Step& step : steps) {
        if (step.button == Next)
            form().ToolButton16Click();
        else
            form().ToolButton17Click();
        EXPECT_EQ(form().SelectedRow(), step.row);
        EXPECT_EQ(next->isEnabled(), step.nextEnabled) << step.row;
        EXPECT_EQ(previous->isEnabled(), step.previousEnabled) << step.row;
    }
    form().SelectRow(2);
    // From the last row the action also drops the selection instead of stopping there.
    next->trigger();
    EXPECT_EQ(form().SelectedRow(), -1);
    clickNode(QStringLiteral("Архив"));
    // A section has no rows, so both commands end up disabled.
    form().UpdateNavButtons();
    EXPECT_FALSE(next->isEnabled());
    EXPECT_FALSE(previous->isEnabled());
}

// A Ctrl + right click on the list starts dragging the selected record. Moves over the tree then
// choose the target, and a release over the tree drops it.
class RecordDrag : public RecordList {
protected:
    QPoint nodeCentre(const QString& text) { return tree().visualItemRect(node(text)).center(); }
    void pressOnList() {
        // The press lands on row 0, yet the first test moves Петров, row 1: the drag takes the
        // selected record, not the row under the press.
        QTest::mousePress(list().viewport(), Qt::RightButton, Qt::ControlModifier, rowCentre(0));
        QTest::mouseRelease(list().viewport(), Qt::RightButton, Qt::ControlModifier, rowCentre(0));
    }
    void moveOverTree(const QString& text) { QTest::mouseMove(tree().viewport(), nodeCentre(text)); }
};

TEST_F(RecordDrag, ARecordDroppedOnAnotherGroupMovesThere) {
    start();
    clickNode(QStringLiteral("Друзья"));
    form().SelectRow(1);
    pressOnList();
    ASSERT_TRUE(form().DragActive());
    EXPECT_EQ(tree().viewport()->cursor().shape(), Qt::ForbiddenCursor);

    // Sections and the bin take nothing and are not selected.
    moveOverTree(QStringLiteral("Архив"));
    EXPECT_EQ(form().SelectedNode(), node(QStringLiteral("Друзья")));
    EXPECT_EQ(tree().viewport()->cursor().shape(), Qt::ForbiddenCursor);
    moveOverTree(QStringLiteral("Корзина"));
    EXPECT_EQ(form().SelectedNode(), node(QStringLiteral("Друзья")));
    moveOverTree(QStringLiteral("Работа"));
    EXPECT_EQ(form().SelectedNode(), node(QStringLiteral("Работа")));
    EXPECT_EQ(tree().viewport()->cursor().shape(), Qt::DragMoveCursor);
    // The drop lands on the last group passed, wherever the button comes up over the tree.
    moveOverTree(QStringLiteral("Архив"));
    QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, nodeCentre(QStringLiteral("Архив")));

    EXPECT_FALSE(form().DragActive());
    EXPECT_EQ(form().SelectedNode(), node(QStringLiteral("Друзья")));
    EXPECT_EQ(listCaptions(), (QStringList{"Иванов", "Сидоров"}));
    EXPECT_EQ(groupNames(QStringLiteral("Друзья")), (QStringList{"Иванов", "Сидоров"}));
    records::TPeoples target;
    // Петров is appended after Кузнецов in Работа and keeps its number 6.
    ASSERT_TRUE(target.LoadFromFile(QStringLiteral("Работа")).ok);
    ASSERT_EQ(target.List(), (QStringList{"Кузнецов", "Петров"}));
    records::TPeopleRecord moved;
    target.Get(1, moved);
    EXPECT_EQ(records::shortText(moved.RecordIndex), QStringLiteral("6"));
    EXPECT_EQ(tree().viewport()->cursor().shape(), Qt::ArrowCursor);
}

// The target's save fails because a folder stands in place of its file. One error box shows, the
// drag ends, and Иванов stays in the list and in the file of Друзья.
TEST_F(RecordDrag, ADropThatCannotBeSavedKeepsTheRecordWhereItWas) {
    start();
    clickNode(QStringLiteral("Друзья"));
    form().SelectRow(0);
    QFile::remove(folder_.file(QStringLiteral("Работа.pdb")));
    QDir(folder_.path()).mkdir(QStringLiteral("Работа.pdb"));
    pressOnList();
    moveOverTree(QStringLiteral("Работа"));
    QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, nodeCentre(QStringLiteral("Работа")));

    EXPECT_EQ(errorTexts().size(), 1);
    EXPECT_FALSE(form().DragActive());
    EXPECT_EQ(form().SelectedNode(), node(QStringLiteral("Друзья")));
    EXPECT_EQ(form().Peoples().List(), (QStringList{"Иванов", "Петров", "Сидоров"}));
    EXPECT_EQ(groupNames(QStringLiteral("Друзья")), (QStringList{"Иванов", "Петров", "Сидоров"}));
}

TEST_F(RecordDrag, ReleasingOverTheListOrLosingTheFocusCancels) {
    start();
    clickNode(QStringLiteral("Друзья"));
    form().SelectRow(0);
    pressOnList();
    moveOverTree(QStringLiteral("Работа"));
    // Releasing over the list ends the drag without a move, even after a group was passed.
    QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, rowCentre(2));
    EXPECT_FALSE(form().DragActive());
    EXPECT_EQ(form().SelectedNode(), node(QStringLiteral("Друзья")));
    EXPECT_EQ(form().Peoples().Count(), 3);

    form().SelectRow(0);
    pressOnList();
    ASSERT_TRUE(form().DragActive());
    // Losing the application's focus cancels a running drag and puts the list's cursor back.
    form().ApplicationEvents1Deactivate();
    EXPECT_FALSE(form().DragActive());
    EXPECT_EQ(list().viewport()->cursor().shape(), Qt::ArrowCursor);
    // Nothing is dragged without a selected record.
    form().ListView1MouseUp();
    form().SelectRow(-1);
    pressOnList();
    EXPECT_FALSE(form().DragActive());
    EXPECT_EQ(groupNames(QStringLiteral("Работа")), QStringList{"Кузнецов"});
}

} // namespace

namespace {

// Adds file-time checks for whether opening and leaving groups write their files, plus helpers for
// long lists and phone hints.
class OpeningGroups : public RecordList {
protected:
    QDateTime modified(const QString& group) const {
        // Compared in UTC, the same zone as Aged.
        return QFileInfo(folder_.file(group + QStringLiteral(".pdb"))).lastModified().toUTC();
    }
    // Dates the group file back, so that any write of it shows.
    void ageFile(const QString& group) {
        QFile file(folder_.file(group + QStringLiteral(".pdb")));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The file is held open ReadWrite because QFileDevice::setFileTime works only on an open
        // file.
        ASSERT_TRUE(file.setFileTime(Aged, QFileDevice::FileModificationTime));
    }
    // A phone record whose name holds the number. The status hint shows that number.
    static records::TPeopleRecord phone(const QString& title, const QString& number) {
        records::TPeopleRecord rec = record(title, number, records::rkPhone);
        records::setShortText(rec.name, number);
        return rec;
    }
    // The zero-padded index makes text order match creation order, from "Старый 000" to "Старый
    // 149" for 150 records, numbered from 100 up.
    static QList<records::TPeopleRecord> many(const QString& prefix, int count) {
        QList<records::TPeopleRecord> recs;
        for (int n = 0; n < count; ++n)
            recs << record(prefix + QStringLiteral(" %1").arg(n, 3, 10, QLatin1Char('0')),
                           QString::number(100 + n));
        return recs;
    }
    void moveOverList(const QPoint& pos) { QTest::mouseMove(list().viewport(), pos); }

    // An old fixed UTC time. Any write of an aged file moves its time away from it.
    const QDateTime Aged{QDate(2020, 1, 1), QTime(0, 0), Qt::UTC};
};

// Opening and leaving unchanged groups, by click or by arrow key, leaves both files at the aged
// time. Старое, which has no file, does not get one.
TEST_F(OpeningGroups, AGroupThatDidNotChangeIsNotWrittenAgain) {
    start();
    ageFile(QStringLiteral("Друзья"));
    ageFile(QStringLiteral("Работа"));
    clickNode(QStringLiteral("Друзья"));
    clickNode(QStringLiteral("Работа"));
    clickNode(QStringLiteral("Архив"));
    // Walking the tree with the keys opens each group as a click does.
    clickNode(QStringLiteral("Друзья"));
    QTest::keyClick(&tree(), Qt::Key_Down);
    EXPECT_EQ(form().CurrentGroup(), QStringLiteral("Работа"));
    closeForm();
    EXPECT_EQ(modified(QStringLiteral("Друзья")), Aged);
    EXPECT_EQ(modified(QStringLiteral("Работа")), Aged);
    EXPECT_FALSE(QFile::exists(folder_.file(QStringLiteral("Старое.pdb"))));
}

// A colour change and an added record both count as changes: the first reaches the file when the
// group is left, the second when the form closes.
TEST_F(OpeningGroups, AChangedGroupIsWrittenWhenLeftOrClosed) {
    start();
    ageFile(QStringLiteral("Друзья"));
    ageFile(QStringLiteral("Работа"));
    clickNode(QStringLiteral("Друзья"));
    records::TPeopleRecord rec;
    ASSERT_TRUE(form().Peoples().Get(0, rec));
    rec.RecordColor = 0x0000FF;
    form().Peoples().Put(0, rec);
    clickNode(QStringLiteral("Работа"));
    EXPECT_NE(modified(QStringLiteral("Друзья")), Aged);
    records::TPeoples saved;
    ASSERT_TRUE(saved.LoadFromFile(QStringLiteral("Друзья")).ok);
    ASSERT_TRUE(saved.Get(0, rec));
    EXPECT_EQ(rec.RecordColor, 0x0000FF);

    form().Peoples().Add(record(QStringLiteral("Новиков"), QStringLiteral("9")));
    closeForm();
    EXPECT_EQ(groupNames(QStringLiteral("Работа")), (QStringList{"Кузнецов", "Новиков"}));

    // A record numbered when its group is listed is a change too: its number must reach the file.
    writeGroup(QStringLiteral("Работа"), {record(QStringLiteral("Без номера"))});
    start();
    clickNode(QStringLiteral("Работа"));
    // Leaving Работа saves the number it was given while being listed.
    clickNode(QStringLiteral("Друзья"));
    records::TPeoples numbered;
    ASSERT_TRUE(numbered.LoadFromFile(QStringLiteral("Работа")).ok);
    ASSERT_TRUE(numbered.Get(0, rec));
    EXPECT_FALSE(records::shortText(rec.RecordIndex).isEmpty());
}

// Adding through Peoples changes the group but not the rows on screen. Only RefreshGroup lists
// again, and then the text record, whose column 1 reads "--", comes first.
TEST_F(OpeningGroups, RowsStayAsListedUntilTheGroupIsListedAgain) {
    start();
    clickNode(QStringLiteral("Друзья"));
    // As the editor's "Добавить " does while the list stands behind it.
    records::TPeopleRecord text = record(QStringLiteral("Адрес"), QStringLiteral("9"), records::rkText);
    form().Peoples().Add(text);
    EXPECT_EQ(listCaptions(), (QStringList{"Иванов", "Петров", "Сидоров"}));
    EXPECT_NE(rowText(0, 1), QStringLiteral("--"));
    form().RefreshGroup();
    EXPECT_EQ(listCaptions(), (QStringList{"Адрес", "Иванов", "Петров", "Сидоров"}));
    EXPECT_EQ(rowText(0, 1), QStringLiteral("--"));
}

// Scroll position is not carried over. After Работа's 150 rows are scrolled to the bottom, Старое
// opens with its row 0, "Старый 000", at the top.
TEST_F(OpeningGroups, AnotherGroupOpensAtItsTopRow) {
    writeGroup(QStringLiteral("Работа"), many(QStringLiteral("Работник"), 150));
    writeGroup(QStringLiteral("Старое"), many(QStringLiteral("Старый"), 150));
    start();
    clickNode(QStringLiteral("Работа"));
    list().scrollToBottom();
    ASSERT_GT(list().verticalScrollBar()->value(), 0);
    clickNode(QStringLiteral("Старое"));
    EXPECT_EQ(list().verticalScrollBar()->value(), 0);
    EXPECT_EQ(list().indexAt(QPoint(2, 2)).row(), 0);
    EXPECT_EQ(rowText(0), QStringLiteral("Старый 000"));
}

// Status panel 1 shows the hint of the row under the mouse, "Телефон: " plus the number. Below the
// last row it is empty.
TEST_F(OpeningGroups, TheHintFollowsTheRowUnderTheMouse) {
    writeGroup(QStringLiteral("Работа"), {phone(QStringLiteral("Аптека"), QStringLiteral("555")),
                                          phone(QStringLiteral("Такси"), QStringLiteral("777"))});
    start();
    clickNode(QStringLiteral("Работа"));
    moveOverList(rowCentre(0));
    EXPECT_EQ(form().StatusPanelText(1), QStringLiteral("Телефон: 555"));
    moveOverList(rowCentre(1));
    EXPECT_EQ(form().StatusPanelText(1), QStringLiteral("Телефон: 777"));
    // Below the last row there is none.
    moveOverList(QPoint(5, list().viewport()->height() - 3));
    EXPECT_EQ(form().StatusPanelText(1), QString());
    moveOverList(rowCentre(1));
    EXPECT_EQ(form().StatusPanelText(1), QStringLiteral("Телефон: 777"));

    // A button's hint in between, then the same row again.
    QStatusTipEvent tip(QStringLiteral("Добавление записи (Ctrl + Z)"));
    QApplication::sendEvent(form().findChild<QToolButton*>(QStringLiteral("AddButton")), &tip);
    EXPECT_EQ(form().StatusPanelText(1), QStringLiteral("Добавление записи (Ctrl + Z)"));
    // After a button's tip, moving within the same row brings the row's hint back, so a move that
    // stays on one row still rewrites the hint.
    moveOverList(rowCentre(1) + QPoint(4, 0));
    EXPECT_EQ(form().StatusPanelText(1), QStringLiteral("Телефон: 777"));

    // Off the list, and after another group opened, no row's hint stays.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(list().viewport(), &leave);
    EXPECT_EQ(form().StatusPanelText(1), QString());
    moveOverList(rowCentre(0));
    clickNode(QStringLiteral("Друзья"));
    EXPECT_EQ(form().StatusPanelText(1), QString());
}

// Page 3, saved with SaveActive on, is restored at start. It survives opening groups and selecting
// a person. Selecting the text record, which shows only page 5, moves it there.
TEST_F(OpeningGroups, TheDetailPageRestoredAtStartStaysUntilAnotherKindIsShown) {
    settings().write(records::keys::SaveActive, true);
    settings().write(records::keys::FocusedPage, 3);
    writeGroup(QStringLiteral("Работа"),
               {record(QStringLiteral("Заметка"), QStringLiteral("9"), records::rkText)});
    start();
    QTabWidget* pages = form().findChild<QTabWidget*>();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->currentIndex(), 3);
    clickNode(QStringLiteral("Друзья"));
    EXPECT_EQ(pages->currentIndex(), 3);
    form().SelectRow(0);
    EXPECT_EQ(pages->currentIndex(), 3);
    clickNode(QStringLiteral("Работа"));
    form().SelectRow(0);
    EXPECT_EQ(pages->currentIndex(), 5);
}

} // namespace
