// TDateTime (days since 30 December 1899, the fraction the time of day) and "today".
#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace records {

using TDateTime = double;

// Day 0 of TDateTime.
QDate dateEpoch();

// Dates before 1899-12-30 are negative day counts; as in the original format, the fraction
// of a negative value still counts the time forward from midnight (-1.25 is 29.12.1899 06:00).
TDateTime toTDateTime(const QDate& date);
TDateTime toTDateTime(const QDateTime& dateTime);
// No date (an invalid QDate) for NaN, the infinities and day counts beyond QDate's range.
QDate dateOf(TDateTime value);
QDateTime dateTimeOf(TDateTime value);

// Where "now" comes from. Code that depends on today takes the process clock, which tests fix.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    virtual QDate today() const { return now().date(); }
};

// The clock everything asks; the system clock unless a test installed another.
const Clock& clock();

// For tests: fixes "now" (nullptr restores the system clock). The clock must outlive its use.
void setClock(const Clock* clock);

// A clock standing still at one moment.
class FixedClock : public Clock {
public:
    explicit FixedClock(QDateTime moment) : moment_(std::move(moment)) {}
    QDateTime now() const override { return moment_; }
    void set(QDateTime moment) { moment_ = std::move(moment); }

private:
    QDateTime moment_;
};

} // namespace records
