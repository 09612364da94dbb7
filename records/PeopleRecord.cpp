// Reading and writing the text fields of a record.
#include "records/PeopleRecord.h"

#include "records/Codec1251.h"

#include <algorithm>

namespace records {

QString shortTextFromBytes(const std::uint8_t* field, int capacity) {
    // The length byte is capped at the capacity, so a damaged 200 in a 35-byte field reads only 35
    // bytes.
    const int length = std::min<int>(field[0], capacity);
    return fromCp1251(reinterpret_cast<const char*>(field + 1), length);
}

void setShortTextBytes(std::uint8_t* field, int capacity, const QString& text) {
    const QByteArray bytes = toCp1251(text).left(capacity);
    // The length byte and every capacity byte are cleared first, so nothing of a longer earlier
    // text stays.
    std::memset(field, 0, static_cast<std::size_t>(capacity) + 1);
    field[0] = static_cast<std::uint8_t>(bytes.size());
    std::memcpy(field + 1, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString commentText(const TPeopleRecord& rec) {
    const char* begin = rec.comment;
    // Without a zero byte, all 2049 bytes are read.
    const char* end = static_cast<const char*>(std::memchr(begin, 0, sizeof rec.comment));
    return fromCp1251(begin, end ? end - begin : qsizetype(sizeof rec.comment));
}

void setCommentText(TPeopleRecord& rec, const QString& text) {
    // Cutting at 2048 of the 2049 bytes keeps the last byte zero after the memset, so the text
    // always ends in a zero.
    const QByteArray bytes = toCp1251(text).left(kCommentCapacity);
    std::memset(rec.comment, 0, sizeof rec.comment);
    std::memcpy(rec.comment, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace records
