// Dates in Russian words: the display date, weekday, zodiac and year signs, and time left.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace outside {

// "5 марта 1985 г." with the year, "5 марта" without.
QString displayDate(const QDate& date, bool withYear);

// "Понедельник" .. "Воскресенье".
QString weekdayName(const QDate& date);

// "Овен" .. "Рыбы".
QString zodiacSign(const QDate& date);

// The eastern sign of a calendar year in the genitive ("Крысы" for 2020).
QString yearSign(int year);

// n followed by the noun in the form Russian takes after it ("1 день", "3 дня", "11 дней").
struct NounForms {
    const char* one;  // 1, 21, 101
    const char* few;  // 2..4, 22..24
    const char* many; // 0, 5..20, 25..30
};
QString countedNoun(qint64 n, const NounForms& forms);

// Time from now until target: "1 год 2 месяца 3 дня" in calendar steps, "Сегодня" for a moment
// later today, "Произошло" for one already past.
QString timeLeft(const QDateTime& target, const QDateTime& now);

} // namespace outside
