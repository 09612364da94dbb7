// Tables of Russian date words and the rules that pick from them.
#include "outside/DateWords.h"

#include <QStringList>

#include <array>
#include <utility>

namespace outside {

namespace {

// Month names in the genitive, as they follow a day.
constexpr std::array<const char*, 12> kMonthsOfDay = {
    "января", "февраля", "марта",    "апреля",  "мая",    "июня",
    "июля",   "августа", "сентября", "октября", "ноября", "декабря",
};

// Monday first, as QDate::dayOfWeek counts.
constexpr std::array<const char*, 7> kWeekdays = {
    "Понедельник", "Вторник", "Среда", "Четверг", "Пятница", "Суббота", "Воскресенье",
};

struct ZodiacStart {
    int month;
    int day;
    const char* sign;
};

// Each sign from its first day; days before 20 January still belong to the last one.
constexpr std::array<ZodiacStart, 12> kZodiac = {{
    {1, 20, "Водолей"},
    {2, 19, "Рыбы"},
    {3, 21, "Овен"},
    {4, 20, "Телец"},
    {5, 21, "Близнецы"},
    {6, 21, "Рак"},
    {7, 23, "Лев"},
    {8, 23, "Дева"},
    {9, 23, "Весы"},
    {10, 23, "Скорпион"},
    {11, 22, "Стрелец"},
    {12, 22, "Козерог"},
}};

// The twelve-year cycle, starting with a year of the Rat (4, 2020).
constexpr int kFirstRatYear = 4;
constexpr std::array<const char*, 12> kYearSigns = {
    "Крысы",  "Быка", "Тигра",    "Кролика", "Дракона", "Змеи",
    "Лошади", "Козы", "Обезьяны", "Петуха",  "Собаки",  "Свиньи",
};

constexpr NounForms kYears = {"год", "года", "лет"};
constexpr NounForms kMonths = {"месяц", "месяца", "месяцев"};
constexpr NounForms kDays = {"день", "дня", "дней"};

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace

QString displayDate(const QDate& date, bool withYear) {
    QString result = QString::number(date.day()) + QLatin1Char(' ') + text(kMonthsOfDay[date.month() - 1]);
    if (withYear)
        result += QLatin1Char(' ') + QString::number(date.year()) + text(" г.");
    return result;
}

QString weekdayName(const QDate& date) {
    return text(kWeekdays[date.dayOfWeek() - 1]);
}

QString zodiacSign(const QDate& date) {
    const char* sign = kZodiac.back().sign;
    for (const ZodiacStart& start : kZodiac) {
        if (date.month() > start.month || (date.month() == start.month && date.day() >= start.day))
            sign = start.sign;
    }
    return text(sign);
}

QString yearSign(int year) {
    const int inCycle = ((year - kFirstRatYear) % 12 + 12) % 12;
    return text(kYearSigns[inCycle]);
}

QString countedNoun(qint64 n, const NounForms& forms) {
    const qint64 lastTwo = (n < 0 ? -n : n) % 100;
    const qint64 last = lastTwo % 10;
    const char* noun = forms.many;
    if (lastTwo < 11 || lastTwo > 14) {
        if (last == 1)
            noun = forms.one;
        else if (last >= 2 && last <= 4)
            noun = forms.few;
    }
    return QString::number(n) + QLatin1Char(' ') + text(noun);
}

QString timeLeft(const QDateTime& target, const QDateTime& now) {
    if (target < now)
        return text("Произошло");
    const QDate from = now.date();
    const QDate to = target.date();
    if (to == from)
        return text("Сегодня");

    // Whole months first, counted from today each time so that short months do not drift.
    int months = (to.year() - from.year()) * 12 + (to.month() - from.month());
    if (from.addMonths(months) > to)
        --months;
    const qint64 days = from.addMonths(months).daysTo(to);

    QStringList parts;
    const std::array<std::pair<qint64, const NounForms*>, 3> counts = {{
        {months / 12, &kYears},
        {months % 12, &kMonths},
        {days, &kDays},
    }};
    for (const auto& [count, forms] : counts) {
        if (count > 0)
            parts << countedNoun(count, *forms);
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace outside
