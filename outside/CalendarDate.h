// Calendar dates as plain numbers: year, month and day, and the day count of TDateTime.
#pragma once

#include <QtGlobal>

namespace outside {

// A day of the Gregorian calendar, extended backwards, for the years 1..9999 that record dates
// hold. Working on these numbers keeps the library's texts free of date objects. Everything
// here is inline: the library calls it several times for every record of a scan.
struct CalendarDate {
    int year;
    int month; // 1..12
    int day;   // 1..31

    friend constexpr bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

namespace calendar_detail {

// Counting from 1 March of year 0, so that the leap day ends each counted year.
inline constexpr qint64 kDaysPer400Years = 146097;
// Day 0 of TDateTime, 30.12.1899, counted from 1 March of year 0.
inline constexpr qint64 kDay0FromMarchOfYear0 = 693899;

constexpr qint64 floorDiv(qint64 a, qint64 b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

} // namespace calendar_detail

constexpr bool isLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

constexpr int daysInMonth(int year, int month) {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 30 December 1899, the whole part of a TDateTime.
constexpr qint64 dayCountOf(const CalendarDate& date) {
    using namespace calendar_detail;
    const qint64 year = date.year - (date.month <= 2 ? 1 : 0);
    const qint64 era = floorDiv(year, 400);
    const qint64 yearOfEra = year - era * 400;
    const qint64 dayOfYear =
        (153 * (date.month > 2 ? date.month - 3 : date.month + 9) + 2) / 5 + date.day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * kDaysPer400Years + dayOfEra - kDay0FromMarchOfYear0;
}

constexpr CalendarDate calendarDateOf(qint64 dayCount) {
    using namespace calendar_detail;
    const qint64 days = dayCount + kDay0FromMarchOfYear0;
    const qint64 era = floorDiv(days, kDaysPer400Years);
    const qint64 dayOfEra = days - era * kDaysPer400Years;
    const qint64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 shiftedMonth = (5 * dayOfYear + 2) / 153; // 0 for March
    const int day = int(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = int(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    const int year = int(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

// 1 for Monday .. 7 for Sunday.
constexpr int weekdayOf(qint64 dayCount) {
    // Day 0 was a Saturday, so Monday is 0 after the shift.
    const qint64 shifted = dayCount + 5;
    return int(shifted - calendar_detail::floorDiv(shifted, 7) * 7) + 1;
}

// The same day months later, or on the month's last day when it is shorter.
constexpr CalendarDate addMonths(const CalendarDate& date, int months) {
    const qint64 index = qint64(date.year) * 12 + (date.month - 1) + months;
    const int year = int(calendar_detail::floorDiv(index, 12));
    const int month = int(index - qint64(year) * 12) + 1;
    const int lastDay = daysInMonth(year, month);
    return {year, month, date.day < lastDay ? date.day : lastDay};
}

static_assert(dayCountOf({1899, 12, 30}) == 0 && dayCountOf({1900, 1, 1}) == 2);
static_assert(calendarDateOf(-693593) == CalendarDate{1, 1, 1} &&
              calendarDateOf(2958465) == CalendarDate{9999, 12, 31});
static_assert(weekdayOf(0) == 6 && weekdayOf(2) == 1);

} // namespace outside
