// Attached text files read for the text views.
#include "views/AttachedText.h"

#include "platform/PageView.h"
#include "records/FileRead.h"

#include <QStringDecoder>

namespace views {

namespace {

// How many bytes at the end begin a UTF-8 character that the cut left unfinished.
qsizetype unfinishedUtf8Tail(const QByteArray& bytes) {
    for (qsizetype back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte: the start lies further back
        const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

// The decoder takes a character left unfinished at the end for no error.
bool isUtf8(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)utf8.decode(bytes);
    return !utf8.hasError() && unfinishedUtf8Tail(bytes) == 0;
}

} // namespace

QString ReadAttachedText(const QString& path, qint64 limit) {
    records::FileRead read = records::readWholeFile(path, limit + 1);
    if (read.outcome != records::ReadOutcome::Read)
        return QString();
    if (read.bytes.size() > limit) {
        read.bytes.truncate(limit);
        // A UTF-8 text cut inside a character would no longer read as UTF-8 at all.
        if (const qsizetype tail = unfinishedUtf8Tail(read.bytes)) {
            const QByteArray whole = read.bytes.left(read.bytes.size() - tail);
            if (isUtf8(whole))
                read.bytes = whole;
        }
    }
    return platform::PageView::decodeText(read.bytes);
}

} // namespace views
