// Reading the lines of the group tree file and the group-name rule.
#include "records/GroupTree.h"

#include "records/Codec1251.h"
#include "records/Folders.h"

namespace records {

QString GroupTreePath() {
    return OptionsFolder() + QStringLiteral("directory.opt");
}

TextFileLines ReadTextLines(const QString& path) {
    const FileRead file = readWholeFile(path);
    TextFileLines result;
    // Only the ReadStatus part is assigned, so the lines come with the read's outcome and reason
    // while the bytes stay behind in file.
    static_cast<ReadStatus&>(result) = file;
    if (file.outcome != ReadOutcome::Read)
        return result;
    const QByteArray& bytes = file.bytes;
    QStringList& lines = result.lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        // Each run between terminators is a line, empty ones included: the bytes a, CR, LF, LF, b,
        // CR give "a", "" and "b", and the final CR starts no further line since start then equals
        // the size.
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
    return result;
}

QString GroupNameOfLine(const QString& line) {
    qsizetype first = 0;
    qsizetype last = line.size();
    // Code units up to 32 are trimmed, so spaces, TABs and control characters go while any
    // character above code 32 stays.
    while (first < last && line[first].unicode() <= 32)
        ++first;
    while (last > first && line[last - 1].unicode() <= 32)
        --last;
    return line.mid(first, last - first);
}

} // namespace records
