/*
 * Converts the CanLoad setting between its stored bytes (Windows-1251 lines, each written with CR
 * LF) and a list of names. ReadCanLoad and WriteCanLoad go through the settings file at the given
 * path.
 */
#include "organiser/plugins/CanLoad.h"

#include "records/Codec1251.h"
#include "records/Settings.h"

namespace organiser {

QStringList CanLoadLines(const QByteArray& bytes) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        lines << records::fromCp1251(bytes.mid(start, i - start));
        // CR LF counts as one break, and a lone CR or LF also ends a line, so "a\r\nb\n" gives "a"
        // and "b".
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // A last line with no break after it is kept, but a trailing break adds no empty line.
    if (start < bytes.size())
        lines << records::fromCp1251(bytes.mid(start));
    return lines;
}

QByteArray CanLoadBytes(const QStringList& names) {
    QByteArray bytes;
    for (const QString& name : names)
        bytes += records::toCp1251(name) + QByteArrayLiteral("\r\n");
    return bytes;
}

QStringList ReadCanLoad(const QString& iniPath) {
    return CanLoadLines(records::Settings(iniPath).read(records::keys::CanLoad));
}

bool WriteCanLoad(const QString& iniPath, const QStringList& names, QString* error) {
    return records::Settings(iniPath).write(records::keys::CanLoad, CanLoadBytes(names), error);
}

} // namespace organiser
