// The page view: shows local pages, texts and pictures, and pages built in memory.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QTextBrowser>
#include <QUrl>

namespace platform {

// Links never navigate by themselves: local pages, texts and pictures open in the view, other
// local documents go to the desktop, http, https, ftp and mailto links go to the desktop's
// handlers, and everything else is refused. Printing is the inherited print(QPagedPaintDevice*),
// which takes the QPrinter the caller has set up.
class PageView : public QTextBrowser {
    Q_OBJECT
public:
    enum class FileKind { Page, Text, Picture, Other };

    explicit PageView(QWidget* parent = nullptr);

    // target: the absolute path of a local file, a file URL, or "about:blank" (any "about:"
    // empties the view). A document the view cannot show becomes a line with a link that opens
    // it through the desktop; a missing file becomes a line that says so.
    void navigate(const QString& target);

    // A page handed over as text. It has no folder, so relative names in it lead nowhere.
    void showHtml(const QString& html);

    // The file shown; empty for an empty view or a page from memory.
    QString currentFile() const { return file_; }

    // By the file's extension, in any letter case.
    static FileKind kindOf(const QString& path);

    // Page bytes as a browser of the Windows desktop read them: a byte-order mark first, then the
    // charset its meta tag declares, and Windows-1251 when it declares none.
    static QString decodePage(const QByteArray& bytes);
    // A text file: a byte-order mark, else UTF-8 or Windows-1251 as records::decodeTextFile tells.
    static QString decodeText(const QByteArray& bytes);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void followLink(const QUrl& link);
    void reset();
    void showLine(const QString& html);
    // A local file named by url, relative names resolved against the shown page's folder; empty
    // when url names no local file or the page has no folder.
    QString localPath(const QUrl& url) const;

    QString file_;
    QString folder_;
    QUrl pictureUrl_;
    QImage picture_;
};

} // namespace platform
