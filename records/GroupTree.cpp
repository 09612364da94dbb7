// Reading the lines of the group tree file and the group-name rule.
#include "records/GroupTree.h"

#include "records/Codec1251.h"
#include "records/Folders.h"

#include <QFile>

namespace records {

QString GroupTreePath() {
    return OptionsFolder() + QStringLiteral("directory.opt");
}

std::optional<QStringList> ReadTextLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    QStringList lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        lines.append(fromCp1251(bytes.constData() + start, end - start));
        // CR LF, LF or CR ends the line.
        if (end < bytes.size() && bytes[end] == '\r') {
            ++end;
            if (end < bytes.size() && bytes[end] == '\n')
                ++end;
        } else if (end < bytes.size()) {
            ++end;
        }
        start = end;
    }
    return lines;
}

QString GroupNameOfLine(const QString& line) {
    qsizetype first = 0;
    qsizetype last = line.size();
    while (first < last && line[first].unicode() <= 32)
        ++first;
    while (last > first && line[last - 1].unicode() <= 32)
        --last;
    return line.mid(first, last - first);
}

} // namespace records
