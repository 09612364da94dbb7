#include "diary/DiaryCipher.h"

namespace lumettra {

namespace {

constexpr char EntryStart[] = "<br><br><b>";
constexpr char DateEnd[] = "</b><br><br>";

qsizetype bodyLength(const QByteArray& encoded) {
    return encoded.endsWith("\r\n") ? encoded.size() - 2 : encoded.size();
}

} // namespace

QByteArray XorWithKey(QByteArray text, const QByteArray& key) {
    const qsizetype m = key.size();
    if (m == 0)
        return text;
    for (qsizetype i = 1; i <= text.size(); ++i)
        text[i - 1] = char(text[i - 1] ^ key[i % m]);
    return text;
}

QByteArray Pack(QByteArray bytes) {
    while (bytes.size() % 3 != 0)
        bytes.append(char(255));
    QByteArray body;
    body.reserve(bytes.size() / 3 * 4);
    for (qsizetype i = 0; i < bytes.size(); i += 3) {
        const auto b0 = quint8(bytes[i]), b1 = quint8(bytes[i + 1]), b2 = quint8(bytes[i + 2]);
        body.append(char(48 + (b0 >> 2)));
        body.append(char(48 + (((b0 & 3) << 4) | (b1 >> 4))));
        body.append(char(48 + (((b1 & 15) << 2) | (b2 >> 6))));
        body.append(char(48 + (b2 & 63)));
    }
    return body;
}

QByteArray Unpack(const QByteArray& body) {
    QByteArray bytes;
    bytes.reserve(body.size() / 4 * 3);
    for (qsizetype i = 0; i + 4 <= body.size(); i += 4) {
        const int c0 = quint8(body[i]) - 48, c1 = quint8(body[i + 1]) - 48, c2 = quint8(body[i + 2]) - 48,
                  c3 = quint8(body[i + 3]) - 48;
        bytes.append(char(((c0 << 2) | ((c1 & 48) >> 4)) & 255));
        bytes.append(char((((c1 & 15) << 4) | ((c2 & 60) >> 2)) & 255));
        bytes.append(char((((c2 & 3) << 6) | c3) & 255));
    }
    return bytes;
}

QByteArray EncryptText(const QByteArray& text, const QByteArray& key) {
    if (text.isEmpty() || key.isEmpty())
        return {};
    return Pack(XorWithKey(text, key));
}

QByteArray DecryptText(const QByteArray& body, const QByteArray& key) {
    if (body.isEmpty() || key.isEmpty())
        return {};
    QByteArray bytes = Unpack(body);
    while (!bytes.isEmpty() && quint8(bytes.back()) == 255)
        bytes.chop(1);
    return XorWithKey(bytes, key);
}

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
    const qint64 length = checkNumber - key.size() - SumChars(key) - bodyLength(encoded);
    const QByteArray unpacked = Unpack(encoded);
    if (length < 0 || length > unpacked.size() || length < unpacked.size() - 2)
        return false;
    for (qsizetype i = qsizetype(length); i < unpacked.size(); ++i)
        if (quint8(unpacked[i]) != 255)
            return false;
    QByteArray text = XorWithKey(unpacked.left(qsizetype(length)), key);
    if (!IsDiaryText(text))
        return false;
    if (plain)
        *plain = std::move(text);
    return true;
}

bool IsDiaryText(const QByteArray& text) {
    const qsizetype startLength = qsizetype(sizeof EntryStart - 1);
    const qsizetype dateEndLength = qsizetype(sizeof DateEnd - 1);
    qsizetype at = 0;
    while (at < text.size()) {
        if (!QByteArrayView(text).sliced(at).startsWith(EntryStart))
            return false;
        at += startLength;
        const qsizetype dateEnd = text.indexOf(DateEnd, at);
        if (dateEnd < 0)
            return false;
        for (qsizetype i = at; i < dateEnd; ++i) {
            const auto c = quint8(text[i]);
            if (c < 32 || c == 127 || c == '<' || c == '>')
                return false;
        }
        at = dateEnd + dateEndLength;
        // The entry's text runs to the next '<', which must start the next entry.
        const qsizetype next = text.indexOf('<', at);
        if (next >= 0 && text.indexOf('>', at) >= 0 && text.indexOf('>', at) < next)
            return false;
        if (next < 0) {
            if (text.indexOf('>', at) >= 0)
                return false;
            return true;
        }
        at = next;
    }
    return true;
}

} // namespace lumettra
