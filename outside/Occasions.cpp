// Yearly returns of dates and whole years between dates.
#include "outside/Occasions.h"

#include "outside/DayPhrases.h"

#include <cmath>
#include <cstdlib>

namespace outside {

namespace {

// 01.01.0001 and the day after 31.12.9999 as day counts.
constexpr double kFirstDay = -693593.0;
constexpr double kPastLastDay = 2958466.0;

} // namespace

std::optional<QDate> enteredDate(records::TDateTime value) {
    if (!std::isfinite(value) || value < kFirstDay || value >= kPastLastDay)
        return std::nullopt;
    const QDate date = records::dateOf(value);
    if (!date.isValid() || date == records::dateEpoch())
        return std::nullopt;
    return date;
}

QDate returnInYear(const QDate& date, int year) {
    if (date.month() == 2 && date.day() == 29 && !QDate::isLeapYear(year))
        return QDate(year, 3, 1);
    return QDate(year, date.month(), date.day());
}

std::optional<int> occasionDay(const QDate& date, const QDate& today) {
    for (int year = today.year() - 1; year <= today.year() + 1; ++year) {
        const QDate comingRound = returnInYear(date, year);
        if (!comingRound.isValid())
            continue;
        const qint64 days = today.daysTo(comingRound);
        if (std::llabs(days) <= kOccasionReach)
            return static_cast<int>(days);
    }
    return std::nullopt;
}

int wholeYears(const QDate& date, const QDate& today) {
    int years = today.year() - date.year();
    if (today < returnInYear(date, today.year()))
        --years;
    return years > 0 ? years : 0;
}

} // namespace outside
