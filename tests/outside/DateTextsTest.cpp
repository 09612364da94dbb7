// Time left, ages, signs, weekdays, family status, comments and folders.
#include "FixedToday.h"

#include "outside/DateTexts.h"
#include "records/Folders.h"

#include <ctime>

namespace {

using records::rkCounter;
using testing_support::FixedToday;

// Expected texts are written as UTF-8 literals in this source, so they are turned into QString
// with fromUtf8 rather than through the local 8-bit codec.
QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Adds nothing of its own: each test uses FixedToday's stopped clock and its record builders.
class DateTexts : public FixedToday {};

// Plural forms follow the count's last digits: 1, 21 and 101 take the singular; 2 to 4 and 22 take
// the second form; 5 to 20 and 111 take the third. A zero part is left out. For example,
// 2028-02-09 from 2026-01-10 is 2 years to 2028-01-10 and then 30 days, with no months.
TEST_F(DateTexts, TimeLeftCountsYearsMonthsAndDaysWithTheirPlurals) {
    struct Case {
        QDateTime target;
        const char* text;
    };
    // Midnight unless an hour is given. Only the same-day cases set an hour, to land either side
    // of the fixed noon.
    const auto at = [](int y, int m, int d, int hour = 0) {
        return QDateTime(QDate(y, m, d), QTime(hour, 0));
    };
    const Case cases[] = {
        {at(2026, 1, 11), "1 день"},
        {at(2026, 1, 12), "2 дня"},
        {at(2026, 1, 14), "4 дня"},
        {at(2026, 1, 15), "5 дней"},
        {at(2026, 1, 21), "11 дней"},
        {at(2026, 1, 24), "14 дней"},
        {at(2026, 1, 31), "21 день"},
        {at(2026, 2, 1), "22 дня"},
        {at(2026, 2, 10), "1 месяц"},
        {at(2026, 3, 10), "2 месяца"},
        {at(2026, 6, 10), "5 месяцев"},
        {at(2027, 1, 10), "1 год"},
        {at(2028, 1, 10), "2 года"},
        {at(2031, 1, 10), "5 лет"},
        {at(2037, 1, 10), "11 лет"},
        {at(2038, 1, 10), "12 лет"},
        {at(2047, 1, 10), "21 год"},
        {at(2048, 1, 10), "22 года"},
        {at(2127, 1, 10), "101 год"},
        {at(2137, 1, 10), "111 лет"},
        {at(2027, 3, 13), "1 год 2 месяца 3 дня"},
        {at(2028, 2, 9), "2 года 30 дней"},
        {at(2026, 1, 10, 18), "Сегодня"},
        {at(2026, 1, 10, 6), "Произошло"},
        {at(2020, 1, 1), "Произошло"},
    };
    // Noon on the 10th: midnight on the 11th is only 12 hours ahead, yet it reads "1 день", so the
    // count goes by calendar days. Targets at 18:00 and 6:00 on the same day split into "Сегодня"
    // and "Произошло".
    setNow(QDateTime(QDate(2026, 1, 10), QTime(12, 0)));
    for (const Case& c : cases) {
        // Birthday is overwritten with the full moment so that the target's time of day reaches
        // howMuchTodo. The QDate overload would give midnight.
        auto rec = withBirthday(rkCounter, QDate(2000, 1, 1));
        rec.Birthday = records::toTDateTime(c.target);
        EXPECT_EQ(outside::howMuchTodo(rec), u(c.text)) << c.target.toString(Qt::ISODate).toStdString();
    }
}

// A month from the 31st ends on the last day of a shorter month rather than spilling over.
TEST_F(DateTexts, TimeLeftFromTheEndOfALongMonth) {
    // From Jan 31, one month lands on Feb 28 because February has no 31st. Mar 1 is one day past
    // that, and Feb 27 is still short of a month, so it reads 27 days.
    setNow(QDateTime(QDate(2026, 1, 31), QTime(9, 0)));
    EXPECT_EQ(outside::howMuchTodo(withBirthday(rkCounter, QDate(2026, 2, 28))), u("1 месяц"));
    EXPECT_EQ(outside::howMuchTodo(withBirthday(rkCounter, QDate(2026, 3, 1))), u("1 месяц 1 день"));
    EXPECT_EQ(outside::howMuchTodo(withBirthday(rkCounter, QDate(2026, 2, 27))), u("27 дней"));
}

// The process's time zone while it lives.
class TimeZoneForTest {
public:
    // Saves whether TZ was set, and its value, before overwriting it. tzset then makes the C
    // library's local-time functions read the new zone.
    explicit TimeZoneForTest(const char* zone)
        : hadZone_(qEnvironmentVariableIsSet("TZ")), previous_(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    // Puts back the earlier value, or removes TZ if there was none, and calls tzset again so that
    // later tests see the original zone.
    ~TimeZoneForTest() {
        hadZone_ ? qputenv("TZ", previous_) : qunsetenv("TZ");
        tzset();
    }

private:
    bool hadZone_;
    QByteArray previous_;
};

// In a zone with summer time, the hour skipped in spring holds no local time; a counter set
// inside it still lies ahead until that time of day has passed.
TEST_F(DateTexts, TimeLeftToAMomentInTheHourThatSummerTimeSkips) {
    // Lives until the test ends, including when it is skipped below.
    const TimeZoneForTest zone("America/New_York");
    const QDate changeDay(2027, 3, 14);
    // The test only means something where 2:30 on that day is not a valid local time. If it is
    // valid, the zone has no summer-time data and the test is skipped.
    if (QDateTime(changeDay, QTime(2, 30)).isValid())
        GTEST_SKIP() << "no time zone data with summer time here";
    auto rec = withBirthday(rkCounter, changeDay);
    // A TDateTime counts days in whole units, so adding 2.5/24 places the counter at 2:30, an hour
    // no local clock shows that day.
    rec.Birthday = records::toTDateTime(changeDay) + 2.5 / 24;
    const std::pair<QDateTime, const char*> cases[] = {
        {QDateTime(QDate(2027, 3, 13), QTime(12, 0)), "1 день"},
        {QDateTime(QDate(2026, 1, 14), QTime(12, 0)), "1 год 2 месяца"},
        {QDateTime(changeDay, QTime(1, 0)), "Сегодня"},
        {QDateTime(changeDay, QTime(12, 0)), "Произошло"},
    };
    // At 1:00 on the change day the skipped 2:30 still lies ahead, so it reads "Сегодня". By noon
    // it reads "Произошло".
    for (const auto& [now, text] : cases) {
        setNow(now);
        EXPECT_EQ(outside::howMuchTodo(rec), u(text)) << now.toString(Qt::ISODate).toStdString();
    }
}

// Age counts only whole years: 35 on the day before the birthday and 36 on it. Someone born today,
// or with a birthday in the future, is 0.
TEST_F(DateTexts, WholeYearsUpToToday) {
    const auto rec = person(QDate(1990, 5, 10));
    setToday(QDate(2026, 5, 9));
    EXPECT_EQ(outside::getYear(rec), 35);
    setToday(QDate(2026, 5, 10));
    EXPECT_EQ(outside::getYear(rec), 36);
    EXPECT_EQ(outside::getYear(person(QDate(2026, 5, 10))), 0);
    EXPECT_EQ(outside::getYear(person(QDate(2027, 1, 1))), 0);
}

// The flag chooses whether the year and "г." follow the day and the month name.
TEST_F(DateTexts, DisplayDateWithAndWithoutTheYear) {
    EXPECT_EQ(outside::dateToCoolStr(true, records::toTDateTime(QDate(1985, 3, 5))), u("5 марта 1985 г."));
    EXPECT_EQ(outside::dateToCoolStr(false, records::toTDateTime(QDate(1985, 3, 5))), u("5 марта"));
    EXPECT_EQ(outside::dateToCoolStr(true, records::toTDateTime(QDate(2026, 12, 31))),
              u("31 декабря 2026 г."));
    // Dates before 1899 are negative day counts and still dates.
    EXPECT_EQ(outside::dateToCoolStr(true, records::toTDateTime(QDate(1812, 9, 7))), u("7 сентября 1812 г."));
}

// Each boundary is checked on its first day and, for several signs, on the day before. Dec 22 is
// where Козерог begins again.
TEST_F(DateTexts, ZodiacSignsChangeOnTheirFirstDays) {
    const std::pair<QDate, const char*> cases[] = {
        {QDate(1990, 1, 1), "Козерог"},   {QDate(1990, 1, 19), "Козерог"},  {QDate(1990, 1, 20), "Водолей"},
        {QDate(1990, 2, 18), "Водолей"},  {QDate(1990, 2, 19), "Рыбы"},     {QDate(1990, 3, 20), "Рыбы"},
        {QDate(1990, 3, 21), "Овен"},     {QDate(1990, 4, 20), "Телец"},    {QDate(1990, 5, 21), "Близнецы"},
        {QDate(1990, 6, 21), "Рак"},      {QDate(1990, 7, 22), "Рак"},      {QDate(1990, 7, 23), "Лев"},
        {QDate(1990, 8, 23), "Дева"},     {QDate(1990, 9, 23), "Весы"},     {QDate(1990, 10, 23), "Скорпион"},
        {QDate(1990, 11, 22), "Стрелец"}, {QDate(1990, 12, 21), "Стрелец"}, {QDate(1990, 12, 22), "Козерог"},
        {QDate(1990, 12, 31), "Козерог"},
    };
    for (const auto& [date, sign] : cases)
        EXPECT_EQ(outside::getMarkKelvarro(person(date)), u(sign))
            << date.toString(Qt::ISODate).toStdString();
}

// Year signs are named in the genitive. 1900 and 2020 are 120 years apart, ten twelve-year cycles,
// so both give Крысы.
TEST_F(DateTexts, YearSignsAndWeekdays) {
    EXPECT_EQ(outside::getMarkOfYear(person(QDate(2020, 3, 1))), u("Крысы"));
    EXPECT_EQ(outside::getMarkOfYear(person(QDate(2021, 3, 1))), u("Быка"));
    EXPECT_EQ(outside::getMarkOfYear(person(QDate(1990, 3, 1))), u("Лошади"));
    EXPECT_EQ(outside::getMarkOfYear(person(QDate(2031, 3, 1))), u("Свиньи"));
    EXPECT_EQ(outside::getMarkOfYear(person(QDate(1900, 3, 1))), u("Крысы"));

    EXPECT_EQ(outside::getDayOfWeek(person(QDate(2026, 1, 1))), u("Четверг"));
    EXPECT_EQ(outside::getDayOfWeek(person(QDate(1985, 3, 5))), u("Вторник"));
    EXPECT_EQ(outside::getDayOfWeek(person(QDate(2026, 1, 4))), u("Воскресенье"));
}

// The flag says married. Only the exact strings "Мужской" and "Женский" pick a gendered form; an
// empty or lower-case value gives the neutral form.
TEST_F(DateTexts, FamilyStatusFollowsTheSex) {
    EXPECT_EQ(outside::convertSuprugOk(true, u("Мужской")), u("Женат"));
    EXPECT_EQ(outside::convertSuprugOk(false, u("Мужской")), u("Не женат"));
    EXPECT_EQ(outside::convertSuprugOk(true, u("Женский")), u("Замужем"));
    EXPECT_EQ(outside::convertSuprugOk(false, u("Женский")), u("Не замужем"));
    EXPECT_EQ(outside::convertSuprugOk(true, QString()), u("В браке"));
    EXPECT_EQ(outside::convertSuprugOk(false, u("мужской")), u("Не в браке"));
}

// 3000 characters come back as exactly 2048, and byte 2048 of the buffer is zero, so each of these
// characters takes one byte there.
TEST_F(DateTexts, CommentKeepsAtMost2048CharactersAndNothingOfTheOldOne) {
    auto rec = person(QDate(1990, 1, 1));
    outside::writeCommentToPeople(QString(3000, QChar(0x044F)), rec);
    EXPECT_EQ(records::commentText(rec), QString(2048, QChar(0x044F)));
    EXPECT_EQ(rec.comment[2048], '\0');

    // After a shorter text, every byte from its end to the end of the buffer must be zero, so no
    // tail of the earlier 2048-character comment survives.
    outside::writeCommentToPeople(u("Позвонить"), rec);
    EXPECT_EQ(records::commentText(rec), u("Позвонить"));
    for (std::size_t i = std::strlen(rec.comment); i < sizeof rec.comment; ++i)
        ASSERT_EQ(rec.comment[i], '\0') << i;
}

TEST_F(DateTexts, FoldersAreTheProgramsOwn) {
    // The options path is the program folder plus "options/", and both end in a slash. An empty
    // folder restores the default, which must match records' own folders.
    records::setProgramFolderForTesting(u("/srv/Органайзер"));
    EXPECT_EQ(outside::getOptionsPath(), u("/srv/Органайзер/options/"));
    EXPECT_EQ(outside::getLoadPath(), u("/srv/Органайзер/"));
    records::setProgramFolderForTesting(QString());
    EXPECT_EQ(outside::getOptionsPath(), records::OptionsFolder());
    EXPECT_EQ(outside::getLoadPath(), records::ProgramFolder());
}

} // namespace
