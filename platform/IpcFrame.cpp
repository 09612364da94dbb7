// Encoding and strict decoding of message frames; a peer's bytes are never trusted.
#include "platform/IpcFrame.h"

#include <QtEndian>

#include <cstring>

namespace platform::ipcframe {

namespace {

// The first four bytes of every payload tell a request from a reply, so a decoder given the other
// kind refuses it.
constexpr char RequestMagic[4] = {'V', 'L', 'M', 'Q'};
constexpr char ReplyMagic[4] = {'V', 'L', 'M', 'R'};

// Appends the value in little-endian order whatever the host's order; put<quint32>(bytes, 5)
// appends 05 00 00 00.
template <typename T> void put(QByteArray& bytes, T value) {
    char raw[sizeof(T)];
    qToLittleEndian(value, raw);
    bytes.append(raw, sizeof(T));
}

class Reader {
public:
    explicit Reader(QByteArrayView bytes) : bytes_(bytes) {}

    // Reads only when enough bytes remain and advances only on success, so a failed read leaves
    // the position where it was.
    template <typename T> bool get(T& value) {
        if (bytes_.size() - pos_ < qsizetype(sizeof(T)))
            return false;
        value = qFromLittleEndian<T>(bytes_.data() + pos_);
        pos_ += sizeof(T);
        return true;
    }
    // The view points into the reader's bytes and lives no longer than they do; a negative size
    // from a caller's cast is refused.
    bool get(QByteArrayView& view, qsizetype size) {
        if (size < 0 || bytes_.size() - pos_ < size)
            return false;
        view = bytes_.sliced(pos_, size);
        pos_ += size;
        return true;
    }
    bool magic(const char (&expected)[4]) {
        QByteArrayView view;
        return get(view, 4) && std::memcmp(view.data(), expected, 4) == 0;
    }
    // Lets decoders refuse trailing bytes after the last field.
    bool atEnd() const { return pos_ == bytes_.size(); }

private:
    QByteArrayView bytes_;
    qsizetype pos_ = 0;
};

// A 12-byte reply payload (magic and result) gets the header 0C 00 00 00, making a 16-byte frame;
// an oversized payload gives an empty array, which callers treat as failure.
QByteArray framed(const QByteArray& payload) {
    if (payload.size() > qsizetype(MaxPayload))
        return {};
    QByteArray frame;
    frame.reserve(HeaderSize + payload.size());
    put<quint32>(frame, quint32(payload.size()));
    frame.append(payload);
    return frame;
}

} // namespace

std::optional<quint32> payloadLength(QByteArrayView header) {
    if (header.size() < HeaderSize)
        return std::nullopt;
    // The length is read first and bounded afterwards, so a huge announced length never reaches an
    // allocation.
    const quint32 length = qFromLittleEndian<quint32>(header.data());
    if (length > MaxPayload)
        return std::nullopt;
    return length;
}

QByteArray encodeRequest(const IpcMessage& message) {
    // Layout: magic, id (4), wParam (8), lParam (8), string count (4), then per string its UTF-8
    // length (4) and bytes; one string "ab" gives 34 bytes.
    QByteArray payload(RequestMagic, 4);
    put<quint32>(payload, message.id);
    put<qint64>(payload, message.wParam);
    put<qint64>(payload, message.lParam);
    put<quint32>(payload, quint32(message.strings.size()));
    for (const QString& text : message.strings) {
        const QByteArray utf8 = text.toUtf8();
        // Only each string is bounded here; the payload's total is bounded by framed.
        if (utf8.size() > qsizetype(MaxPayload))
            return {};
        put<quint32>(payload, quint32(utf8.size()));
        payload.append(utf8);
    }
    return framed(payload);
}

QByteArray encodeReply(qint64 result) {
    QByteArray payload(ReplyMagic, 4);
    put<qint64>(payload, result);
    return framed(payload);
}

std::optional<IpcMessage> decodeRequest(QByteArrayView payload) {
    // Refused before parsing, so oversized input costs no decoding work.
    if (payload.size() > qsizetype(MaxPayload))
        return std::nullopt;
    Reader reader(payload);
    IpcMessage message;
    quint32 count = 0;
    if (!reader.magic(RequestMagic) || !reader.get(message.id) || !reader.get(message.wParam) ||
        !reader.get(message.lParam) || !reader.get(count))
        return std::nullopt;
    // The count is not trusted for allocation: each string must be present in the payload.
    for (quint32 i = 0; i < count; ++i) {
        quint32 size = 0;
        QByteArrayView utf8;
        // A count far larger than the strings present fails at the first string the payload does
        // not hold.
        if (!reader.get(size) || !reader.get(utf8, qsizetype(size)))
            return std::nullopt;
        message.strings.append(QString::fromUtf8(utf8));
    }
    // Trailing bytes mean the frame is malformed, not a message with extra data.
    if (!reader.atEnd())
        return std::nullopt;
    return message;
}

std::optional<qint64> decodeReply(QByteArrayView payload) {
    Reader reader(payload);
    qint64 result = 0;
    // A valid reply payload is exactly 12 bytes: magic and the 8-byte result.
    if (!reader.magic(ReplyMagic) || !reader.get(result) || !reader.atEnd())
        return std::nullopt;
    return result;
}

} // namespace platform::ipcframe
