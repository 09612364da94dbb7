// The phrases that name an occasion by its day, a week either side of today: the library writes
// them and the holiday viewer reads the day back from them, so both take them from here.
#pragma once

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace outside {

// Which column of the table a phrase comes from.
enum class Occasion { Holiday, Birthday, Wedding };

// Occasions are reported this many days before and after today.
inline constexpr int kOccasionReach = 7;

struct DayPhraseRow {
    int day; // relative to today
    const char* holiday;
    const char* birthday;
    const char* wedding;
};

// Source files are UTF-8; the library hands these out in Windows-1251.
inline constexpr std::array<DayPhraseRow, 2 * kOccasionReach + 1> kDayPhraseTable = {{
    {-7, "Неделю назад был, праздник", "Неделю назад был, день рождения",
     "Неделю назад была, годовщина свадьбы"},
    {-6, "6 дней назад был, праздник", "6 дней назад был, день рождения",
     "6 дней назад была, годовщина свадьбы"},
    {-5, "5 дней назад был, праздник", "5 дней назад был, день рождения",
     "5 дней назад была, годовщина свадьбы"},
    {-4, "4 дня назад был, праздник", "4 дня назад был, день рождения",
     "4 дня назад была, годовщина свадьбы"},
    {-3, "3 дня назад был, праздник", "3 дня назад был, день рождения",
     "3 дня назад была, годовщина свадьбы"},
    {-2, "Позавчера был, праздник", "Позавчера был, день рождения", "Позавчера была, годовщина свадьбы"},
    {-1, "Вчера был, праздник", "Вчера был, день рождения", "Вчера была, годовщина свадьбы"},
    {0, "Сегодня, праздник", "Сегодня, день рождения", "Сегодня, годовщина свадьбы"},
    {1, "Завтра, праздник", "Завтра, день рождения", "Завтра, годовщина свадьбы"},
    {2, "После завтра, праздник", "После завтра, день рождения", "После завтра, годовщина свадьбы"},
    {3, "Через 3 дня, праздник", "Через 3 дня, день рождения", "Через 3 дня, годовщина свадьбы"},
    {4, "Через 4 дня, праздник", "Через 4 дня, день рождения", "Через 4 дня, годовщина свадьбы"},
    {5, "Через 5 дней, праздник", "Через 5 дней, день рождения", "Через 5 дней, годовщина свадьбы"},
    {6, "Через 6 дней, праздник", "Через 6 дней, день рождения", "Через 6 дней, годовщина свадьбы"},
    {7, "Через неделю, праздник", "Через неделю, день рождения", "Через неделю, годовщина свадьбы"},
}};

inline const char* phraseOf(const DayPhraseRow& row, Occasion occasion) {
    switch (occasion) {
    case Occasion::Holiday:
        return row.holiday;
    case Occasion::Birthday:
        return row.birthday;
    case Occasion::Wedding:
        return row.wedding;
    }
    return "";
}

// The day that a phrase stands for, compared whole and case-sensitive; none for any other text.
inline std::optional<int> dayOfPhrase(const QString& text) {
    struct Phrase {
        QString text;
        int day;
    };
    // Converted once: a scan asks this for every hit.
    static const std::vector<Phrase> phrases = [] {
        std::vector<Phrase> all;
        for (const DayPhraseRow& row : kDayPhraseTable) {
            for (Occasion occasion : {Occasion::Holiday, Occasion::Birthday, Occasion::Wedding})
                all.push_back({QString::fromUtf8(phraseOf(row, occasion)), row.day});
        }
        return all;
    }();
    for (const Phrase& phrase : phrases) {
        if (text == phrase.text)
            return phrase.day;
    }
    return std::nullopt;
}

} // namespace outside
