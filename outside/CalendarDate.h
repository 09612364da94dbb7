// Calendar dates as plain numbers: year, month and day, and the day count of TDateTime.
#pragma once

#include <QtGlobal>

namespace outside {

// A day of the Gregorian calendar, extended backwards, for the years 1..9999 that record dates
// hold. Working on these numbers keeps the library's texts free of date objects.
struct CalendarDate {
    int year;
    int month; // 1..12
    int day;   // 1..31

    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);

// Days since 30 December 1899, the whole part of a TDateTime, and back.
qint64 dayCountOf(const CalendarDate& date);
CalendarDate calendarDateOf(qint64 dayCount);

// 1 for Monday .. 7 for Sunday.
int weekdayOf(qint64 dayCount);

// The same day months later, or on the month's last day when it is shorter.
CalendarDate addMonths(const CalendarDate& date, int months);

} // namespace outside
