// The occasion scan: which records give hits, with which texts, days, kinds and numbers, the
// counters, the countdown list, and how the scan ends.
#include "FestivueFolder.h"

#include "outside/DateTexts.h"
#include "platform/TerminationSignals.h"
#include "records/Peoples.h"
#include "tests/common/WriterlessFifo.h"
#include "viewer/RecordHit.h"

#include <QApplication>
#include <QDir>
#include <QProgressBar>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <functional>

using namespace testing_support;
using viewer::TDetect;

namespace {

class ScanTest : public FestivueFolder {};

TEST_F(ScanTest, HitsCarryTextDayKindGroupAndNumberInScanOrder) {
    const auto form = start();
    const viewer::TDetectList& hits = form->DetectList();
    const std::vector<TDetect> expected = {
        {u8("Анна Смирнова"), u8("Завтра, день рождения и Вчера была, годовщина свадьбы"), u8("Друзья"), 12,
         1, viewer::hkPerson},
        {u8("Вера Козлова"), u8("Через 3 дня, годовщина свадьбы"), u8("Друзья"), 14, 3, viewer::hkPerson},
        {u8("Глеб Орлов"), u8("3 дня назад был, день рождения"), u8("Работа"), std::nullopt, -3,
         viewer::hkPerson},
        {u8("День города"), u8("Сегодня, праздник"), u8("Праздники"), 20, 0, viewer::hkEvent},
    };
    ASSERT_EQ(hits.Count(), int(expected.size()));
    for (int n = 0; n < hits.Count(); ++n)
        EXPECT_EQ(hits.Get(n), expected[std::size_t(n)]) << n;
    EXPECT_EQ(hits.Names(),
              QStringList({u8("Анна Смирнова"), u8("Вера Козлова"), u8("Глеб Орлов"), u8("День города")}));
}

// Group files hold their records in any order; hits and counter rows come in the group's
// display-name order, letter case ignored, and names equal but for case in file order.
TEST_F(ScanTest, HitsAndCountersOfAGroupComeInDisplayNameOrderWhateverTheFileOrder) {
    writeGroup("Работа", {
                             {records::rkCounter, "Юбилей", QDate(2027, 1, 1)},
                             {records::rkPerson, "Яна Белова", QDate(1990, 6, 15), "40"},
                             {records::rkPerson, "иван Петров", QDate(1990, 6, 16), "41"},
                             {records::rkCounter, "Вклад", QDate(2026, 9, 1)},
                             {records::rkPerson, "Иван Петров", QDate(1990, 6, 17), "42"},
                             {records::rkText, "Анкета", QDate(2026, 6, 15)},
                             {records::rkEvent, "Ассамблея", QDate(2000, 6, 14), "43"},
                             {records::rkCounter, "вклад", QDate(2026, 10, 1)},
                         });
    const auto form = start();
    QStringList hits;
    for (int n = 0; n < form->DetectList().Count(); ++n) {
        const TDetect& hit = form->DetectList().Get(n);
        hits << hit.Name + QLatin1Char(' ') + hit.Group + QLatin1Char(' ') +
                    QString::number(hit.ID.value_or(0));
    }
    EXPECT_EQ(hits, QStringList({u8("Анна Смирнова Друзья 12"), u8("Вера Козлова Друзья 14"),
                                 u8("Ассамблея Работа 43"), u8("иван Петров Работа 41"),
                                 u8("Иван Петров Работа 42"), u8("Яна Белова Работа 40"),
                                 u8("День города Праздники 20")}));

    const auto* list = child<QTreeWidget>(*form, "ListView2");
    QStringList counters;
    for (int n = 0; n < list->topLevelItemCount(); ++n)
        counters << list->topLevelItem(n)->text(0);
    EXPECT_EQ(counters, QStringList({u8("Отпуск"), u8("Вклад"), u8("вклад"), u8("Юбилей"), u8("Новый год")}));
}

TEST_F(ScanTest, CountersCountGroupsRecordsSuitableRecordsAndHits) {
    const auto form = start();
    // Four lines without the bin: the section counts as a group without records; the person
    // eight days away is looked at but gives no hit.
    EXPECT_EQ(counter(*form, "FindGroup"), "4");
    EXPECT_EQ(counter(*form, "FindRecords"), "8");
    EXPECT_EQ(counter(*form, "FindOk"), "5");
    EXPECT_EQ(counter(*form, "FindFind"), "4");
    const auto* progress = child<QProgressBar>(*form, "ProgressBar1");
    EXPECT_EQ(progress->maximum(), 8);
    EXPECT_EQ(progress->value(), 8);
    EXPECT_EQ(child<QLabel>(*form, "Current")->text(), u8("Выполнено"));
    EXPECT_TRUE(child<QLabel>(*form, "StaticText6")->text().endsWith(u8(" сек.")));
    EXPECT_TRUE(child(*form, "SpeedButton1")->isEnabled());
}

// With no record in any group the progress bar stays empty rather than "busy".
TEST_F(ScanTest, NothingToScanLeavesTheProgressBarEmpty) {
    for (const QString& name : QDir(folder.path()).entryList({QStringLiteral("*.pdb")}, QDir::Files))
        QFile::remove(folder.file(name));
    const auto form = start();
    EXPECT_EQ(counter(*form, "FindRecords"), "0");
    const auto* progress = child<QProgressBar>(*form, "ProgressBar1");
    EXPECT_LT(progress->minimum(), progress->maximum());
    EXPECT_EQ(progress->value(), 0);
}

TEST_F(ScanTest, CountdownListsEveryCounterOfEveryGroupWhateverItsDate) {
    const auto form = start();
    const auto* list = child<QTreeWidget>(*form, "ListView2");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    const QDate dates[] = {QDate(2026, 1, 1), QDate(2027, 1, 1)};
    const char* names[] = {"Отпуск", "Новый год"};
    for (int n = 0; n < 2; ++n) {
        const QTreeWidgetItem* row = list->topLevelItem(n);
        EXPECT_EQ(row->text(0), u8(names[n]));
        EXPECT_EQ(row->text(1), outside::howMuchTodo(makeRecord({records::rkCounter, names[n], dates[n]})));
        EXPECT_EQ(row->data(0, viewer::TForm20::ImageIndexRole).toInt(), 4);
    }
    EXPECT_FALSE(list->topLevelItem(0)->text(1).isEmpty());
}

TEST_F(ScanTest, SearchAgainEmptiesBothListsFirst) {
    const auto form = start({});
    click(*form, "ToolButton16");
    writeGroup("Праздники", {});
    click(*form, "SpeedButton1");
    EXPECT_EQ(child<QTreeWidget>(*form, "ListView2")->topLevelItemCount(), 1);
    EXPECT_EQ(hitNames(*form), QStringList({u8("Анна Смирнова"), u8("Вера Козлова"), u8("Глеб Орлов")}));
    EXPECT_EQ(counter(*form, "FindRecords"), "6");
}

TEST_F(ScanTest, MissingGroupTreeStopsTheScanAndLocksSearch) {
    QFile::remove(folder.file(QStringLiteral("options/directory.opt")));
    const auto form = start();
    ASSERT_EQ(dialogs.prompts().size(), 1);
    EXPECT_EQ(dialogs.lastPrompt().caption, u8("Ошибка"));
    EXPECT_EQ(dialogs.lastPrompt().text, u8("Ошибка загрузки директорий!"));
    EXPECT_EQ(dialogs.lastPrompt().icon, platform::MessageIcon::None);
    EXPECT_EQ(dialogs.lastPrompt().buttons, QList<platform::DialogButton>{platform::DialogButton::Ok});
    EXPECT_FALSE(child(*form, "SpeedButton1")->isEnabled());
    EXPECT_EQ(form->DetectList().Count(), 0);
}

// Festivue only reads, and a window started hidden at login would wait on a box: a group that
// cannot be read now, whatever the reason, is passed over like a missing one. The other groups'
// hits come, its records are not counted, and the scan ends as usual.
TEST_F(ScanTest, AGroupThatCannotBeReadIsPassedOverWithoutABox) {
    const QString group = folder.file(QStringLiteral("Работа.pdb"));
    const struct {
        const char* name;
        std::function<void()> arrange;
    } cases[] = {
        {"beyond memory",
         [] { records::faults::failOn(records::faults::Op::Allocate, 0, u8("Работа.pdb")); }},
        {"a FIFO",
         [&] {
             QFile::remove(group);
             ASSERT_TRUE(testing_support::makeFifo(group));
         }},
        {"a failed read", [] { records::faults::failOn(records::faults::Op::Read, EIO, u8("Работа.pdb")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        records::faults::clear();
        QFile::remove(group);
        writeGroup("Работа", {{records::rkPerson, "Глеб Орлов", QDate(1980, 6, 12), ""}});
        c.arrange();
        const auto form = start({QStringLiteral("#CLOSEONZERO"), QStringLiteral("#NOSHOW")});
        EXPECT_EQ(form->DetectList().Names(),
                  QStringList({u8("Анна Смирнова"), u8("Вера Козлова"), u8("День города")}));
        EXPECT_EQ(counter(*form, "FindGroup"), "4");
        EXPECT_EQ(counter(*form, "FindRecords"), "7");
        EXPECT_EQ(child<QTreeWidget>(*form, "ListView2")->topLevelItemCount(), 2);
        EXPECT_EQ(child<QLabel>(*form, "Current")->text(), u8("Выполнено"));
        EXPECT_TRUE(child(*form, "SpeedButton1")->isEnabled());
        EXPECT_TRUE(dialogs.prompts().isEmpty());
        EXPECT_FALSE(form->programEnded()) << "today's event is shown";
    }
}

// A read that fails part of the way, once the first slice's records were looked at, passes the
// group over as a whole: none of its records is counted, none of its hits or counters listed.
// The next search reads it whole.
TEST_F(ScanTest, AGroupWhoseSecondSliceFailsIsPassedOverWhole) {
    std::vector<records::TPeopleRecord> work = {
        makeRecord({records::rkPerson, "Глеб Орлов", QDate(1980, 6, 15), "40"}),
        makeRecord({records::rkCounter, "Сдача", QDate(2027, 1, 1), "41"}),
    };
    // More than the first slice holds.
    work.resize(300, makeRecord({records::rkText, "Заметка", QDate()}));
    writeRecords("Работа", work);
    records::faults::failOn(records::faults::Op::Read, EIO, u8("Работа.pdb"), 1, 1);
    const auto form = start();
    EXPECT_EQ(form->DetectList().Names(),
              QStringList({u8("Анна Смирнова"), u8("Вера Козлова"), u8("День города")}));
    EXPECT_EQ(counter(*form, "FindGroup"), "4");
    EXPECT_EQ(counter(*form, "FindRecords"), "7");
    EXPECT_EQ(counter(*form, "FindOk"), "4");
    EXPECT_EQ(counter(*form, "FindFind"), "3");
    EXPECT_EQ(child<QTreeWidget>(*form, "ListView2")->topLevelItemCount(), 2);
    EXPECT_EQ(hitNames(*form), QStringList({u8("День города")}));
    EXPECT_TRUE(dialogs.prompts().isEmpty());

    click(*form, "SpeedButton1");
    EXPECT_EQ(counter(*form, "FindRecords"), "307");
    EXPECT_EQ(counter(*form, "FindFind"), "4");
    EXPECT_EQ(child<QTreeWidget>(*form, "ListView2")->topLevelItemCount(), 3);
    EXPECT_EQ(hitNames(*form), QStringList({u8("Глеб Орлов"), u8("День города")}));
}

// A tree that cannot be read gives an empty scan without a box, unlike a missing one: a hidden
// start at login with nothing to show then ends by itself.
TEST_F(ScanTest, AnUnreadableTreeIsAnEmptyScanWithoutABox) {
    const QString tree = folder.file(QStringLiteral("options/directory.opt"));
    QFile::remove(tree);
    ASSERT_TRUE(testing_support::makeFifo(tree));
    const auto form = start({QStringLiteral("#CLOSEONZERO"), QStringLiteral("#NOSHOW")});
    EXPECT_TRUE(form->programEnded());
    EXPECT_EQ(form->DetectList().Count(), 0);
    EXPECT_EQ(counter(*form, "FindGroup"), "0");
    EXPECT_TRUE(dialogs.prompts().isEmpty());
    EXPECT_TRUE(child(*form, "SpeedButton1")->isEnabled());
}

TEST_F(ScanTest, ClosingDuringTheFirstScanStopsItAndEndsTheProgram) {
    QTimer::singleShot(0, [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<viewer::TForm20*>(window))
                form->close();
    });
    const auto form = start({});
    EXPECT_TRUE(form->programEnded());
    EXPECT_FALSE(form->isScanning());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(counter(*form, "FindRecords"), "0");
}

// A session that ends during the first scan, before any message loop runs that its signal could
// end, ends the scan and the program as a close does: the settings are written, and a failure to
// write them goes to "Error.log" alone. In a process of its own: the signal's handling stays.
TEST_F(ScanTest, ASessionEndDuringTheFirstScanEndsItAsACloseDoes) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString options = folder.file(QStringLiteral("options/options.ini"));
    EXPECT_EXIT(
        {
            // A folder in the file's place cannot be replaced, whoever runs the tests.
            QDir().mkdir(options);
            platform::QuitOnTerminationSignals();
            QTimer::singleShot(0, [] { ::raise(SIGTERM); });
            auto form = start({});
            const bool stopped = form->programEnded() && !form->isScanning() &&
                                 counter(*form, "FindRecords") == QLatin1String("0");
            form.reset();
            const bool logged =
                dialogs.prompts().isEmpty() &&
                records::fromCp1251(folder.read(QStringLiteral("Error.log"))).contains(options);
            std::_Exit((stopped ? 0 : 1) | (logged ? 0 : 2));
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(ScanTest, ClosingDuringASearchStopsItCleanly) {
    const auto form = start({});
    ASSERT_FALSE(form->programEnded());
    QMetaObject::invokeMethod(form.get(), &QWidget::close, Qt::QueuedConnection);
    click(*form, "SpeedButton1");
    EXPECT_FALSE(form->isScanning());
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->programEnded()) << "the message loop ends the program once the scan has returned";
    EXPECT_EQ(form->DetectList().Count(), 0);
    EXPECT_EQ(hitNames(*form), QStringList());
}

// Dates at the edges of the fortnight: a week away and one day more on both sides, across the
// turn of the year, 29 February in a leap and a common year, weddings of the married and of
// the unmarried, and events.
TEST_F(ScanTest, HitsAtTheEdgesOfTheFortnightAcrossTheYearAndTheLeapDay) {
    records::TPeopleRecord single = makeRecord({records::rkPerson, "Жанна", QDate(1970, 7, 1), "7"});
    single.SuprugDate = records::toTDateTime(QDate(2000, 1, 1));
    writeTree({"Друзья"});
    writeRecords("Друзья",
                 {
                     makeRecord({records::rkPerson, "Алла", QDate(1990, 1, 5), "1"}),
                     makeRecord({records::rkPerson, "Богдан", QDate(1990, 1, 6), "2"}),
                     makeRecord({records::rkEvent, "Весенний день", QDate(2004, 3, 1), "3"}),
                     makeRecord({records::rkPerson, "Вадим", QDate(1985, 12, 22), "4"}),
                     makeRecord({records::rkPerson, "Галина", QDate(1985, 12, 21), "5"}),
                     makeRecord({records::rkPerson, "Дарья", QDate(1992, 2, 29), "6"}),
                     makeRecord({records::rkPerson, "Егор", QDate(1970, 7, 1), "8", QDate(2000, 1, 1)}),
                     single,
                     makeRecord({records::rkEvent, "Зимний праздник", QDate(2001, 12, 31), "9"}),
                     makeRecord({records::rkPerson, "Ирина", QDate(1992, 2, 29), "10", QDate(1995, 2, 28)}),
                     makeRecord({records::rkCounter, "Каникулы", QDate(2028, 1, 1), "11"}),
                 });
    const struct {
        QDate today;
        QStringList hits; // name, text and day of each hit, in list order
    } cases[] = {
        {QDate(2027, 12, 29),
         {u8("Алла: Через неделю, день рождения: 7"), u8("Вадим: Неделю назад был, день рождения: -7"),
          u8("Егор: Через 3 дня, годовщина свадьбы: 3"), u8("Зимний праздник: После завтра, праздник: 2")}},
        {QDate(2028, 1, 3),
         {u8("Алла: После завтра, день рождения: 2"), u8("Богдан: Через 3 дня, день рождения: 3"),
          u8("Егор: Позавчера была, годовщина свадьбы: -2"),
          u8("Зимний праздник: 3 дня назад был, праздник: -3")}},
        {QDate(2028, 2, 26),
         {u8("Весенний день: Через 4 дня, праздник: 4"), u8("Дарья: Через 3 дня, день рождения: 3"),
          u8("Ирина: Через 3 дня, день рождения и После завтра, годовщина свадьбы: 3")}},
        {QDate(2027, 2, 25),
         {u8("Весенний день: Через 4 дня, праздник: 4"), u8("Дарья: Через 4 дня, день рождения: 4"),
          u8("Ирина: Через 4 дня, день рождения и Через 3 дня, годовщина свадьбы: 4")}},
        {QDate(2027, 3, 7),
         {u8("Весенний день: 6 дней назад был, праздник: -6"),
          u8("Дарья: 6 дней назад был, день рождения: -6"),
          u8("Ирина: 6 дней назад был, день рождения и Неделю назад была, годовщина свадьбы: -6")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        setToday(c.today);
        const auto form = start();
        QStringList hits;
        for (int n = 0; n < form->DetectList().Count(); ++n) {
            const TDetect& hit = form->DetectList().Get(n);
            hits << hit.Name + QStringLiteral(": ") + hit.Text + QStringLiteral(": ") +
                        QString::number(hit.Day);
        }
        EXPECT_EQ(hits, c.hits);
        EXPECT_EQ(counter(*form, "FindOk"), "10");
    }
}

// The markers of the command line, compared whole and case-sensitive.
struct StartCase {
    const char* name;
    QDate today;
    const char* options;
    QStringList arguments;
    bool ends;
};

class StartTest : public FestivueFolder, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartTest, CloseOnZeroEndsOnlyWhenTheListShowsNoRow) {
    const StartCase& c = GetParam();
    setToday(c.today);
    writeOptions(c.options);
    const auto form = start(c.arguments);
    EXPECT_EQ(form->programEnded(), c.ends);
    EXPECT_EQ(form->isVisible(), !c.arguments.contains(QStringLiteral("#NOSHOW")));
}

const QDate kNoHitToday(2026, 6, 20);
INSTANTIATE_TEST_SUITE_P(
    Markers, StartTest,
    ::testing::Values(StartCase{"HitToday", QDate(2026, 6, 15), "", {"#CLOSEONZERO", "#NOSHOW"}, false},
                      StartCase{"NoHitToday", kNoHitToday, "", {"#CLOSEONZERO", "#NOSHOW"}, true},
                      StartCase{"NoHitTodayShown", kNoHitToday, "", {"#CLOSEONZERO"}, true},
                      StartCase{"WithoutTheMarker", kNoHitToday, "", {"#NOSHOW"}, false},
                      StartCase{"SmallLetters", kNoHitToday, "", {"#closeonzero", "#NOSHOW"}, false},
                      StartCase{"NavigationStoredHidden",
                                kNoHitToday,
                                "[Show]\r\nNavigation=0\r\n",
                                {"#CLOSEONZERO", "#NOSHOW"},
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScanTest, NavigationStoredHiddenStillEndsWhenTheFortnightHoldsNothing) {
    setToday(QDate(2026, 9, 1));
    writeOptions("[Show]\r\nNavigation=0\r\n");
    EXPECT_TRUE(start({"#CLOSEONZERO", "#NOSHOW"})->programEnded());
}

// Pieces of the scan on their own.
TEST(RecordHitTest, RecordNumbersAreDecimalIntegersOnly) {
    const struct {
        const char* text;
        std::optional<qint32> number;
    } cases[] = {{"12", 12},
                 {"0012", 12},
                 {"-5", -5},
                 {"+7", 7},
                 {"", std::nullopt},
                 {" 12", std::nullopt},
                 {"12a", std::nullopt},
                 {"$1F", std::nullopt},
                 {"2147483647", 2147483647},
                 {"2147483648", std::nullopt},
                 {"-2147483648", qint32(-2147483647 - 1)},
                 {"-", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(viewer::RecordNumberOf(QString::fromUtf8(c.text)), c.number) << c.text;
}

TEST(RecordHitTest, DayOfATextComesFromThePhraseTableAndAJoinedTextTakesTheFirst) {
    const struct {
        const char* text;
        std::optional<int> day;
    } cases[] = {{"Неделю назад был, праздник", -7},
                 {"После завтра, годовщина свадьбы", 2},
                 {"Через неделю, день рождения", 7},
                 {"Позавчера был, день рождения и Через 5 дней, годовщина свадьбы", -2},
                 {"сегодня, праздник", std::nullopt},
                 {"5 марта 1985 г.", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(viewer::DayOfHitText(u8(c.text)), c.day) << c.text;
}

} // namespace
