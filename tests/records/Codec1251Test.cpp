/*
 * Tests the Windows-1251 conversion helpers and the record text fields built on them. It checks
 * that every byte value from 1 to 255 round-trips, and how decodeTextFile chooses between UTF-8
 * and Windows-1251. It also checks that an unmappable character becomes one '?', and how the short
 * strings and the comment of a TPeopleRecord are cut to capacity and read back.
 */
#include "records/Codec1251.h"
#include "records/PeopleRecord.h"

#include <gtest/gtest.h>

using namespace records;

TEST(Codec1251, EveryByteSurvivesARoundTrip) {
    QByteArray all;
    for (int b = 1; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(toCp1251(fromCp1251(all)), all);
}

TEST(Codec1251, TextFilesReadAsUtf8OrWindows1251) {
    const QString word = QStringLiteral("Привет");
    // In the cut case, "Привет" is twelve UTF-8 bytes, two per letter, so left(5) holds two
    // letters and half of the third; invalid UTF-8 is expected to fall back to Windows-1251.
    const struct {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {word.toUtf8(), word},                                     // the desktop editor's UTF-8
        {QByteArray("\xEF\xBB\xBF") + word.toUtf8(), word},        // with a byte-order mark
        {toCp1251(word), word},                                    // what the programs write
        {QByteArray("plain text\r\n"), QStringLiteral("plain text\r\n")},
        {QByteArray("\xEF\xBB\xBF"), QString()},
        {word.toUtf8().left(5), fromCp1251(word.toUtf8().left(5))}, // a cut UTF-8 sequence
        {QByteArray(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeTextFile(c.bytes), c.text) << c.bytes.toHex().toStdString();
}

TEST(Codec1251, CyrillicAndUnmappable) {
    EXPECT_EQ(toCp1251(QStringLiteral("Ёлкин ё №")), QByteArray("\xA8\xEB\xEA\xE8\xED \xB8 \xB9"));
    EXPECT_EQ(fromCp1251(QByteArray("\xC0\xFF")), QStringLiteral("Ая"));
    // One unmappable character is one '?', also beyond the 16-bit plane.
    EXPECT_EQ(toCp1251(QStringLiteral("a\u4E2Db\U0001F600c")), QByteArray("a?b?c"));
}

TEST(ShortString, CutToCapacityAndDamagedLength) {
    TPeopleRecord rec = emptyRecord();
    // Sixty letters go into city and the length byte reads 40, so the text is cut to the field's
    // capacity.
    setShortText(rec.city, QString(60, QChar(0x0416)));
    EXPECT_EQ(rec.city.length, 40);
    EXPECT_EQ(shortText(rec.city), QString(40, QChar(0x0416)));

    rec.Acase.length = 200; // damaged: never read past the field
    std::memcpy(rec.Acase.text, "abc", 3);
    EXPECT_EQ(shortText(rec.Acase), QStringLiteral("abc"));
}

TEST(Comment, ZeroTerminatedAndCapped) {
    TPeopleRecord rec = emptyRecord();
    // The 3000 characters are cut to kCommentCapacity, with a zero byte kept at that index.
    setCommentText(rec, QString(3000, QLatin1Char('x')));
    EXPECT_EQ(commentText(rec).size(), kCommentCapacity);
    EXPECT_EQ(rec.comment[kCommentCapacity], '\0');
    std::memset(rec.comment, 'y', sizeof rec.comment); // no terminator at all
    // With no zero byte anywhere in the array, the read still ends, at 2049 characters.
    EXPECT_EQ(commentText(rec).size(), 2049);
}
