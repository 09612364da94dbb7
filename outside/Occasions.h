// Dates that come round every year: which dates count, when they return, and ages.
#pragma once

#include "records/DateTime.h"

#include <QDate>

#include <optional>

namespace outside {

// The date a field holds, or none: day 0 (30.12.1899, a date field nobody filled in) and values
// outside the years 1..9999 are no date.
std::optional<QDate> enteredDate(records::TDateTime value);

// The day on which date comes round in year. 29 February falls on 1 March in a common year,
// the day that date rolls into.
QDate returnInYear(const QDate& date, int year);

// Days from today to the return of date nearest to it, when that lies within the reach of the
// occasion phrases (a week either side).
std::optional<int> occasionDay(const QDate& date, const QDate& today);

// Whole years from date to today; 0 while date is still to come.
int wholeYears(const QDate& date, const QDate& today);

} // namespace outside
