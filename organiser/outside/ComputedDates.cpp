// Easter by the full Gregorian rule (the anonymous algorithm of 1876): shorter methods that hold
// only for 1900 to 2099 go wrong after that (for 2100 they give a Saturday).
#include "organiser/outside/ComputedDates.h"

#include "records/Dates.h"

namespace organiser {

namespace {
// The sysadmin day is the day numbered 256 (2^8) counted from the 1st of December of the year before.
constexpr int kSysadminDay = 256;

QString dateText(const QDate& date, bool dayFirst) {
    return dayFirst ? QStringLiteral("%1.%2.%3").arg(date.day()).arg(date.month()).arg(date.year())
                    : QStringLiteral("%1.%2.%3").arg(date.month()).arg(date.day()).arg(date.year());
}
} // namespace

QDate EasterSunday(int year) {
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(year, month, day);
}

QDate GoodFriday(int year) {
    return EasterSunday(year).addDays(-2);
}

QDate SysadminDay(int year) {
    return records::EncodeRolledDate(year, 0, kSysadminDay);
}

QString EasterDate(int year, bool dayFirst) {
    return dateText(EasterSunday(year), dayFirst);
}

QString GoodFridayDate(int year, bool dayFirst) {
    return dateText(GoodFriday(year), dayFirst);
}

} // namespace organiser
