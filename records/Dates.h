// Month lengths, leap years, rolling out-of-range dates, and the date and time texts.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <array>

namespace records {

// Days of months 1 to 12 in a common year.
inline constexpr std::array<int, 12> MonthLengthTable = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Gregorian: divisible by 4, and not by 100 unless by 400.
constexpr bool IsLeapYear(long long year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// The length of month 1..12 of year.
constexpr int DaysInMonth(long long year, int month) {
    return MonthLengthTable[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

// The date that year, month and day denote once a month or day outside its range is rolled
// over (month 0 is December of the year before, day 0 the last day of the month before).
// Invalid when the rolled year lies outside 1..9999.
QDate EncodeRolledDate(int year, int month, int day);

// The texts of the Russian formats: short date "dd.MM.yyyy", long time "H:mm:ss", and both
// joined by a blank.
QString ShortDateText(const QDate& date);
QString LongTimeText(const QTime& time);
QString DateTimeText(const QDateTime& moment);

} // namespace records
