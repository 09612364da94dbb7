// Yearly returns of dates and whole years between dates, on day counts.
#include "outside/Occasions.h"

#include "outside/DayPhrases.h"

namespace outside {

namespace {

// The Julian day number of day 0 (30.12.1899).
constexpr qint64 kJulianDayOfDay0 = 2415019;

} // namespace

qint64 todayDayCount() {
    const QDate today = records::clock().today();
    // A clock without a date would make every count overflow; it counts as day 0.
    return today.isValid() ? today.toJulianDay() - kJulianDayOfDay0 : 0;
}

qint64 returnInYear(const CalendarDate& date, int year) {
    if (date.month == 2 && date.day == 29 && !isLeapYear(year))
        return dayCountOf({year, 3, 1});
    return dayCountOf({year, date.month, date.day});
}

std::optional<int> occasionDay(const CalendarDate& date, qint64 today) {
    // Returns lie a year apart, so at most one is within reach: this year's, or the one on
    // the side of today away from it. There is no year 0 to come round in.
    const int year = calendarDateOf(today).year;
    qint64 days = returnInYear(date, year) - today;
    if (days > kOccasionReach && year > 1)
        days = returnInYear(date, year - 1) - today;
    else if (days < -kOccasionReach)
        days = returnInYear(date, year + 1) - today;
    if (days < -kOccasionReach || days > kOccasionReach)
        return std::nullopt;
    return static_cast<int>(days);
}

std::optional<int> birthdayOccasionDay(const records::TPeopleRecord& rec, qint64 today) {
    const auto day = enteredDay(rec.Birthday);
    return day ? occasionDay(calendarDateOf(*day), today) : std::nullopt;
}

std::optional<int> weddingOccasionDay(const records::TPeopleRecord& rec, qint64 today) {
    if (rec.RecordKind != records::rkPerson || !rec.SuprugOk)
        return std::nullopt;
    const auto day = enteredDay(rec.SuprugDate);
    return day ? occasionDay(calendarDateOf(*day), today) : std::nullopt;
}

int wholeYears(const CalendarDate& date, qint64 today) {
    const int year = calendarDateOf(today).year;
    int years = year - date.year;
    if (today < returnInYear(date, year))
        --years;
    return years > 0 ? years : 0;
}

} // namespace outside
