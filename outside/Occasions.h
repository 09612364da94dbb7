// Dates that come round every year: which dates count, when they return, and ages.
#pragma once

#include "outside/CalendarDate.h"
#include "records/DateTime.h"
#include "records/PeopleRecord.h"

#include <optional>

namespace outside {

// The day count a date field holds, or none: day 0 (30.12.1899, a date field nobody filled in)
// and values outside the years 1..9999 (not-a-number too) are no date.
inline std::optional<qint64> enteredDay(records::TDateTime value) {
    // 01.01.0001 and the day after 31.12.9999 as day counts.
    constexpr double kFirstDay = -693593.0;
    constexpr double kPastLastDay = 2958466.0;
    if (!(value >= kFirstDay && value < kPastLastDay))
        return std::nullopt;
    // The whole part, as the conversion cuts towards zero.
    const auto day = static_cast<qint64>(value);
    if (day == 0)
        return std::nullopt;
    return day;
}

// Today's day count, from the process clock.
qint64 todayDayCount();

// The day count on which date comes round in year. 29 February falls on 1 March in a common
// year, the day that date rolls into.
qint64 returnInYear(const CalendarDate& date, int year);

// Days from today to the return of date nearest to it, when that lies within the reach of the
// occasion phrases (a week either side).
std::optional<int> occasionDay(const CalendarDate& date, qint64 today);

// The day, relative to today, of the occasion phrase that Jubilane gives rec: its Birthday comes
// round within a week either side. None when Jubilane gives the plain date instead.
std::optional<int> birthdayOccasionDay(const records::TPeopleRecord& rec, qint64 today);

// The day of the phrase that DetectSuprugDate gives rec: a married person's wedding date comes
// round within a week either side. None when it gives the empty text.
std::optional<int> weddingOccasionDay(const records::TPeopleRecord& rec, qint64 today);

// Whole years from date to today; 0 while date is still to come.
int wholeYears(const CalendarDate& date, qint64 today);

} // namespace outside
