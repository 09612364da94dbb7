// Count texts: the plural rule and the per-kind list.
#include "organiser/main/CountTexts.h"

namespace organiser {

// The Russian plural follows the last digit unless the last two digits are 11 to 14. For 21:
// lastTwo 21, last 1, so "запись". For 112: lastTwo 12, so "записей".
QString RecordCountText(int count) {
    if (count == 0)
        return QStringLiteral("Пусто");
    const int lastTwo = count % 100;
    const int last = count % 10;
    const char* suffix = " записей";
    if (lastTwo < 11 || lastTwo > 14) {
        if (last == 1)
            suffix = " запись";
        else if (last >= 2 && last <= 4)
            suffix = " записи";
    }
    return QString::number(count) + QString::fromUtf8(suffix);
}

// For example, {2, 0, 1, 0, 0} gives "Человек: 2 Телефонов: 1 ", with a trailing blank.
QString KindCountText(const std::array<int, 5>& counts) {
    static constexpr const char* labels[5] = {
        "Человек: ", "Текстовых: ", "Телефонов: ", "Картинок: ", "Событий: "};
    QString text;
    for (std::size_t kind = 0; kind < counts.size(); ++kind)
        if (counts[kind] != 0)
            text += QString::fromUtf8(labels[kind]) + QString::number(counts[kind]) + QLatin1Char(' ');
    return text;
}

} // namespace organiser
