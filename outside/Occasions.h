// Dates that come round every year: which dates count, when they return, and ages.
#pragma once

#include "outside/CalendarDate.h"
#include "records/DateTime.h"
#include "records/PeopleRecord.h"

#include <array>
#include <cstddef>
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

// The dates that come round as occasions of rec, as day counts: its Birthday (a person's birthday,
// an event's date), and a married person's wedding date. None for a field that holds no date.
inline std::optional<qint64> birthdayOf(const records::TPeopleRecord& rec) {
    return enteredDay(rec.Birthday);
}
inline std::optional<qint64> weddingOf(const records::TPeopleRecord& rec) {
    if (rec.RecordKind != records::rkPerson || !rec.SuprugOk)
        return std::nullopt;
    return enteredDay(rec.SuprugDate);
}

// The day, relative to today, of the occasion phrase that Jubilane gives rec: its Birthday comes
// round within a week either side. None when Jubilane gives the plain date instead.
std::optional<int> birthdayOccasionDay(const records::TPeopleRecord& rec, qint64 today);

// The day of the phrase that DetectSuprugDate gives rec: a married person's wedding date comes
// round within a week either side. None when it gives the empty text.
std::optional<int> weddingOccasionDay(const records::TPeopleRecord& rec, qint64 today);

// occasionDay of every month and day of the year for one today, worked out once: a scan over many
// records then finds a date's occasion day by its month and day alone.
class OccasionDays {
public:
    explicit OccasionDays(qint64 today);

    qint64 today() const { return today_; }
    // occasionDay(calendarDateOf(dayCount), today()).
    std::optional<int> of(qint64 dayCount) const {
        const CalendarDate date = calendarDateOf(dayCount);
        const qint8 day = days_[std::size_t(date.month)][std::size_t(date.day)];
        return day == kNone ? std::nullopt : std::optional<int>(day);
    }
    // birthdayOccasionDay(rec, today()) and weddingOccasionDay(rec, today()).
    std::optional<int> birthday(const records::TPeopleRecord& rec) const {
        const auto day = birthdayOf(rec);
        return day ? of(*day) : std::nullopt;
    }
    std::optional<int> wedding(const records::TPeopleRecord& rec) const {
        const auto day = weddingOf(rec);
        return day ? of(*day) : std::nullopt;
    }

private:
    static constexpr qint8 kNone = -128;
    qint64 today_;
    // By month 1..12 and day 1..31.
    std::array<std::array<qint8, 32>, 13> days_{};
};

// Whole years from date to today; 0 while date is still to come.
int wholeYears(const CalendarDate& date, qint64 today);

} // namespace outside
