// Birthday, holiday and anniversary phrases a week either side of today, and the plain date
// outside that week.
#include "FixedToday.h"

#include "outside/DateTexts.h"
#include "outside/Occasions.h"

#include <array>

namespace {

using outside::dateToCoolStr;
using outside::detectSuprugDate;
using outside::jubilane;
using records::rkEvent;
using testing_support::FixedToday;

struct ExpectedRow {
    int day;
    const char* holiday;
    const char* birthday;
    const char* wedding;
};

// Written out here on purpose: the phrases are what the holiday viewer matches, word for word.
const std::array<ExpectedRow, 15> kExpected = {{
    {-7, "Неделю назад был, праздник", "Неделю назад был, день рождения",
     "Неделю назад была, годовщина свадьбы"},
    {-6, "6 дней назад был, праздник", "6 дней назад был, день рождения",
     "6 дней назад была, годовщина свадьбы"},
    {-5, "5 дней назад был, праздник", "5 дней назад был, день рождения",
     "5 дней назад была, годовщина свадьбы"},
    {-4, "4 дня назад был, праздник", "4 дня назад был, день рождения",
     "4 дня назад была, годовщина свадьбы"},
    {-3, "3 дня назад был, праздник", "3 дня назад был, день рождения",
     "3 дня назад была, годовщина свадьбы"},
    {-2, "Позавчера был, праздник", "Позавчера был, день рождения", "Позавчера была, годовщина свадьбы"},
    {-1, "Вчера был, праздник", "Вчера был, день рождения", "Вчера была, годовщина свадьбы"},
    {0, "Сегодня, праздник", "Сегодня, день рождения", "Сегодня, годовщина свадьбы"},
    {1, "Завтра, праздник", "Завтра, день рождения", "Завтра, годовщина свадьбы"},
    {2, "После завтра, праздник", "После завтра, день рождения", "После завтра, годовщина свадьбы"},
    {3, "Через 3 дня, праздник", "Через 3 дня, день рождения", "Через 3 дня, годовщина свадьбы"},
    {4, "Через 4 дня, праздник", "Через 4 дня, день рождения", "Через 4 дня, годовщина свадьбы"},
    {5, "Через 5 дней, праздник", "Через 5 дней, день рождения", "Через 5 дней, годовщина свадьбы"},
    {6, "Через 6 дней, праздник", "Через 6 дней, день рождения", "Через 6 дней, годовщина свадьбы"},
    {7, "Через неделю, праздник", "Через неделю, день рождения", "Через неделю, годовщина свадьбы"},
}};

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

class OccasionPhrases : public FixedToday {};

// Mid-year, and on both sides of a new year, where the nearest return lies in another year.
TEST_F(OccasionPhrases, EveryDayOfTheTableForEveryKindOfOccasion) {
    for (const QDate today : {QDate(2026, 6, 15), QDate(2025, 12, 30), QDate(2026, 1, 3)}) {
        setToday(today);
        for (const ExpectedRow& row : kExpected) {
            SCOPED_TRACE(today.toString(Qt::ISODate).toStdString() + " day " + std::to_string(row.day));
            const QDate occasion = today.addDays(row.day);
            EXPECT_EQ(jubilane(person(occasion.addYears(-30))), u(row.birthday));
            EXPECT_EQ(jubilane(withBirthday(rkEvent, occasion.addYears(-5))), u(row.holiday));
            EXPECT_EQ(detectSuprugDate(married(occasion.addYears(-12))), u(row.wedding));
        }
    }
}

TEST_F(OccasionPhrases, EightDaysAwayIsNoOccasion) {
    setToday(QDate(2026, 6, 15));
    for (int day : {-8, 8, 40, -200}) {
        const QDate date = QDate(2026, 6, 15).addDays(day).addYears(-30);
        const auto rec = person(date);
        EXPECT_EQ(jubilane(rec), dateToCoolStr(true, rec.Birthday)) << day;
        EXPECT_EQ(detectSuprugDate(married(date)), QString()) << day;
    }
}

TEST_F(OccasionPhrases, AcrossTheNewYear) {
    setToday(QDate(2025, 12, 30));
    EXPECT_EQ(jubilane(person(QDate(1990, 1, 2))), u("Через 3 дня, день рождения"));
    EXPECT_EQ(jubilane(withBirthday(rkEvent, QDate(2000, 1, 2))), u("Через 3 дня, праздник"));
    EXPECT_EQ(detectSuprugDate(married(QDate(2001, 1, 2))), u("Через 3 дня, годовщина свадьбы"));
    EXPECT_EQ(outside::getYear(person(QDate(1990, 1, 2))), 35);

    setToday(QDate(2026, 1, 2));
    EXPECT_EQ(jubilane(person(QDate(1990, 12, 30))), u("3 дня назад был, день рождения"));
    EXPECT_EQ(outside::getYear(person(QDate(1990, 1, 2))), 36);

    setToday(QDate(2025, 12, 31));
    EXPECT_EQ(jubilane(person(QDate(1990, 1, 7))), u("Через неделю, день рождения"));
    const auto eightDays = person(QDate(1990, 1, 8));
    EXPECT_EQ(jubilane(eightDays), dateToCoolStr(true, eightDays.Birthday));
}

// Born on 29 February: in a common year the birthday is 1 March, for the phrase and the age alike.
TEST_F(OccasionPhrases, TwentyNinthOfFebruary) {
    struct Case {
        QDate today;
        const char* phrase;
        int age;
    };
    const Case cases[] = {
        {QDate(2025, 2, 22), "Через неделю, день рождения", 24},
        {QDate(2025, 2, 28), "Завтра, день рождения", 24},
        {QDate(2025, 3, 1), "Сегодня, день рождения", 25},
        {QDate(2025, 3, 8), "Неделю назад был, день рождения", 25},
        {QDate(2024, 2, 28), "Завтра, день рождения", 23},
        {QDate(2024, 2, 29), "Сегодня, день рождения", 24},
        {QDate(2024, 3, 1), "Вчера был, день рождения", 24},
    };
    const auto leapling = person(QDate(2000, 2, 29));
    for (const Case& c : cases) {
        setToday(c.today);
        EXPECT_EQ(jubilane(leapling), u(c.phrase)) << c.today.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(outside::getYear(leapling), c.age) << c.today.toString(Qt::ISODate).toStdString();
    }
    setToday(QDate(2027, 3, 1));
    EXPECT_EQ(detectSuprugDate(married(QDate(2004, 2, 29))), u("Сегодня, годовщина свадьбы"));
}

TEST_F(OccasionPhrases, NoOccasionIsExactlyTheDisplayDate) {
    setToday(QDate(2026, 6, 15));
    const auto rec = person(QDate(1985, 3, 5));
    EXPECT_EQ(jubilane(rec), u("5 марта 1985 г."));
    EXPECT_EQ(jubilane(rec), dateToCoolStr(true, rec.Birthday));
    const auto event = withBirthday(rkEvent, QDate(1945, 5, 9));
    EXPECT_EQ(jubilane(event), dateToCoolStr(true, event.Birthday));
    // The time of day a record carries changes nothing.
    auto lateInTheDay = rec;
    lateInTheDay.Birthday += 0.60899922454;
    EXPECT_EQ(jubilane(lateInTheDay), dateToCoolStr(true, rec.Birthday));
}

TEST_F(OccasionPhrases, AnniversaryOnlyForAMarriedPersonWithAWeddingDate) {
    setToday(QDate(2026, 6, 15));
    auto rec = married(QDate(2010, 6, 16));
    EXPECT_EQ(detectSuprugDate(rec), u("Завтра, годовщина свадьбы"));

    auto single = rec;
    single.SuprugOk = 0;
    EXPECT_EQ(detectSuprugDate(single), QString());

    auto noDate = rec;
    noDate.SuprugDate = 0.0;
    EXPECT_EQ(detectSuprugDate(noDate), QString());

    // Other kinds keep other things in these fields (a counter its creation time).
    for (auto kind : {rkEvent, records::rkCounter}) {
        auto other = rec;
        other.RecordKind = kind;
        EXPECT_EQ(detectSuprugDate(other), QString()) << int(kind);
    }
}

// Day 0 is what an untouched date field holds: no date, not someone born on 30.12.1899.
TEST_F(OccasionPhrases, ZeroDateIsNoDate) {
    setToday(QDate(2025, 12, 30));
    const auto rec = person(records::dateEpoch());
    EXPECT_EQ(jubilane(rec), QString());
    EXPECT_EQ(dateToCoolStr(true, 0.0), QString());
    EXPECT_EQ(dateToCoolStr(false, 0.0), QString());
    EXPECT_EQ(jubilane(withBirthday(rkEvent, records::dateEpoch())), QString());
    EXPECT_EQ(outside::getYear(rec), 0);
    EXPECT_EQ(outside::getMarkOfYear(rec), QString());
    EXPECT_EQ(outside::getMarkKelvarro(rec), QString());
    EXPECT_EQ(outside::getDayOfWeek(rec), QString());
    EXPECT_EQ(outside::howMuchTodo(withBirthday(records::rkCounter, records::dateEpoch())), QString());
    EXPECT_EQ(detectSuprugDate(married(records::dateEpoch())), QString());
}

// A scan looks a record's occasion up by its month and day in a table made once for today; the
// table must answer as the rule for one record does, for every day of a leap and a common year,
// in birth years leap and common, with today in the middle of a year, at either side of a new
// year and on the leap day and the day after it.
TEST_F(OccasionPhrases, TheTableOfAScanAnswersAsTheRuleForOneRecord) {
    for (const QDate today : {QDate(2026, 6, 15), QDate(2025, 12, 28), QDate(2026, 1, 3), QDate(2028, 2, 29),
                              QDate(2027, 3, 1), QDate(2028, 2, 22)}) {
        const qint64 todayCount = qint64(records::toTDateTime(today));
        const outside::OccasionDays days(todayCount);
        EXPECT_EQ(days.today(), todayCount);
        for (const int year : {1992, 1993}) {
            for (QDate date(year, 1, 1); date.year() == year; date = date.addDays(1)) {
                const qint64 count = qint64(records::toTDateTime(date));
                ASSERT_EQ(days.of(count), outside::occasionDay(outside::calendarDateOf(count), todayCount))
                    << today.toString(Qt::ISODate).toStdString() << " "
                    << date.toString(Qt::ISODate).toStdString();
            }
        }
        records::TPeopleRecord rec = married(today.addDays(3).addYears(-20));
        rec.Birthday = records::toTDateTime(today.addDays(-2).addYears(-40));
        EXPECT_EQ(days.birthday(rec), outside::birthdayOccasionDay(rec, todayCount));
        EXPECT_EQ(days.wedding(rec), outside::weddingOccasionDay(rec, todayCount));
        rec.SuprugOk = 0;
        EXPECT_EQ(days.wedding(rec), std::nullopt);
        rec.Birthday = 0.0;
        EXPECT_EQ(days.birthday(rec), std::nullopt);
    }
}

} // namespace
