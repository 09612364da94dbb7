// Sticker records: what every creator cuts, and which parts of "Stickers.sdb" are read and written.
#include "records/StickerFile.h"

#include "records/Codec1251.h"

#include <gtest/gtest.h>

namespace {

using records::TStickerRec;

// Ж lies outside ASCII, so these cuts count characters. The name keeps at most 45, the caption at
// most 50 and the text at most 255, as the cases of 60 and 2048 characters show.
TEST(StickerFile, CreatorsCutTheNameTheCaptionAndTheText) {
    const struct {
        int titleLength, textLength;
        int name, caption, text;
    } cases[] = {
        {60, 10, 45, 50, 10},
        {45, 255, 45, 45, 255},
        {3, 2048, 3, 3, 255},
    };
    for (const auto& c : cases) {
        const TStickerRec rec =
            records::makeSticker(QString(c.titleLength, QChar(u'Ж')), QString(c.textLength, u'x'));
        EXPECT_EQ(records::shortText(rec.StickerName), QString(c.name, QChar(u'Ж')));
        EXPECT_EQ(records::shortText(rec.StickerCaption), QString(c.caption, QChar(u'Ж')));
        EXPECT_EQ(records::shortText(rec.StickerText).size(), c.text);
        EXPECT_EQ(rec.Closed, 0);
        EXPECT_EQ(rec.IsFile, 0);
        // A new sticker starts with its closed and file flags clear and with the first and last
        // bytes of its handle zero.
        EXPECT_EQ(rec.StickerHandle[0] | rec.StickerHandle[3], 0);
    }
}

TEST(StickerFile, WholeRecordsAreReadAndOpenOnesWrittenAsTheyCame) {
    QByteArray bytes;
    for (int i = 0; i < 2; ++i) {
        // Each record is 359 bytes. The trailing 100 bytes are short of a record, and the parser
        // drops them.
        QByteArray rec(359, char(0x5A + i));
        rec[0] = 4; // "name" of four characters, the rest of the field left as it was
        bytes += rec;
    }
    bytes += QByteArray(100, '\x7F');
    QList<TStickerRec> recs = records::parseStickers(bytes);
    ASSERT_EQ(recs.size(), 2);
    // The second record's fill byte shows through in its handle, so fields keep the raw bytes.
    EXPECT_EQ(recs[1].StickerHandle[2], 0x5B);
    recs[0].Closed = 0;
    recs[1].Closed = 0;
    QByteArray expected = bytes.left(2 * 359);
    // Closed sits at byte 357 of each record. Writing changes only that byte and leaves closed
    // records out.
    expected[357] = 0;
    expected[359 + 357] = 0;
    EXPECT_EQ(records::stickerBytes(recs), expected);
    recs[0].Closed = 1;
    EXPECT_EQ(records::stickerBytes(recs), expected.mid(359));
    recs[1].Closed = 1;
    EXPECT_TRUE(records::stickerBytes(recs).isEmpty());
}

} // namespace
