// The page view on QTextBrowser: decoding pages, resolving their pictures, routing their links.
#include "platform/PageView.h"

#include "platform/Desktop.h"
#include "platform/Picture.h"
#include "records/Codec1251.h"
#include "records/FileRead.h"
#include "records/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextDocument>

#include <array>
#include <new>
#include <optional>
#include <span>

namespace platform {

namespace {

struct KindByExtension {
    QLatin1String extension;
    PageView::FileKind kind;
};

constexpr std::array kKinds = {
    KindByExtension{QLatin1String(".htm"), PageView::FileKind::Page},
    KindByExtension{QLatin1String(".html"), PageView::FileKind::Page},
    KindByExtension{QLatin1String(".txt"), PageView::FileKind::Text},
    KindByExtension{QLatin1String(".png"), PageView::FileKind::Picture},
    KindByExtension{QLatin1String(".gif"), PageView::FileKind::Picture},
    KindByExtension{QLatin1String(".jpg"), PageView::FileKind::Picture},
    KindByExtension{QLatin1String(".jpeg"), PageView::FileKind::Picture},
    KindByExtension{QLatin1String(".bmp"), PageView::FileKind::Picture},
    KindByExtension{QLatin1String(".ico"), PageView::FileKind::Picture},
};

struct ByteOrderMark {
    QByteArrayView bytes;
    QStringConverter::Encoding encoding;
};

constexpr std::array kByteOrderMarks = {
    ByteOrderMark{QByteArrayView("\xEF\xBB\xBF", 3), QStringConverter::Utf8},
    ByteOrderMark{QByteArrayView("\xFF\xFE", 2), QStringConverter::Utf16LE},
    ByteOrderMark{QByteArrayView("\xFE\xFF", 2), QStringConverter::Utf16BE},
};

std::optional<QString> decodeByByteOrderMark(const QByteArray& bytes) {
    for (const ByteOrderMark& mark : kByteOrderMarks) {
        if (bytes.startsWith(mark.bytes)) {
            QStringDecoder decoder(mark.encoding, QStringConverter::Flag::Stateless);
            return QString(decoder(QByteArrayView(bytes).sliced(mark.bytes.size())));
        }
    }
    return std::nullopt;
}

// The charset named by a meta tag in the page's head, in lower case; empty when there is none.
QString declaredCharset(const QByteArray& bytes) {
    static const QRegularExpression meta(
        QStringLiteral(R"(<meta[^>]*?charset\s*=\s*["']?\s*([a-z0-9_.:\-]+))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = meta.match(QString::fromLatin1(bytes.left(4096)));
    return match.hasMatch() ? match.captured(1).toLower() : QString();
}

bool isWindows1251(const QString& charset) {
    return charset.isEmpty() || charset == QLatin1String("windows-1251") ||
           charset == QLatin1String("cp1251") || charset == QLatin1String("x-cp1251");
}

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

// Where the text stops being laid out at once: TextLineLimit characters into its first line
// that is longer, or its end. Lines end where the text views begin a new paragraph.
qsizetype endOfShortLines(const QString& text) {
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator)
            lineStart = i + 1;
        else if (i - lineStart >= PageView::TextLineLimit)
            return text.at(i - 1).isHighSurrogate() ? i - 1 : i;
    }
    return text.size();
}

// What Qt takes as a picture it need not fetch itself: an empty answer would make it open and
// read the name on its own, blocking, without a bound.
const QImage& noPicture() {
    static const QImage transparent = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        return image;
    }();
    return transparent;
}

// The payload of a "data:" link: [type][;base64],data.
std::optional<QByteArray> dataPayload(const QUrl& url) {
    const QByteArray encoded = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    const qsizetype comma = encoded.indexOf(',');
    if (comma < 0)
        return std::nullopt;
    const QByteArray data = encoded.mid(comma + 1);
    if (!encoded.left(comma).endsWith(";base64"))
        return data;
    QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(data);
    return decoded ? std::optional<QByteArray>(std::move(decoded.decoded)) : std::nullopt;
}

// The file at path, read through the one opening rule when it is no larger than what is left of
// budget, which it then takes from it; nothing is read of a larger file.
std::optional<QByteArray> readWithin(const QString& path, qint64* budget) {
    QByteArray bytes;
    bool fits = false;
    qint64 got = 0;
    try {
        const records::ReadStatus status = records::readFileInto(
            QFile::encodeName(path), *budget + 1,
            [&](qint64 size) {
                fits = size <= *budget;
                if (!fits)
                    return std::span<char>();
                bytes.resize(size);
                return std::span<char>(bytes.data(), std::size_t(size));
            },
            &got);
        if (status.outcome != records::ReadOutcome::Read || !fits)
            return std::nullopt;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    bytes.truncate(got);
    *budget -= got;
    return bytes;
}

} // namespace

PageView::PageView(QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &PageView::followLink);
}

PageView::FileKind PageView::kindOf(const QString& path) {
    for (const KindByExtension& entry : kKinds) {
        if (path.endsWith(entry.extension, Qt::CaseInsensitive))
            return entry.kind;
    }
    return FileKind::Other;
}

QString PageView::decodePage(const QByteArray& bytes) {
    if (const std::optional<QString> text = decodeByByteOrderMark(bytes))
        return *text;
    const QString charset = declaredCharset(bytes);
    if (charset == QLatin1String("utf-8") || charset == QLatin1String("utf8"))
        return QString::fromUtf8(bytes);
    if (!isWindows1251(charset)) {
        QStringDecoder decoder(charset.toLatin1().constData(), QStringConverter::Flag::Stateless);
        if (decoder.isValid())
            return decoder(bytes);
    }
    return records::fromCp1251(bytes);
}

QString PageView::decodeText(const QByteArray& bytes) {
    if (const std::optional<QString> text = decodeByByteOrderMark(bytes))
        return *text;
    return records::decodeTextFile(bytes);
}

ShownText PageView::readText(const QString& path, qint64 limit) {
    records::FileRead read = records::readWholeFile(path, limit + 1);
    ShownText shown;
    static_cast<records::ReadStatus&>(shown) = read;
    if (read.outcome != records::ReadOutcome::Read)
        return shown;
    if (read.bytes.size() > limit) {
        shown.cut = true;
        read.bytes.truncate(limit);
        // A UTF-8 text cut inside a character would no longer read as UTF-8 at all.
        if (const qsizetype tail = unfinishedUtf8Tail(read.bytes)) {
            const QByteArray whole = read.bytes.left(read.bytes.size() - tail);
            if (isUtf8(whole))
                read.bytes = whole;
        }
    }
    shown.text = decodeText(read.bytes);
    if (const qsizetype end = endOfShortLines(shown.text); end < shown.text.size()) {
        shown.text.truncate(end);
        shown.cut = true;
    }
    return shown;
}

QString PageView::cutNotice(const QString& name) {
    return QStringLiteral("Файл \"%1\" слишком велик: показано только его начало.").arg(name);
}

QString PageView::unreadableNotice(const QString& name, const QString& reason) {
    return QStringLiteral("Не удалось прочитать файл \"%1\": %2").arg(name, reason);
}

void PageView::reset() {
    file_.clear();
    folder_.clear();
    offered_.clear();
    pictureUrl_.clear();
    picture_ = QImage();
    budget_ = Budget();
    // Also what "about:" shows; clearing drops the pictures the last page cached as well.
    document()->clear();
}

void PageView::showLine(const QString& html) {
    setHtml(QStringLiteral("<p>") + html + QStringLiteral("</p>"));
}

void PageView::showHtml(const QString& html) {
    reset();
    setHtml(html);
}

void PageView::showUnreadable(const QString& path, const records::ReadStatus& status) {
    if (status.outcome == records::ReadOutcome::Missing)
        showLine(QStringLiteral("Файл не найден: ") + path.toHtmlEscaped());
    else
        showLine(unreadableNotice(path, status.reason).toHtmlEscaped());
}

void PageView::offerToDesktop(const QString& path, const QString& why) {
    offered_ = path;
    showLine(why.toHtmlEscaped() +
             QStringLiteral(" <a href=\"%1\">Открыть в другой программе</a>")
                 .arg(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded).toHtmlEscaped()));
}

void PageView::navigate(const QString& target) {
    reset();
    if (target.startsWith(QLatin1String("about:"), Qt::CaseInsensitive))
        return;
    const QString path =
        target.startsWith(QLatin1String("file:"), Qt::CaseInsensitive) ? QUrl(target).toLocalFile() : target;
    const QFileInfo info(path);
    if (path.isEmpty() || info.isRelative() || !info.exists() || info.isDir()) {
        showUnreadable(path, {records::ReadOutcome::Missing, {}});
        return;
    }
    // A FIFO, socket or device is neither shown nor handed on: its reads may never end.
    if (!info.isFile()) {
        showUnreadable(path, {records::ReadOutcome::Unreadable, records::notARegularFile()});
        return;
    }
    file_ = path;
    folder_ = info.absolutePath();

    switch (kindOf(path)) {
    case FileKind::Other:
        offerToDesktop(path, QStringLiteral("Документ «%1» здесь не показывается.").arg(info.fileName()));
        return;
    case FileKind::Picture:
        picture_ = Picture::load(path);
        if (picture_.isNull()) {
            showLine(QStringLiteral("Не удалось прочитать рисунок: ") + path.toHtmlEscaped());
            return;
        }
        pictureUrl_ = QUrl::fromLocalFile(path);
        setHtml(
            QStringLiteral("<img src=\"%1\">").arg(pictureUrl_.toString(QUrl::FullyEncoded).toHtmlEscaped()));
        return;
    case FileKind::Text: {
        const ShownText shown = readText(path);
        if (shown.outcome != records::ReadOutcome::Read)
            showUnreadable(path, shown);
        else
            setPlainText(shown.cut ? shown.text + QLatin1Char('\n') + cutNotice(path) : shown.text);
        return;
    }
    case FileKind::Page: {
        const records::FileRead read = records::readWholeFile(path, PageLimit + 1);
        if (read.outcome != records::ReadOutcome::Read)
            showUnreadable(path, read);
        else if (read.bytes.size() > PageLimit)
            offerToDesktop(path, QStringLiteral("Страница «%1» слишком велика, чтобы показать её здесь.")
                                     .arg(info.fileName()));
        else
            setHtml(decodePage(read.bytes));
        return;
    }
    }
}

QString PageView::localPath(const QUrl& url) const {
    if (!url.scheme().isEmpty() && !url.isLocalFile())
        return QString();
    const QString path = url.isLocalFile() ? url.toLocalFile() : url.path();
    if (path.isEmpty())
        return QString();
    if (QDir::isAbsolutePath(path))
        return QDir::cleanPath(path);
    if (folder_.isEmpty())
        return QString();
    return QDir::cleanPath(records::joinPath(folder_, path));
}

std::optional<QByteArray> PageView::resourceBytes(const QUrl& name, qint64* budget) const {
    // The page holds these bytes itself: they came within its own bound.
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0)
        return dataPayload(name);
    const QString path = localPath(name);
    if (path.isEmpty())
        return std::nullopt;
    return readWithin(path, budget);
}

QImage PageView::pictureResource(const QUrl& name) {
    if (!pictureUrl_.isEmpty() && name == pictureUrl_)
        return picture_;
    const std::optional<QByteArray> bytes = resourceBytes(name, &budget_.pictureBytes);
    if (!bytes)
        return noPicture();
    const QImage image = Picture::decode(*bytes, name.path(), budget_.picturePixels);
    if (image.isNull())
        return noPicture();
    budget_.picturePixels -= qint64(image.width()) * image.height();
    return image;
}

QString PageView::styleSheetResource(const QUrl& name) {
    const std::optional<QByteArray> bytes = resourceBytes(name, &budget_.styleSheetBytes);
    return bytes ? decodeText(*bytes) : QString();
}

// Every answer holds a value, an empty one for what is refused: Qt fetches a name itself only
// when the answer is empty.
QVariant PageView::loadResource(int type, const QUrl& name) {
    if (type == QTextDocument::ImageResource)
        return pictureResource(name);
    if (type == QTextDocument::StyleSheetResource)
        return styleSheetResource(name);
    // Nothing else is fetched: a page cannot pull other files or network content into the view.
    return QString();
}

void PageView::followLink(const QUrl& link) {
    if (link.scheme().isEmpty() && link.path().isEmpty() && link.hasFragment()) {
        scrollToAnchor(link.fragment());
        return;
    }
    if (link.scheme().isEmpty() || link.isLocalFile()) {
        const QString path = localPath(link);
        if (path.isEmpty())
            return;
        if (path == offered_ || kindOf(path) == FileKind::Other) {
            Desktop::current().openDocument(path);
            return;
        }
        // Through navigate, like the first page: the same opening rule and the same bounds.
        navigate(path);
        if (link.hasFragment())
            scrollToAnchor(link.fragment());
        return;
    }
    Desktop::current().openLink(link.toString(QUrl::FullyEncoded));
}

} // namespace platform
