// Dates in Russian words, in Windows-1251: the display date, weekday, zodiac and year signs,
// the occasion phrases and time left.
#pragma once

#include "outside/CalendarDate.h"
#include "outside/DayPhrases.h"
#include "outside/ResultText.h"

#include <QByteArray>

namespace outside {

// The word tables are converted to Windows-1251 once; what these return lives as long as the
// library and ends in a zero byte.

// "5 марта 1985 г." with the year, "5 марта" without.
void writeDisplayDate(ResultText& out, const CalendarDate& date, bool withYear);

// "Понедельник" .. "Воскресенье" for 1 (Monday) .. 7.
const QByteArray& weekdayName(int weekday);

// "Овен" .. "Рыбы".
const QByteArray& zodiacSign(const CalendarDate& date);

// The eastern sign of a calendar year in the genitive ("Крысы" for 2020).
const QByteArray& yearSign(int year);

// The phrase of an occasion days from today, within the reach of the table.
const QByteArray& dayPhrase(Occasion occasion, int days);

// Time from today until a later day: "1 год 2 месяца 3 дня" in calendar steps.
void writeTimeLeft(ResultText& out, const CalendarDate& today, const CalendarDate& later);
// What time left reads for a moment later today, and for one already past.
const QByteArray& laterTodayWord();
const QByteArray& pastWord();

} // namespace outside
