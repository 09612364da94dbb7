// "Stickers.sdb": sticker records one after another, without header.
#include "records/StickerFile.h"

#include "records/Codec1251.h"

#include <cstring>

namespace records {

// Every byte starts at zero, including those past each short text's end, so a new record is all
// zeros except what is set below.
TStickerRec emptySticker() {
    TStickerRec rec;
    std::memset(&rec, 0, sizeof rec);
    return rec;
}

TStickerRec makeSticker(const QString& title, const QString& text) {
    TStickerRec rec = emptySticker();
    setShortText(rec.StickerName, title);
    setShortText(rec.StickerCaption, title);
    // A cut between the CR and the LF of a line break would leave a stray CR at the end.
    constexpr qsizetype capacity = sizeof rec.StickerText - 1;
    // The limit counts bytes of the Windows-1251 form, so the text is encoded before it is cut.
    // With a capacity of 255, a text whose 255th and 256th bytes are CR and LF keeps only 254
    // bytes.
    const QByteArray bytes = toCp1251(text);
    const bool splitsLineBreak =
        bytes.size() > capacity && bytes[capacity - 1] == '\r' && bytes[capacity] == '\n';
    setShortText(rec.StickerText, fromCp1251(bytes.left(splitsLineBreak ? capacity - 1 : capacity)));
    return rec;
}

QString stickerFilePath(const QString& baseName) {
    return baseName + QStringLiteral(".sdb");
}

QList<TStickerRec> parseStickers(const QByteArray& bytes) {
    QList<TStickerRec> stickers;
    // Only whole records are read: 800 bytes hold two 359-byte records, and the last 82 bytes are
    // ignored.
    const qsizetype count = bytes.size() / qsizetype(sizeof(TStickerRec));
    stickers.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        TStickerRec rec;
        // The record is copied out of the buffer at the byte offset i * 359.
        std::memcpy(&rec, bytes.constData() + i * qsizetype(sizeof rec), sizeof rec);
        stickers << rec;
    }
    return stickers;
}

QByteArray stickerBytes(const QList<TStickerRec>& stickers) {
    QByteArray bytes;
    // Closed stickers are dropped, so writing the list back removes them from the file.
    for (const TStickerRec& rec : stickers)
        if (rec.Closed == 0)
            bytes.append(reinterpret_cast<const char*>(&rec), qsizetype(sizeof rec));
    return bytes;
}

} // namespace records
