// The page view on QTextBrowser: decoding pages, resolving their pictures, routing their links.
#include "platform/PageView.h"

#include "platform/Desktop.h"
#include "platform/Picture.h"
#include "records/Codec1251.h"
#include "records/FileRead.h"
#include "records/Folders.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextDocument>

#include <array>
#include <optional>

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

QByteArray readFile(const QString& path, bool* ok) {
    records::FileRead file = records::readWholeFile(path);
    *ok = file.outcome == records::ReadOutcome::Read;
    return *ok ? std::move(file.bytes) : QByteArray();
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

void PageView::reset() {
    file_.clear();
    folder_.clear();
    pictureUrl_.clear();
    picture_ = QImage();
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

void PageView::navigate(const QString& target) {
    reset();
    if (target.startsWith(QLatin1String("about:"), Qt::CaseInsensitive))
        return;
    const QString path =
        target.startsWith(QLatin1String("file:"), Qt::CaseInsensitive) ? QUrl(target).toLocalFile() : target;
    const QFileInfo info(path);
    const QString shownName = path.toHtmlEscaped();
    if (path.isEmpty() || info.isRelative() || !info.isFile()) {
        showLine(QStringLiteral("Файл не найден: ") + shownName);
        return;
    }
    file_ = path;
    folder_ = info.absolutePath();

    const FileKind kind = kindOf(path);
    if (kind == FileKind::Other) {
        showLine(QStringLiteral(
                     "Документ «%1» здесь не показывается. <a href=\"%2\">Открыть в другой программе</a>")
                     .arg(info.fileName().toHtmlEscaped(),
                          QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded).toHtmlEscaped()));
        return;
    }
    if (kind == FileKind::Picture) {
        picture_ = Picture::load(path);
        if (picture_.isNull()) {
            showLine(QStringLiteral("Не удалось прочитать рисунок: ") + shownName);
            return;
        }
        pictureUrl_ = QUrl::fromLocalFile(path);
        setHtml(
            QStringLiteral("<img src=\"%1\">").arg(pictureUrl_.toString(QUrl::FullyEncoded).toHtmlEscaped()));
        return;
    }
    bool ok = false;
    const QByteArray bytes = readFile(path, &ok);
    if (!ok) {
        showLine(QStringLiteral("Не удалось прочитать файл: ") + shownName);
        return;
    }
    if (kind == FileKind::Page)
        setHtml(decodePage(bytes));
    else
        setPlainText(decodeText(bytes));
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

QVariant PageView::loadResource(int type, const QUrl& name) {
    if (type == QTextDocument::ImageResource) {
        if (!pictureUrl_.isEmpty() && name == pictureUrl_)
            return picture_;
        const QString path = localPath(name);
        if (path.isEmpty())
            return QVariant();
        const QImage image = Picture::load(path);
        return image.isNull() ? QVariant() : QVariant(image);
    }
    if (type == QTextDocument::StyleSheetResource) {
        const QString path = localPath(name);
        bool ok = false;
        const QByteArray bytes = path.isEmpty() ? QByteArray() : readFile(path, &ok);
        return ok ? QVariant(decodeText(bytes)) : QVariant();
    }
    // Nothing else is fetched: a page cannot pull other files or network content into the view.
    return QVariant();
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
        if (kindOf(path) != FileKind::Other && QFileInfo(path).isFile()) {
            navigate(path);
            if (link.hasFragment())
                scrollToAnchor(link.fragment());
            return;
        }
        Desktop::current().openDocument(path);
        return;
    }
    Desktop::current().openLink(link.toString(QUrl::FullyEncoded));
}

} // namespace platform
