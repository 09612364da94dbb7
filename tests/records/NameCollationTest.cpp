#include "records/NameCollation.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace records;

TEST(NameCollation, RussianOrderWithCaseIgnored) {
    // Ё sorts with Е, not after Я as its code point would put it.
    const QStringList ordered = {QStringLiteral("Абрамов"), QStringLiteral("Елисеев"),
                                 QStringLiteral("Ёлкин"),   QStringLiteral("Емельянов"),
                                 QStringLiteral("Иванов"),  QStringLiteral("Юдин"),
                                 QStringLiteral("Яковлева")};
    for (qsizetype a = 0; a < ordered.size(); ++a) {
        for (qsizetype b = 0; b < ordered.size(); ++b) {
            const int expected = a < b ? -1 : a > b ? 1 : 0;
            const int got = NameCollation::compare(ordered[a], ordered[b]);
            EXPECT_EQ((got > 0) - (got < 0), expected)
                << ordered[a].toStdString() << " " << ordered[b].toStdString();
            const int byKey = NameCollation::sortKey(ordered[a]).compare(NameCollation::sortKey(ordered[b]));
            EXPECT_EQ((byKey > 0) - (byKey < 0), expected);
        }
    }
    EXPECT_EQ(NameCollation::compare(QStringLiteral("иванов"), QStringLiteral("ИВАНОВ")), 0);
    EXPECT_EQ(NameCollation::sortKey(QStringLiteral("иванов"))
                  .compare(NameCollation::sortKey(QStringLiteral("Иванов"))),
              0);
    EXPECT_TRUE(NameCollation::less(QString(), QStringLiteral("А")));
}
