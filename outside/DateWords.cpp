// Tables of Russian date words and the rules that pick from them.
#include "outside/DateWords.h"

#include "records/Codec1251.h"

#include <array>
#include <utility>

namespace outside {

namespace {

// Month names in the genitive, as they follow a day.
constexpr std::array<const char*, 12> kMonthsOfDay = {
    "января", "февраля", "марта",    "апреля",  "мая",    "июня",
    "июля",   "августа", "сентября", "октября", "ноября", "декабря",
};

// Monday first.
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

// A noun in the forms Russian takes after a number.
struct NounForms {
    const char* one;  // 1, 21, 101
    const char* few;  // 2..4, 22..24
    const char* many; // 0, 5..20, 25..30
};
enum Noun { kYears, kMonths, kDays };
constexpr std::array<NounForms, 3> kNouns = {{
    {"год", "года", "лет"},
    {"месяц", "месяца", "месяцев"},
    {"день", "дня", "дней"},
}};

QByteArray cp1251(const char* utf8) {
    return records::toCp1251(QString::fromUtf8(utf8));
}

template <std::size_t N> std::array<QByteArray, N> cp1251(const std::array<const char*, N>& utf8) {
    std::array<QByteArray, N> words;
    for (std::size_t n = 0; n < N; ++n)
        words[n] = cp1251(utf8[n]);
    return words;
}

// Every word above in Windows-1251, made once.
struct Words {
    std::array<QByteArray, 12> monthsOfDay = cp1251(kMonthsOfDay);
    std::array<QByteArray, 7> weekdays = cp1251(kWeekdays);
    std::array<QByteArray, 12> zodiac;
    std::array<QByteArray, 12> yearSigns = cp1251(kYearSigns);
    std::array<std::array<QByteArray, 3>, 3> nouns;                        // [noun][one, few, many]
    std::array<std::array<QByteArray, 3>, kDayPhraseTable.size()> phrases; // [day + reach][occasion]
    QByteArray yearMark = cp1251(" г.");
    QByteArray laterToday = cp1251("Сегодня");
    QByteArray past = cp1251("Произошло");

    Words() {
        for (std::size_t n = 0; n < kZodiac.size(); ++n)
            zodiac[n] = cp1251(kZodiac[n].sign);
        for (std::size_t n = 0; n < kNouns.size(); ++n)
            nouns[n] = {cp1251(kNouns[n].one), cp1251(kNouns[n].few), cp1251(kNouns[n].many)};
        for (std::size_t n = 0; n < kDayPhraseTable.size(); ++n) {
            for (Occasion occasion : {Occasion::Holiday, Occasion::Birthday, Occasion::Wedding})
                phrases[n][std::size_t(occasion)] = cp1251(phraseOf(kDayPhraseTable[n], occasion));
        }
    }
};

// Made when the library is loaded, so that no call has to ask whether it is made yet.
const Words kWords;

const Words& words() {
    return kWords;
}

// n followed by the noun in the form Russian takes after it ("1 день", "3 дня", "11 дней").
void writeCountedNoun(ResultText& out, qint64 n, Noun noun) {
    const qint64 lastTwo = (n < 0 ? -n : n) % 100;
    const qint64 last = lastTwo % 10;
    std::size_t form = 2;
    if (lastTwo < 11 || lastTwo > 14) {
        if (last == 1)
            form = 0;
        else if (last >= 2 && last <= 4)
            form = 1;
    }
    out << n << ' ' << words().nouns[noun][form];
}

} // namespace

void writeDisplayDate(ResultText& out, const CalendarDate& date, bool withYear) {
    out << date.day << ' ' << words().monthsOfDay[std::size_t(date.month - 1)];
    if (withYear)
        out << ' ' << date.year << words().yearMark;
}

const QByteArray& weekdayName(int weekday) {
    return words().weekdays[std::size_t(weekday - 1)];
}

const QByteArray& zodiacSign(const CalendarDate& date) {
    std::size_t sign = kZodiac.size() - 1;
    for (std::size_t n = 0; n < kZodiac.size(); ++n) {
        if (date.month > kZodiac[n].month || (date.month == kZodiac[n].month && date.day >= kZodiac[n].day))
            sign = n;
    }
    return words().zodiac[sign];
}

const QByteArray& yearSign(int year) {
    const int inCycle = ((year - kFirstRatYear) % 12 + 12) % 12;
    return words().yearSigns[std::size_t(inCycle)];
}

const QByteArray& dayPhrase(Occasion occasion, int days) {
    return words().phrases[std::size_t(days + kOccasionReach)][std::size_t(occasion)];
}

void writeTimeLeft(ResultText& out, const CalendarDate& today, const CalendarDate& later) {
    // Whole months first, counted from today each time so that short months do not drift.
    int months = (later.year - today.year) * 12 + (later.month - today.month);
    if (dayCountOf(addMonths(today, months)) > dayCountOf(later))
        --months;
    const qint64 days = dayCountOf(later) - dayCountOf(addMonths(today, months));

    const std::array<std::pair<qint64, Noun>, 3> counts = {{
        {months / 12, kYears},
        {months % 12, kMonths},
        {days, kDays},
    }};
    bool first = true;
    for (const auto& [count, noun] : counts) {
        if (count <= 0)
            continue;
        if (!first)
            out << ' ';
        writeCountedNoun(out, count, noun);
        first = false;
    }
}

const QByteArray& laterTodayWord() {
    return words().laterToday;
}

const QByteArray& pastWord() {
    return words().past;
}

} // namespace outside
