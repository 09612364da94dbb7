// The dates of the menu "Даты": Easter Sunday, Good Friday and the system administrator's day.
#pragma once

#include <QDate>
#include <QString>

namespace organiser {

// Western (Gregorian) Easter Sunday of any Gregorian year.
QDate EasterSunday(int year);
// Two days before Easter Sunday.
QDate GoodFriday(int year);
// The 256th day counted from the 1st of December of the year before: 13 August, or 12 August in
// a leap year.
QDate SysadminDay(int year);

// "31.3.2024" day first, "3.31.2024" month first: no leading zeros, four-digit year.
QString EasterDate(int year, bool dayFirst = true);
QString GoodFridayDate(int year, bool dayFirst = true);

} // namespace organiser
