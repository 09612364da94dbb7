#include "records/NameCollation.h"

#include <gtest/gtest.h>

using namespace records;

namespace {

int sign(int n) {
    return (n > 0) - (n < 0);
}

struct Pair {
    const char* first;
    const char* second;
    int order; // -1: first sorts before second, 0: they are equal
};

TEST(NameCollation, PairsCompareAlikeByNameAndByKey) {
    const Pair pairs[] = {
        // Latin before Cyrillic, whatever the locale.
        {"Smith John", "Абрамов Антон", -1},
        {"zed", "Абрамов", -1},
        // Ё with Е, not after Я as its code point would put it; Й a letter after И.
        {"Елисеев", "Ёлкин", -1},
        {"Ёлкин", "Емельянов", -1},
        {"Иванов", "Ивлев", -1},
        {"Ивлев", "Йа", -1},
        {"Йод", "Каменев", -1},
        {"Юдин", "Яковлева", -1},
        // Blanks count; the hyphen and the apostrophe only between names equal without them.
        {"Петров Пётр", "Петрова Анна", -1},
        {"Петрова Анна", "Петров-Водкин Кузьма", -1},
        {"Петров Пётр", "Петров-Водкин Кузьма", -1},
        {"Оникс", "О'Нил", -1},
        {"О'Нил", "Онищенко", -1},
        {"Ким-Ли", "Кимли", -1}, // equal without the mark: no longer equal with it
        {"О'Нил", "ОНил", -1},
        // Letter case is ignored.
        {"иванов", "ИВАНОВ", 0},
        {"петров-водкин", "Петров-Водкин", 0},
        {"", "А", -1},
    };
    for (const Pair& p : pairs) {
        const QString a = QString::fromUtf8(p.first);
        const QString b = QString::fromUtf8(p.second);
        SCOPED_TRACE(std::string(p.first) + " / " + p.second);
        EXPECT_EQ(sign(NameCollation::compare(a, b)), p.order);
        EXPECT_EQ(sign(NameCollation::compare(b, a)), -p.order);
        EXPECT_EQ(sign(NameCollation::sortKey(a).compare(NameCollation::sortKey(b))), p.order);
        EXPECT_EQ(sign(NameCollation::sortKey(b).compare(NameCollation::sortKey(a))), -p.order);
    }
}

} // namespace
