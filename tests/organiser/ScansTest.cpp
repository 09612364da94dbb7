// The record statistics, the cleaning scans with their found-records windows, and what every
// scan makes of the tree file.
#include "tests/organiser/SearchFixture.h"

#include "organiser/windows/TForm8.h"
#include "records/FileFaults.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

#include <cerrno>
#include <limits>
#include <sys/stat.h>

using namespace testing_support;
using organiser::search::TError_records_form;
using platform::DialogButton;

namespace {

// The last text of the progress window's label as each progress window goes away.
class ProgressLabels : public QObject {
public:
    // Installs the filter on the whole application, so Hide events of every object, including each
    // progress window made later, pass through eventFilter while this object lives.
    ProgressLabels() { qApp->installEventFilter(this); }
    // Removes the filter again, so the application stops calling it once this stack object ends.
    ~ProgressLabels() override { qApp->removeEventFilter(this); }
    // One entry per hidden progress window, in the order they were hidden.
    QStringList texts;

protected:
    // The label is read when a TForm8 is hidden, so the text kept is the last one that window
    // showed; other hidden objects are ignored.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide)
            if (auto* form = qobject_cast<organiser::TForm8*>(watched))
                texts << form->Label1()->text();
        // Returning false lets every event go on to its target, so watching changes nothing the
        // windows do.
        return false;
    }
};

// Fixture for the scan tests: builds counter and attachment records, reads the statistics box, and
// finds the newest found-records window and its buttons.
class Scans : public SearchTest {
protected:
    // A counter record whose Birthday field holds the target moment as a TDateTime; the
    // past-counter scan judges the record by this value.
    static records::TPeopleRecord counter(const QString& nameid, const QString& number,
                                          const QDateTime& target) {
        records::TPeopleRecord rec = record(nameid, number, records::rkCounter);
        rec.Birthday = records::toTDateTime(target);
        return rec;
    }
    // A plain record whose comment carries a text such as "FILE:gone.jpg", which the
    // missing-attachment scan checks.
    static records::TPeopleRecord attached(const QString& nameid, const QString& number,
                                           const QString& comment) {
        records::TPeopleRecord rec = record(nameid, number);
        records::setCommentText(rec, comment);
        return rec;
    }
    // The statistics message as the box shows it, and the text it was made from.
    QString statistics() {
        // Clearing first makes the last prompt the one N37Click raised, not one left from an
        // earlier step.
        dialogs_.clearPrompts();
        form().N37Click();
        EXPECT_FALSE(dialogs_.prompts().isEmpty());
        // With no box the test has already failed above; an empty string avoids reading the last
        // entry of an empty prompt list.
        return dialogs_.prompts().isEmpty() ? QString() : dialogs_.lastPrompt().text;
    }
    TError_records_form* lastWindow() {
        const auto windows = foundWindows();
        // The newest window is last, so after several scans this returns the one the latest
        // command opened.
        return windows.isEmpty() ? nullptr : windows.last();
    }
    static QPushButton* button(TError_records_form& window, const char* name) {
        // Looks the button up by object name; gives null when the window has no child of that
        // name.
        return window.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // Two records sharing a number, a counter due today at midnight, one due tomorrow.
    void writeCounters() {
        // With the rows expected below, counters due at midnight today or earlier are past, while
        // noon today and midnight tomorrow are not; "Давно", built without a kind or target, is
        // never found.
        const QDate today(2026, 6, 15);
        writeGroup(QStringLiteral("Старое"),
                   {counter(QStringLiteral("Бета"), QStringLiteral("41"), QDateTime(today, QTime(0, 0))),
                    counter(QStringLiteral("Альфа"), QStringLiteral("41"),
                            QDateTime(today.addDays(-3), QTime(8, 0))),
                    counter(QStringLiteral("Завтра"), QStringLiteral("42"),
                            QDateTime(today.addDays(1), QTime(0, 0))),
                    counter(QStringLiteral("Полдень"), QStringLiteral("43"), QDateTime(today, QTime(12, 0))),
                    record(QStringLiteral("Давно"), QStringLiteral("44"))});
        // A second group, so rows of two groups can be checked in group order; its 1890 target is
        // long past.
        writeGroup(QStringLiteral("Работа"), {counter(QStringLiteral("Отчёт"), QStringLiteral("45"),
                                                      QDateTime(QDate(1890, 1, 1), QTime(6, 0)))});
    }
};

// The separator line of fifty-one underscores, used three times in the message.
const QString kRule = QString(51, u'_');

// The message as the statistics make it, LF CR and all.
QString expectedStatistics(const QStringList& n, const QString& kb) {
    // Line ends are LF then CR, in that order; StatisticsMessage returns them so, and shown()
    // turns each pair into a single LF as the box displays it.
    const QString e = QStringLiteral("\n\r");
    return QStringLiteral("Подсчитанные данные о записях") + e + kRule + e + e +
           QStringLiteral("Колличество групп:             \t\t\t") + n[0] + e +
           QStringLiteral("Общее колличество записей:     \t\t") + n[1] + e + e + kRule + e + e +
           QStringLiteral("Общее колличество человек:         \t\t") + n[2] + e +
           QStringLiteral("Общее колличество текстовых:       \t\t") + n[3] + e +
           QStringLiteral("Общее колличество компаний:        \t\t") + n[4] + e +
           QStringLiteral("Общее колличество картинок:        \t\t") + n[5] + e +
           QStringLiteral("Общее колличество событий:         \t\t") + n[6] + e +
           QStringLiteral("Общее колличество подсчитываемых:  \t") + n[7] + e + e + kRule + e + e +
           QStringLiteral("Занимаемое место на диске:     \t\t\t") + kb + QStringLiteral(" Кб");
}

// Takes the message by value, so the replace works on a copy and the caller's expected text keeps
// its LF CR pairs.
QString shown(QString message) {
    return message.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
}

} // namespace

TEST_F(Scans, StatisticsByteForByte) {
    // Seven records of six kinds, kind 2 twice, all written to "Старое".
    QList<records::TPeopleRecord> kinds;
    for (int kind : {1, 2, 2, 3, 4, 5, 9})
        kinds << record(QStringLiteral("Вид %1").arg(kind), QString::number(50 + kind),
                        records::TRecordKind(kind));
    writeGroup(QStringLiteral("Старое"), kinds);
    start();
    // The first line, "Книга", is not counted; "Архив" is, as a group without a file.
    const QString expected =
        expectedStatistics({"4", "11", "4", "1", "2", "1", "1", "1"}, QStringLiteral("44,24"));
    const QString got = statistics();
    // On a mismatch both texts are printed, since the difference often lies only in tabs or
    // spaces.
    EXPECT_EQ(got, shown(expected)) << got.toStdString() << "\n---\n" << shown(expected).toStdString();
    // The same counting without the form: group names read as the statistics read the tree,
    // counted, then formatted; this raw message still has its LF CR pairs.
    organiser::search::RecordStatistics counted = organiser::search::CountRecords(
        organiser::search::ReadGroupNames(organiser::search::TreeLines::Statistics).names);
    EXPECT_EQ(organiser::search::StatisticsMessage(counted), expected);
    // The progress window is gone.
    EXPECT_TRUE(form().findChildren<organiser::TForm8*>().isEmpty() ||
                !form().findChildren<organiser::TForm8*>().first()->isVisible());

    // The bin's exact line is left out; the tree of one line counts nothing.
    writeTree(QStringLiteral("Книга\r\n\tДрузья\r\nКорзина\r\n"));
    // The bin group gets a record, yet the counts below stay at one group and three records, so
    // the bin's file is not counted.
    writeGroup(QStringLiteral("Корзина"), {record(QStringLiteral("Удалённый"), QStringLiteral("60"))});
    EXPECT_EQ(statistics(),
              shown(expectedStatistics({"1", "3", "3", "0", "0", "0", "0", "0"}, QStringLiteral("12,06"))));
    // Only the first line, which is never counted, is left, so every field is zero.
    writeTree(QStringLiteral("Книга\r\n"));
    EXPECT_EQ(statistics(),
              shown(expectedStatistics({"0", "0", "0", "0", "0", "0", "0", "0"}, QStringLiteral("0,00"))));
    // Missing or empty tree file: zeros, no error.
    QFile::remove(folder_.options() + QStringLiteral("directory.opt"));
    // The same zeros with no tree file at all.
    EXPECT_EQ(statistics(),
              shown(expectedStatistics({"0", "0", "0", "0", "0", "0", "0", "0"}, QStringLiteral("0,00"))));
    // Neither the one-line tree nor the missing file raises an error box.
    EXPECT_TRUE(errorTexts().isEmpty());
}

TEST_F(Scans, StatisticsCountBytesBeyondThirtyTwoBits) {
    organiser::search::RecordStatistics many;
    many.groups = 3;
    many.records = 600001;
    // 600001 × 4118 = 2470804118 bytes, more than a signed 32-bit integer holds; divided by 1024
    // that is 2412894.646…, shown rounded as "2412894,65".
    many.bytes = qint64(600001) * 4118;
    // Only the first kind is set, so only the first of the six kind fields reads 600001 and the
    // rest are zero.
    many.kinds[0] = 600001;
    EXPECT_EQ(
        organiser::search::StatisticsMessage(many),
        expectedStatistics({"3", "600001", "600001", "0", "0", "0", "0", "0"}, QStringLiteral("2412894,65")));
}

TEST_F(Scans, MissingAttachments) {
    // An existing file for the relative and the full-path references to point at.
    folder_.write(QStringLiteral("photo.jpg"), "x");
    // A directory, so that a reference naming a folder rather than a file can be checked.
    QDir(folder_.path()).mkpath(QStringLiteral("album"));
    writeGroup(QStringLiteral("Старое"),
               {attached(QStringLiteral("Пусто"), QStringLiteral("31"), QStringLiteral("FILE:")),
                attached(QStringLiteral("Нет файла"), QStringLiteral("32"), QStringLiteral("FILE:gone.jpg")),
                attached(QStringLiteral("Есть"), QStringLiteral("33"), QStringLiteral("FILE:photo.jpg")),
                attached(QStringLiteral("Полный путь"), QStringLiteral("34"),
                         QStringLiteral("FILE:") + folder_.file("photo.jpg")),
                attached(QStringLiteral("Папка"), QStringLiteral("35"), QStringLiteral("FILE:album")),
                attached(QStringLiteral("Заметка"), QStringLiteral("36"), QStringLiteral("file:gone.jpg")),
                attached(QStringLiteral("Ахтунг"), QStringLiteral("37"),
                         QStringLiteral("FILE:") + folder_.file("gone/x.jpg"))});
    writeGroup(QStringLiteral("Корзина"), {attached(QStringLiteral("В корзине"), QStringLiteral("38"),
                                                    QStringLiteral("FILE:gone.jpg"))});
    start();
    // The tree is rewritten after start, listing "Старое" and the bin only.
    writeTree(QStringLiteral("Книга\r\n\tСтарое\r\nКорзина\r\n"));
    form().N64Click();
    TError_records_form* window = lastWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Найденные записи"));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    // Found are the missing file, the file under a missing folder, and the folder; the empty
    // reference, both existing files, the lowercase prefix and the bin's record are not. Rows come
    // in name order.
    EXPECT_EQ(rows(*window->ListView1()),
              (QStringList{"Ахтунг|Старое|37", "Нет файла|Старое|32", "Папка|Старое|35"}));
    // No row is selected yet, so both show and delete are off.
    EXPECT_FALSE(button(*window, "Button4")->isEnabled());
    EXPECT_FALSE(button(*window, "Button1")->isEnabled());
    EXPECT_TRUE(form().findChildren<organiser::TForm8*>().isEmpty() ||
                !form().findChildren<organiser::TForm8*>().first()->isVisible());
}

TEST_F(Scans, PastCountersShowAndDelete) {
    writeCounters();
    start();
    // Confirmation is set off; the window's delete still asks, as checked below.
    form().setConfirmOn(false);
    ProgressLabels labels;
    // The scan opens a found-records window, then the statistics run; each command shows a
    // progress window whose last label the filter keeps.
    form().N95Click();
    form().N37Click();
    // The scan's label counts its three past counters; the statistics label, with a colon, counts
    // all records.
    EXPECT_EQ(labels.texts, (QStringList{"Записей 3", "Записей: 9"}));
    TError_records_form* window = lastWindow();
    ASSERT_NE(window, nullptr);
    QTreeWidget& list = *window->ListView1();
    // Rows go by group, then by name, so "Альфа" precedes "Бета" though "Бета" comes first in the
    // file.
    EXPECT_EQ(rows(list), (QStringList{"Отчёт|Работа|45", "Альфа|Старое|41", "Бета|Старое|41"}));

    // "Показать" of the second record with number 41 selects that one.
    selectRow(list, 2);
    // A selected row enables both buttons.
    EXPECT_TRUE(button(*window, "Button4")->isEnabled());
    EXPECT_TRUE(button(*window, "Button1")->isEnabled());
    // Shows the selected record in the main window: its group becomes current and that very record
    // is selected, not the other one numbered 41.
    button(*window, "Button4")->click();
    EXPECT_EQ(form().CurrentGroup(), QStringLiteral("Старое"));
    records::TPeopleRecord rec;
    ASSERT_TRUE(form().Peoples().Get(form().SelectedRow(), rec));
    EXPECT_EQ(records::shortText(rec.nameid), QStringLiteral("Бета"));
    // Showing a record leaves the found window open.
    EXPECT_TRUE(window->isVisible());

    // "Удалить" of "Альфа" deletes "Альфа", asked with Yes and No whatever the setting.
    selectRow(list, 1);
    // The queued answer is taken by the next prompt.
    dialogs_.nextAnswer(DialogButton::Yes);
    button(*window, "Button1")->click();
    EXPECT_EQ(dialogs_.lastPrompt().text,
              QStringLiteral("Вы действительно хотите удалить\n\rтекущую запись?"));
    // Asked with Yes and No even though confirmation was set off.
    EXPECT_EQ(dialogs_.lastPrompt().buttons, (QList<DialogButton>{DialogButton::Yes, DialogButton::No}));
    // The group file now lacks "Альфа"; the remaining names come back sorted.
    EXPECT_EQ(groupNames(QStringLiteral("Старое")), (QStringList{"Бета", "Давно", "Завтра", "Полдень"}));
    EXPECT_EQ(rows(list), (QStringList{"Отчёт|Работа|45", "Бета|Старое|41"}));
    // After a deletion the selection moves to the first row.
    EXPECT_EQ(list.selectedItems().value(0), list.topLevelItem(0));
    // The open group was reloaded, so the next switch keeps the deletion.
    clickNode(QStringLiteral("Друзья"));
    // Leaving the group after its reload keeps the deletion: four names, not five.
    EXPECT_EQ(groupNames(QStringLiteral("Старое")).size(), 4);

    // No keeps everything; the last rows go and leave the window open and empty.
    selectRow(list, 0);
    dialogs_.nextAnswer(DialogButton::No);
    button(*window, "Button1")->click();
    // No leaves both rows and the file as they were.
    EXPECT_EQ(list.topLevelItemCount(), 2);
    // Each pass deletes the row now at the top, removing "Отчёт" and then "Бета".
    for (int n = 0; n < 2; ++n) {
        selectRow(list, 0);
        dialogs_.nextAnswer(DialogButton::Yes);
        button(*window, "Button1")->click();
    }
    EXPECT_EQ(list.topLevelItemCount(), 0);
    // The empty window stays open, with both buttons off since no row is left to select.
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(button(*window, "Button4")->isEnabled());
    EXPECT_FALSE(button(*window, "Button1")->isEnabled());
    EXPECT_EQ(groupNames(QStringLiteral("Старое")), (QStringList{"Давно", "Завтра", "Полдень"}));
    // "Работа" held only "Отчёт", so it is now empty.
    EXPECT_TRUE(groupNames(QStringLiteral("Работа")).isEmpty());
}

TEST_F(Scans, TwoWindowsApartAndRowsWhoseRecordOrGroupIsGone) {
    writeCounters();
    start();
    form().setConfirmOn(false);
    // Two scans give two windows, each with its own row list.
    form().N95Click();
    form().N95Click();
    const auto windows = foundWindows();
    ASSERT_EQ(windows.size(), 2);
    QTreeWidget& first = *windows[0]->ListView1();
    QTreeWidget& second = *windows[1]->ListView1();
    selectRow(first, 0);
    // Makes sure the first row is "Отчёт" before deleting it.
    ASSERT_EQ(first.topLevelItem(0)->text(0), QStringLiteral("Отчёт"));
    dialogs_.nextAnswer(DialogButton::Yes);
    button(*windows[0], "Button1")->click();
    EXPECT_EQ(first.topLevelItemCount(), 2);
    // Deleting in one window leaves the other window's rows as they were.
    EXPECT_EQ(second.topLevelItemCount(), 3);

    // The other window's row of the deleted record: nothing is written, the row goes.
    const QByteArray before = folder_.read(QStringLiteral("Работа.pdb"));
    // This row still names "Отчёт", which the first window already deleted.
    selectRow(second, 0);
    dialogs_.nextAnswer(DialogButton::Yes);
    button(*windows[1], "Button1")->click();
    EXPECT_EQ(dialogs_.lastPrompt().text, QStringLiteral("Запись не найдена!"));
    // The group file is byte for byte the same: nothing is written for a record that is gone.
    EXPECT_EQ(folder_.read(QStringLiteral("Работа.pdb")), before);
    // Only the stale row goes; the other two stay.
    EXPECT_EQ(rows(second), (QStringList{"Альфа|Старое|41", "Бета|Старое|41"}));

    // "Показать" after the group left the tree selects nothing.
    tree().setCurrentItem(node(QStringLiteral("Старое")));
    // Answers the prompt of N30Click, which here takes the selected "Старое" node out of the tree.
    dialogs_.nextAnswer(DialogButton::Ok);
    form().N30Click();
    ASSERT_EQ(node(QStringLiteral("Старое")), nullptr);
    clickNode(QStringLiteral("Друзья"));
    // A known selection in "Друзья", so a show that finds nothing can be seen to change neither
    // group nor row.
    form().SelectRow(1);
    selectRow(second, 1);
    dialogs_.clearPrompts();
    button(*windows[1], "Button4")->click();
    EXPECT_EQ(form().CurrentGroup(), QStringLiteral("Друзья"));
    EXPECT_EQ(form().SelectedRow(), 1);
    // The only box is the not-found message.
    EXPECT_EQ(messages(), QStringList{"Запись не найдена!"});

    // Closing frees the window.
    QPointer<TError_records_form> closed = windows[0];
    // The window deletes itself later; flushing deferred deletes makes that happen now, and the
    // guarded pointer turns null once the object is gone.
    button(*windows[0], "Button3")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
}

TEST_F(Scans, NothingFoundAndTheTreeFile) {
    start();
    form().N95Click();
    // With no past counters the scan says so and opens no window.
    EXPECT_EQ(messages(), QStringList{"Таких записей не найдено!"});
    EXPECT_TRUE(foundWindows().isEmpty());

    // A tree file with the bin line, through all four commands: the bin is left out.
    writeTree(QStringLiteral("Книга\r\n\tДрузья\r\nКорзина\r\n"));
    // One bin record fits the attachment scan and the phone lookup, the other the past-counter
    // scan, so each command would find something if the bin were read.
    auto gone = attached(QStringLiteral("Потерян"), QStringLiteral("70"), QStringLiteral("FILE:gone.jpg"));
    records::setShortText(gone.House_Telephon, QStringLiteral("123-45-67"));
    auto due =
        counter(QStringLiteral("Просрочен"), QStringLiteral("71"), QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    writeGroup(QStringLiteral("Корзина"), {gone, due});
    dialogs_.clearPrompts();
    form().N64Click();
    form().N95Click();
    EXPECT_EQ(messages(), (QStringList{"Таких записей не найдено!", "Таких записей не найдено!"}));
    // Three records are counted, as many as without the bin's record.
    EXPECT_TRUE(statistics().contains(QStringLiteral("записей:     \t\t3\n")));
    form().N108Click();
    auto* phone = form().findChild<organiser::search::TForm14*>(QStringLiteral("Form14"));
    ASSERT_NE(phone, nullptr);
    phone->Edit1()->setText(QStringLiteral("1234567"));
    phone->Button1Click();
    // The phone lookup finds none of the bin's records either.
    EXPECT_EQ(phone->ListView1()->topLevelItemCount(), 0);

    // A tree file that exists but cannot be read: the error box with the handler's name.
    QFile::remove(folder_.options() + QStringLiteral("directory.opt"));
    // A directory under the tree file's name exists but cannot be read as a file.
    QDir(folder_.options()).mkdir(QStringLiteral("directory.opt"));
    dialogs_.clearPrompts();
    form().N37Click();
    form().N64Click();
    phone->Button1Click();
    // One error box per command, each logged under its handler's name.
    EXPECT_EQ(errorTexts().size(), 3);
    const QByteArray log = folder_.read(QStringLiteral("Error.log"));
    EXPECT_TRUE(log.contains("N37Click") && log.contains("N64Click") && log.contains("Button1Click"))
        << log.constData();
    // No failing command opens a found window.
    EXPECT_TRUE(foundWindows().isEmpty());
}

// Counters a moment either side of now and counters with dates that no date text shows: only a
// target before now within the years 1..9999 is past.
TEST_F(Scans, PastCountersAroundNowAndWithDamagedDates) {
    // A fixed "now" handed to the scan, so results do not depend on the clock.
    const QDateTime now(QDate(2026, 6, 15), QTime(12, 0));
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        double target;
        bool past;
    };
    // Beyond the ordinary moments, the last seven are raw doubles before year 1 or after 9999, not
    // a number, infinite or huge, and none of them is past.
    const Case cases[] = {
        {"миг назад", records::toTDateTime(now.addMSecs(-1)), true},
        {"сейчас", records::toTDateTime(now), false},
        {"миг спустя", records::toTDateTime(now.addMSecs(1)), false},
        {"полночь", records::toTDateTime(QDateTime(now.date(), QTime(0, 0))), true},
        {"завтра", records::toTDateTime(QDateTime(now.date().addDays(1), QTime(0, 0))), false},
        {"1890 утро", records::toTDateTime(QDateTime(QDate(1890, 1, 1), QTime(6, 0))), true},
        {"первый день", -693593.0, true},      // 01.01.0001
        {"последний день", 2958465.99, false}, // 31.12.9999
        {"до первого года", -693594.0, false},
        {"после последнего", 2958466.0, false},
        {"не число", std::numeric_limits<double>::quiet_NaN(), false},
        {"бесконечность", inf, false},
        {"минус бесконечность", -inf, false},
        {"огромное", 1e300, false},
        {"минус огромное", -1e300, false},
    };
    QList<records::TPeopleRecord> recs;
    QStringList expected;
    for (const Case& c : cases) {
        // Made with a valid target, then the raw double is written over it, since a QDateTime
        // cannot hold NaN or infinity; the number is the list position, so each is unique.
        recs << counter(QString::fromUtf8(c.name), QString::number(recs.size()), now);
        recs.last().Birthday = c.target;
        if (c.past)
            expected << QString::fromUtf8(c.name);
    }
    // A person with a long-past date: only counters are judged, so it must not appear.
    auto person = record(QStringLiteral("человек"), QStringLiteral("99"));
    person.Birthday = records::toTDateTime(QDate(1970, 1, 1));
    recs << person;
    // Written raw so the damaged dates reach the file unchanged.
    writeRaw(QStringLiteral("Старое"), recs);

    QStringList found;
    for (const auto& row : organiser::search::ScanForCleaning(
             {QStringLiteral("Старое")}, organiser::search::CleaningTest::PastCounter, now))
        found << row.name;
    // Both lists are sorted because the scan returns rows in collation order, which need not match
    // this sort.
    found.sort();
    expected.sort();
    EXPECT_EQ(found, expected);
}

// A group's rows come in name order whatever order its file has, equal names in file order.
TEST_F(Scans, RowsOfAGroupComeInNameOrder) {
    const QDateTime past(QDate(2020, 1, 1), QTime(0, 0));
    // Numbers follow file order from 1, so each expected row shows where its record stood in the
    // file.
    const auto counters = [&past](const QStringList& names) {
        QList<records::TPeopleRecord> recs;
        for (const QString& name : names)
            recs << counter(name, QString::number(recs.size() + 1), past);
        return recs;
    };
    // In order only by the collation: Ё with Е, the hyphen weighed only on ties.
    writeRaw(QStringLiteral("Г1"),
             counters({"Ёлкин", "Жуков", "Петров Пётр", "Петрова Анна", "Петров-Водкин"}));
    // "Алла" is last in the file but comes first among the rows.
    writeRaw(QStringLiteral("Г2"), counters({"Анна", "Борис", "Вера", "Алла"}));
    // The three spellings of "Анна" compare equal and keep file order 1, 2, 4; "Алла" comes before
    // them all.
    writeRaw(QStringLiteral("Г3"), counters({"Анна", "АННА", "Алла", "анна"}));
    QStringList found;
    for (const auto& row : organiser::search::ScanForCleaning(
             {QStringLiteral("Г1"), QStringLiteral("Г2"), QStringLiteral("Г3")},
             organiser::search::CleaningTest::PastCounter, QDateTime(QDate(2026, 6, 15), QTime(12, 0))))
        found << row.group + u'|' + row.name + u'|' + row.number;
    // Groups keep the order they were given, each sorted on its own.
    EXPECT_EQ(found, (QStringList{"Г1|Ёлкин|1", "Г1|Жуков|2", "Г1|Петров Пётр|3", "Г1|Петрова Анна|4",
                                  "Г1|Петров-Водкин|5", "Г2|Алла|4", "Г2|Анна|1", "Г2|Борис|2", "Г2|Вера|3",
                                  "Г3|Алла|3", "Г3|Анна|1", "Г3|АННА|2", "Г3|анна|4"}));
}

// A group file that cannot be opened or read is passed over as an empty group; the scans go on.
TEST_F(Scans, AGroupThatCannotBeReadIsPassedOver) {
    const QDateTime past(QDate(2020, 1, 1), QTime(0, 0));
    QList<records::TPeopleRecord> many;
    // Three hundred records, so the group file spans more than one slice.
    for (int n = 0; n < 300; ++n)
        many << counter(QStringLiteral("Много %1").arg(n), QString::number(100 + n), past);
    writeRaw(QStringLiteral("Г1"), {counter(QStringLiteral("Первый"), QStringLiteral("1"), past)});
    writeRaw(QStringLiteral("Г2"), many);
    writeRaw(QStringLiteral("Г3"), {counter(QStringLiteral("Третий"), QStringLiteral("3"), past)});
    const QStringList groups{QStringLiteral("Г1"), QStringLiteral("Г2"), QStringLiteral("Г3")};
    // The same run with the failure injected first on open, then on read.
    for (const auto op : {records::faults::Op::Open, records::faults::Op::Read}) {
        // Each open or read of "Г2.pdb" fails with EIO until the faults are cleared.
        records::faults::failOn(op, EIO, QStringLiteral("Г2.pdb"));
        QStringList found;
        for (const auto& row :
             organiser::search::ScanForCleaning(groups, organiser::search::CleaningTest::PastCounter,
                                                QDateTime(QDate(2026, 6, 15), QTime(12, 0))))
            found << row.name;
        // Counting runs under the same fault and passes over "Г2" too.
        const organiser::search::RecordStatistics counted = organiser::search::CountRecords(groups);
        // Cleared before the checks, so the next pass and the reads after the loop see the real
        // file.
        records::faults::clear();
        EXPECT_EQ(found, (QStringList{"Первый", "Третий"})) << int(op);
        EXPECT_EQ(counted.records, 2) << int(op);
        // Both remaining records are counters.
        EXPECT_EQ(counted.kinds[records::rkCounter], 2) << int(op);
    }
    // Read again, the group of more than one slice gives all its records.
    EXPECT_EQ(organiser::search::CountRecords(groups).records, 302);
    EXPECT_EQ(organiser::search::ScanForCleaning(groups, organiser::search::CleaningTest::PastCounter,
                                                 QDateTime(QDate(2026, 6, 15), QTime(12, 0)))
                  .size(),
              302u);
}

// The cleaning scans write the open group first only when it changed: an unchanged file keeps its
// inode and its modification time, a changed one is in the file before the scan reads it.
TEST_F(Scans, TheOpenGroupIsWrittenBeforeAScanOnlyWhenItChanged) {
    writeCounters();
    start();
    clickNode(QStringLiteral("Старое"));
    const QString path = folder_.file(QStringLiteral("Старое.pdb"));
    // Taken after the group is open and before any scan.
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    // Runs each scan in turn through a pointer to member function.
    for (const auto scan : {&organiser::TQK_Main_Form::N95Click, &organiser::TQK_Main_Form::N64Click}) {
        (form().*scan)();
        struct stat after {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
        // Same inode: the file was not replaced by a new one.
        EXPECT_EQ(after.st_ino, before.st_ino);
        // Same seconds and nanoseconds: the file was not written at all.
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    }
    // Closed so the window checked below is the one the next scan opens.
    for (auto* window : foundWindows())
        window->close();

    // "Альфа", due three days ago, is gone from the open group only: the scan finds it no more.
    form().Peoples().Delete(0);
    // The scan has to write the changed open group first; reading the old file would still find
    // "Альфа".
    form().N95Click();
    ASSERT_NE(lastWindow(), nullptr);
    EXPECT_EQ(rows(*lastWindow()->ListView1()), (QStringList{"Отчёт|Работа|45", "Бета|Старое|41"}));
}
