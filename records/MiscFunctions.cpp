// Digits of a phone number and the version text of a program file.
#include "records/MiscFunctions.h"

#include "records/VersionInfo.h"

namespace records {

// Only ASCII digits are kept: "+7 (812) 555-01" gives "781255501".
QString DigitsOnly(const QString& s) {
    QString digits;
    for (const QChar c : s)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    return digits;
}

QString FileVersionOf(const QString& fileName) {
    static const QString none = QStringLiteral("0.0.0.0");
    const VersionInfo info = VersionInfo::fromFile(fileName);
    if (info.isEmpty())
        return none;
    QString key;
    // The first four bytes of the translation hold two 16-bit words; without four bytes the key
    // stays empty.
    if (const auto translation = info.query(QStringLiteral("\\VarFileInfo\\Translation"));
        translation && translation->data.size() >= 4) {
        // Low byte first: bytes 0x19, 0x04 give the word 0x0419.
        const auto word = [&](int at) {
            return static_cast<quint16>(static_cast<quint8>(translation->data[at]) |
                                        static_cast<quint8>(translation->data[at + 1]) << 8);
        };
        key = translationKey(word(0), word(2));
    }
    const auto value =
        info.query(QStringLiteral("\\StringFileInfo\\") + key + QStringLiteral("\\FileVersion"));
    if (!value || value->length < 2)
        return none;
    return value->text();
}

} // namespace records
