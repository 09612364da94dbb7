// The record list: opening groups saves the open one, record numbers, count texts, the search
// box, "Следующий"/"Предыдущий" and dragging a record onto another group.
#include "tests/organiser/MainFormFixture.h"

#include "organiser/main/CountTexts.h"
#include "records/ErrorLog.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>

using testing_support::waitUntil;

namespace {

class RecordList : public testing_support::MainFormTest {
protected:
    // Two sections: "Книга" with the groups "Друзья" and "Работа", "Архив" with "Старое".
    void SetUp() override {
        MainFormTest::SetUp();
        writeBinShow(true);
        writeTree(QStringLiteral("Книга\r\n\tДрузья\r\n\tРабота\r\nАрхив\r\n\tСтарое\r\n"));
        writeGroup(QStringLiteral("Друзья"), {record(QStringLiteral("Иванов"), QStringLiteral("5")),
                                              record(QStringLiteral("Петров"), QStringLiteral("6")),
                                              record(QStringLiteral("Сидоров"), QStringLiteral("7"))});
        writeGroup(QStringLiteral("Работа"), {record(QStringLiteral("Кузнецов"), QStringLiteral("8"))});
    }
    // Types text key by key (QTest's key clicks know Latin letters only).
    static void typeText(QWidget* widget, const QString& text) {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &press);
        }
    }
    QAction* toolAction(const char* name) {
        auto* button = form().findChild<QToolButton*>(QString::fromLatin1(name));
        return button ? button->defaultAction() : nullptr;
    }
};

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

    EXPECT_EQ(organiser::KindCountText({2, 0, 0, 0, 1}), QStringLiteral("Человек: 2 Событий: 1 "));
    EXPECT_EQ(organiser::KindCountText({0, 3, 1, 2, 0}),
              QStringLiteral("Текстовых: 3 Телефонов: 1 Картинок: 2 "));
    EXPECT_EQ(organiser::KindCountText({0, 0, 0, 0, 0}), QString());
}

TEST_F(RecordList, OpeningAGroupSavesTheOneThatWasOpen) {
    start();
    clickNode(QStringLiteral("Друзья"));
    EXPECT_EQ(listCaptions(), (QStringList{"Иванов", "Петров", "Сидоров"}));
    EXPECT_EQ(form().StatusPanelText(0), QStringLiteral("3 записи"));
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
    EXPECT_FALSE(toolAction("AddButton")->isEnabled());

    // Without a sender the open group is loaded again as its file now stands.
    clickNode(QStringLiteral("Работа"));
    writeGroup(QStringLiteral("Работа"), {record(QStringLiteral("Орлов"), QStringLiteral("10"))});
    form().TreeView1Click(nullptr);
    EXPECT_EQ(listCaptions(), QStringList{"Орлов"});
}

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
    EXPECT_EQ(settings().read(records::keys::RecordIncIndex), 6);
    start();
    clickNode(QStringLiteral("Старое"));
    records::TPeopleRecord rec;
    QStringList numbers;
    for (int row = 0; row < form().Peoples().Count(); ++row) {
        form().Peoples().Get(row, rec);
        numbers << records::shortText(rec.RecordIndex);
    }
    EXPECT_EQ(numbers, (QStringList{"7", "8", "12"}));
    clickNode(QStringLiteral("Друзья"));
    clickNode(QStringLiteral("Старое"));
    form().Peoples().Get(0, rec);
    EXPECT_EQ(records::shortText(rec.RecordIndex), QStringLiteral("7"));
}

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
    ASSERT_EQ(list().topLevelItemCount(), 3);
    EXPECT_EQ(list().topLevelItem(0)->text(1), QStringLiteral("[Сегодня]"));
    EXPECT_EQ(list().topLevelItem(0)->foreground(0).color(), QColor(255, 0, 0));
    EXPECT_EQ(list().topLevelItem(1)->text(1), QStringLiteral("[Произошло]"));
    EXPECT_EQ(list().topLevelItem(2)->text(1), QStringLiteral("--"));
}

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
    next->trigger();
    EXPECT_EQ(form().SelectedRow(), -1);
    clickNode(QStringLiteral("Архив"));
    form().UpdateNavButtons();
    EXPECT_FALSE(next->isEnabled());
    EXPECT_FALSE(previous->isEnabled());
}

class RecordDrag : public RecordList {
protected:
    QPoint nodeCentre(const QString& text) { return tree().visualItemRect(node(text)).center(); }
    void pressOnList() {
        QTest::mousePress(list().viewport(), Qt::RightButton, Qt::ControlModifier,
                          list().visualItemRect(list().topLevelItem(0)).center());
        QTest::mouseRelease(list().viewport(), Qt::RightButton, Qt::ControlModifier,
                            list().visualItemRect(list().topLevelItem(0)).center());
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
    target.LoadFromFile(QStringLiteral("Работа"));
    ASSERT_EQ(target.List(), (QStringList{"Кузнецов", "Петров"}));
    records::TPeopleRecord moved;
    target.Get(1, moved);
    EXPECT_EQ(records::shortText(moved.RecordIndex), QStringLiteral("6"));
    EXPECT_EQ(tree().viewport()->cursor().shape(), Qt::ArrowCursor);
}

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
    QTest::mouseClick(list().viewport(), Qt::LeftButton, {},
                      list().visualItemRect(list().topLevelItem(2)).center());
    EXPECT_FALSE(form().DragActive());
    EXPECT_EQ(form().SelectedNode(), node(QStringLiteral("Друзья")));
    EXPECT_EQ(form().Peoples().Count(), 3);

    form().SelectRow(0);
    pressOnList();
    ASSERT_TRUE(form().DragActive());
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
