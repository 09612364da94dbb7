// Rolling dates whose month or day lies outside its range, and the date and time texts.
#include "records/Dates.h"

namespace records {

namespace {

// The Gregorian calendar repeats every 400 years, which are this many days.
constexpr long long kDaysPer400Years = 146097;

// Brings month into 1..12, carrying whole years into year (truncating division, then the
// correction for what is left at or below zero).
void rollMonth(long long& year, long long& month) {
    year += (month - 1) / 12;
    month = (month - 1) % 12 + 1;
    if (month <= 0) {
        month += 12;
        year -= 1;
    }
}

} // namespace

QDate EncodeRolledDate(int year, int month, int day) {
    long long y = year;
    long long m = month;
    long long d = day;
    // Whole 400-year cycles move the year without changing the month and day, and keep the
    // walk below short for any day count.
    if (d > kDaysPer400Years || d <= -kDaysPer400Years) {
        const long long cycles = (d - 1) / kDaysPer400Years;
        d -= cycles * kDaysPer400Years;
        y += cycles * 400;
    }
    for (;;) {
        rollMonth(y, m);
        const int length = DaysInMonth(y, static_cast<int>(m));
        if (d > length) {
            d -= length;
            ++m;
        } else if (d <= 0) {
            --m;
            rollMonth(y, m);
            d += DaysInMonth(y, static_cast<int>(m));
        } else {
            break;
        }
    }
    if (y < 1 || y > 9999)
        return {};
    return QDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d));
}

QString ShortDateText(const QDate& date) {
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString LongTimeText(const QTime& time) {
    return time.toString(QStringLiteral("H:mm:ss"));
}

QString DateTimeText(const QDateTime& moment) {
    return ShortDateText(moment.date()) + QLatin1Char(' ') + LongTimeText(moment.time());
}

} // namespace records
