// Reading and writing single keys of a profile file, re-reading the file for every operation.
#include "records/IniFile.h"

#include "records/AtomicFile.h"
#include "records/Codec1251.h"
#include "records/FileRead.h"
#include "records/IniText.h"

#include <optional>
#include <utility>

namespace records {

namespace {

// Returns -1 for any byte that is not a hexadecimal digit of either case; both parsers below stop
// on it.
int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Hexadecimal after "0x" may fill all 32 bits (0xFFFFFFFF is -1); decimal must fit a signed
// 32-bit integer.
std::optional<int> parseInteger(const QByteArray& text) {
    // A bare "0x" is not taken as hexadecimal and then fails in the decimal branch at the 'x'.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        quint64 value = 0;
        for (qsizetype i = 2; i < text.size(); ++i) {
            const int digit = hexDigit(text[i]);
            if (digit < 0)
                return std::nullopt;
            value = value * 16 + static_cast<quint64>(digit);
            // Checked after each digit, so the value stays far inside 64 bits: "0xFFFFFFFF" gives
            // -1, while "0x100000000" fails at its ninth digit.
            if (value > 0xFFFFFFFFull)
                return std::nullopt;
        }
        return static_cast<int>(static_cast<quint32>(value));
    }
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text[0] == '-';
    if (!text.isEmpty() && (text[0] == '-' || text[0] == '+'))
        ++i;
    // An empty text, or a sign with no digits after it, is no number.
    if (i == text.size())
        return std::nullopt;
    // The negative limit is one larger, so "-2147483648" is accepted while "2147483648" is
    // rejected.
    const qint64 limit = negative ? 2147483648LL : 2147483647LL;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
        if (value > limit)
            return std::nullopt;
    }
    // Negating in 64 bits keeps -2147483648 representable before the narrowing cast.
    return static_cast<int>(negative ? -value : value);
}

} // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {}

QByteArray IniFile::readValue(const QString& section, const QString& key, bool* found) const {
    *found = false;
    // A file that cannot be read gives the defaults, as a missing one does.
    FileRead file = readWholeFile(path_);
    if (file.outcome != ReadOutcome::Read)
        return {};
    const IniText text(std::move(file.bytes));
    const auto line = text.findKey(section, key);
    if (!line)
        return {};
    *found = true;
    // The cut is on the raw Windows-1251 bytes, which are one per character.
    return text.value(*line).left(kMaxValueLength);
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const {
    bool found = false;
    const QByteArray value = readValue(section, key, &found);
    return found ? fromCp1251(value) : defaultValue;
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
    bool found = false;
    const QByteArray value = readValue(section, key, &found);
    // A value that is present but not a number gives the default, just as a missing key does.
    return found ? parseInteger(value).value_or(defaultValue) : defaultValue;
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const {
    // The default travels as 1 or 0, so a malformed value still gives defaultValue.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

QByteArray IniFile::readBinary(const QString& section, const QString& key) const {
    bool found = false;
    const QByteArray text = readValue(section, key, &found);
    QByteArray bytes;
    // A missing key gives an empty text and so no bytes; an odd last digit is ignored, so "ABC"
    // gives the single byte 0xAB.
    for (qsizetype i = 0; i + 1 < text.size(); i += 2) {
        const int high = hexDigit(text[i]);
        const int low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            break;
        bytes.append(static_cast<char>(high << 4 | low));
    }
    return bytes;
}

bool IniFile::writeChanges(const QList<IniChange>& changes, QString* error, QString* reason) const {
    QString systemReason;
    // A missing file starts from an empty text, so the first write creates it; an unreadable one
    // stops here, since replacing it would lose keys that could not be seen.
    if (auto text = IniText::loadForChange(path_, &systemReason)) {
        // Applied in order on the same text, so a key named twice keeps the later value.
        for (const IniChange& change : changes)
            text->setKey(change.section, change.key, change.value);
        if (writeFileAtomically(path_, text->bytes(), &systemReason))
            return true;
    }
    if (error)
        *error = QStringLiteral("Unable to write to %1").arg(path_);
    if (reason)
        *reason = systemReason;
    return false;
}

QByteArray IniFile::encodeString(const QString& value) {
    return toCp1251(value);
}

QByteArray IniFile::encodeInteger(int value) {
    return QByteArray::number(value);
}

QByteArray IniFile::encodeBool(bool value) {
    return value ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value,
                          QString* error) const {
    return writeChanges({{section, key, encodeString(value)}}, error);
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value, QString* error) const {
    return writeChanges({{section, key, encodeInteger(value)}}, error);
}

bool IniFile::writeBool(const QString& section, const QString& key, bool value, QString* error) const {
    return writeChanges({{section, key, encodeBool(value)}}, error);
}

bool IniFile::writeBinary(const QString& section, const QString& key, const QByteArray& value,
                          QString* error) const {
    // Upper-case hexadecimal, two digits per byte, which readBinary reads back.
    return writeChanges({{section, key, value.toHex().toUpper()}}, error);
}

} // namespace records
