// Reading and writing the default address file.
#include "organiser/editor/DefaultAddress.h"

#include "records/AtomicFile.h"
#include "records/Codec1251.h"
#include "records/FileRead.h"
#include "records/Folders.h"

namespace organiser {

QString DefaultAddress::path() {
    return records::joinPath(records::OptionsFolder(), QStringLiteral("defaultaddress.opt"));
}

QStringList DefaultAddress::read(const QString& path) {
    QStringList lines;
    const records::FileRead file = records::readWholeFile(path);
    if (file.outcome == records::ReadOutcome::Read) {
        // A line ends at CR LF, LF or CR, as the text-file reader of the original took them.
        QString text = records::fromCp1251(file.bytes);
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        lines = text.split(u'\n');
        if (text.endsWith(u'\n'))
            lines.removeLast();
    }
    lines = lines.mid(0, kLineCount);
    while (lines.size() < kLineCount)
        lines << QString();
    return lines;
}

bool DefaultAddress::write(const QString& path, const QStringList& lines, QString* error) {
    QByteArray bytes;
    for (int i = 0; i < kLineCount; ++i)
        bytes += records::toCp1251(lines.value(i)) + "\r\n";
    return records::writeFileAtomically(path, bytes, error);
}

} // namespace organiser
