// Splitting texts into lines and joining them with CR LF.
#include "records/TextLines.h"

namespace records {

namespace {

template <typename Text, typename Char, typename List>
List split(const Text& whole, Char nul, Char cr, Char lf) {
    // Everything from the first NUL on is ignored, as if the text ended there.
    const qsizetype end = whole.indexOf(nul);
    const Text text = end < 0 ? whole : whole.left(end);
    List lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const Char c = text.at(i);
        if (c == cr || c == lf) {
            lines.append(text.mid(start, i - start));
            // A CR directly followed by LF is one break. A CR followed by another CR ends an empty
            // line, so "a\r\rb" gives "a", "", "b".
            if (c == cr && i + 1 < text.size() && text.at(i + 1) == lf)
                ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    // Text after the last break becomes the last line. A break at the very end leaves start equal
    // to the size, so no empty line is added.
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

} // namespace

QStringList splitLines(const QString& text) {
    return split<QString, QChar, QStringList>(text, QChar(0), QChar('\r'), QChar('\n'));
}

QList<QByteArray> splitLines(const QByteArray& bytes) {
    return split<QByteArray, char, QList<QByteArray>>(bytes, '\0', '\r', '\n');
}

QString joinLinesCrLf(const QStringList& lines) {
    QString text;
    // The last line gets CR LF too, and an empty list gives an empty text.
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

QByteArray joinLinesCrLf(const QList<QByteArray>& lines) {
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

} // namespace records
