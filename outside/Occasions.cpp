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
    const auto day = birthdayOf(rec);
    return day ? occasionDay(calendarDateOf(*day), today) : std::nullopt;
}

std::optional<int> weddingOccasionDay(const records::TPeopleRecord& rec, qint64 today) {
    const auto day = weddingOf(rec);
    return day ? occasionDay(calendarDateOf(*day), today) : std::nullopt;
}

OccasionDays::OccasionDays(qint64 today) : today_(today) {
    // The year of a date plays no part in when it comes round; a leap year has every day.
    constexpr int kLeapYear = 2000;
    for (auto& days : days_)
        days.fill(kNone);
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= daysInMonth(kLeapYear, month); ++day) {
            const auto occasion = occasionDay({kLeapYear, month, day}, today);
            days_[std::size_t(month)][std::size_t(day)] = occasion ? qint8(*occasion) : kNone;
        }
    }
}

int wholeYears(const CalendarDate& date, qint64 today) {
    const int year = calendarDateOf(today).year;
    int years = year - date.year;
    if (today < returnInYear(date, year))
        --years;
    return years > 0 ? years : 0;
}

} // namespace outside
