/*
 * Enciphers diary text for its file and reads it back. EncryptText does in one pass what
 * XorWithKey followed by Pack does. DecryptText undoes it with Unpack, a strip of trailing 255
 * bytes and the same XOR, which is its own inverse. The check numbers tie a text's length to the
 * key: CheckNumberOf adds the key's length, the text's length, SumChars of the key and the body's
 * length, and TextUnderKey subtracts all but the text length back out to learn how many unpacked
 * bytes are text.
 */
#include "diary/DiaryCipher.h"

namespace lumettra {

namespace {

constexpr char EntryStart[] = "<br><br><b>";
constexpr char DateEnd[] = "</b><br><br>";

// The body's length without a final CR LF, so a body with or without one gives the same text
// length in TextUnderKey.
qsizetype bodyLength(const QByteArray& encoded) {
    return encoded.endsWith("\r\n") ? encoded.size() - 2 : encoded.size();
}

} // namespace

QByteArray XorWithKey(QByteArray text, const QByteArray& key) {
    const qsizetype m = key.size();
    // An empty key returns the text unchanged; the check also keeps 1 % m below from dividing by
    // zero.
    if (m == 0 || text.isEmpty())
        return text;
    char* bytes = text.data();
    const char* k = key.constData();
    // Byte i (from 1) takes key[i mod m]: the first byte the key's second character.
    qsizetype j = 1 % m;
    for (qsizetype i = 0; i < text.size(); ++i) {
        bytes[i] = char(bytes[i] ^ k[j]);
        if (++j == m)
            j = 0;
    }
    return text;
}

// Example: bytes 0x41 0x42 0x43 give the six-bit groups 16, 20, 9 and 3, so the characters 64, 68,
// 57 and 51, that is "@D93".
QByteArray Pack(QByteArray bytes) {
    while (bytes.size() % 3 != 0)
        bytes.append(char(255));
    QByteArray body(bytes.size() / 3 * 4, Qt::Uninitialized);
    const auto* in = reinterpret_cast<const quint8*>(bytes.constData());
    char* out = body.data();
    for (qsizetype i = 0; i < bytes.size(); i += 3, out += 4) {
        const quint8 b0 = in[i], b1 = in[i + 1], b2 = in[i + 2];
        out[0] = char(48 + (b0 >> 2));
        out[1] = char(48 + (((b0 & 3) << 4) | (b1 >> 4)));
        out[2] = char(48 + (((b1 & 15) << 2) | (b2 >> 6)));
        out[3] = char(48 + (b2 & 63));
    }
    return body;
}

// No character is checked against the range '0' to 'o'; the masks and the & 255 keep each result
// to one byte.
QByteArray Unpack(const QByteArray& body) {
    const qsizetype groups = body.size() / 4;
    QByteArray bytes(groups * 3, Qt::Uninitialized);
    const auto* in = reinterpret_cast<const quint8*>(body.constData());
    char* out = bytes.data();
    for (qsizetype g = 0; g < groups; ++g, in += 4, out += 3) {
        const int c0 = in[0] - 48, c1 = in[1] - 48, c2 = in[2] - 48, c3 = in[3] - 48;
        out[0] = char(((c0 << 2) | ((c1 & 48) >> 4)) & 255);
        out[1] = char((((c1 & 15) << 4) | ((c2 & 60) >> 2)) & 255);
        out[2] = char((((c2 & 3) << 6) | c3) & 255);
    }
    return bytes;
}

QByteArray EncryptText(const QByteArray& text, const QByteArray& key) {
    if (text.isEmpty() || key.isEmpty())
        return {};
    // XOR, padding and packing in one pass, straight into the body.
    const qsizetype n = text.size();
    const qsizetype m = key.size();
    QByteArray body((n + 2) / 3 * 4, Qt::Uninitialized);
    const auto* in = reinterpret_cast<const quint8*>(text.constData());
    const auto* k = reinterpret_cast<const quint8*>(key.constData());
    char* out = body.data();
    qsizetype j = 1 % m;
    // Padding past the text's end is 255 not XORed with the key and does not advance the key
    // index, so the body equals Pack(XorWithKey(text, key)).
    const auto next = [&](qsizetype i) -> quint8 {
        if (i >= n)
            return 255;
        const quint8 b = in[i] ^ k[j];
        if (++j == m)
            j = 0;
        return b;
    };
    for (qsizetype i = 0; i < n; i += 3, out += 4) {
        const quint8 b0 = next(i), b1 = next(i + 1), b2 = next(i + 2);
        out[0] = char(48 + (b0 >> 2));
        out[1] = char(48 + (((b0 & 3) << 4) | (b1 >> 4)));
        out[2] = char(48 + (((b1 & 15) << 2) | (b2 >> 6)));
        out[3] = char(48 + (b2 & 63));
    }
    return body;
}

QByteArray DecryptText(const QByteArray& body, const QByteArray& key) {
    if (body.isEmpty() || key.isEmpty())
        return {};
    QByteArray bytes = Unpack(body);
    while (!bytes.isEmpty() && quint8(bytes.back()) == 255)
        bytes.chop(1);
    return XorWithKey(bytes, key);
}

// An empty or one-character text sums to zero.
qint64 SumChars(const QByteArray& text) {
    qint64 sum = 0;
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        sum += quint8(text[i]);
    return sum;
}

qint64 PasswordCheck(const QByteArray& key, const QByteArray& encoded) {
    return key.size() + SumChars(key) + (encoded.size() - 2) + DecryptText(encoded, key).size();
}

qint64 CheckNumberOf(const QByteArray& text, const QByteArray& key) {
    return key.size() + text.size() + SumChars(key) + EncryptText(text, key).size();
}

bool TextUnderKey(const QByteArray& key, qint64 checkNumber, const QByteArray& encoded, QByteArray* plain) {
    if (key.isEmpty())
        return false;
    // Example: key "ab" sums to 97, its last character excluded; a 10-byte text packs to 16
    // characters, so its check number is 2 + 10 + 97 + 16 = 125, and here 125 - 2 - 97 - 16 gives
    // the length 10.
    const qint64 length = checkNumber - key.size() - SumChars(key) - bodyLength(encoded);
    QByteArray unpacked = Unpack(encoded);
    // In that example the 16 characters unpack to 12 bytes, so the length must be 10 to 12, and
    // bytes 10 and 11 must both be 255, the padding Pack adds.
    if (length < 0 || length > unpacked.size() || length < unpacked.size() - 2)
        return false;
    for (qsizetype i = qsizetype(length); i < unpacked.size(); ++i)
        if (quint8(unpacked[i]) != 255)
            return false;
    unpacked.truncate(qsizetype(length));
    QByteArray text = XorWithKey(std::move(unpacked), key);
    if (!IsDiaryText(text))
        return false;
    if (plain)
        *plain = std::move(text);
    return true;
}

bool IsDiaryText(const QByteArray& text) {
    const QByteArrayView all(text);
    const qsizetype startLength = qsizetype(sizeof EntryStart - 1);
    const qsizetype dateEndLength = qsizetype(sizeof DateEnd - 1);
    qsizetype at = 0;
    // Empty text passes as zero entries; each pass consumes one whole entry, and a text stopping
    // at '<' comes back here, where that '<' must start the next entry.
    while (at < all.size()) {
        if (!all.sliced(at).startsWith(EntryStart))
            return false;
        at += startLength;
        // The date runs to "</b><br><br>" without '<', '>' or control characters.
        while (at < all.size() && all[at] != '<') {
            const auto c = quint8(all[at]);
            if (c < 32 || c == 127 || c == '>')
                return false;
            ++at;
        }
        if (!all.sliced(at).startsWith(DateEnd))
            return false;
        at += dateEndLength;
        // The text runs to the next '<', which must start the next entry, without a '>'.
        while (at < all.size() && all[at] != '<') {
            if (all[at] == '>')
                return false;
            ++at;
        }
    }
    return true;
}

} // namespace lumettra
