// The page view: shows local pages, texts and pictures, and pages built in memory.
#pragma once

#include "records/FileRead.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QTextBrowser>
#include <QUrl>

#include <optional>

namespace platform {

// What a view shows of a text file: its beginning, as much as the views lay out at once.
struct ShownText : records::ReadStatus {
    QString text;
    bool cut = false; // the file goes on beyond the text
};

// Links never navigate by themselves: local pages, texts and pictures open in the view, other
// local documents go to the desktop, http, https, ftp and mailto links go to the desktop's
// handlers, and everything else is refused. Printing is the inherited print(QPagedPaintDevice*),
// which takes the QPrinter the caller has set up.
//
// Whatever a file holds, showing it answers within a second: a text shows its beginning, a page
// beyond PageLimit is offered to the desktop's browser instead of being laid out, and what a page
// names (pictures, style sheets, the sheets they import) is read through the one opening rule
// within the page's budget. Nothing a page names is left for Qt to fetch on its own.
class PageView : public QTextBrowser {
    Q_OBJECT
public:
    enum class FileKind { Page, Text, Picture, Other };

    // The bounds, measured on what Qt lays out well within a second: a text of TextLimit bytes
    // whose lines hold at most TextLineLimit characters (a longer line is laid out in a time
    // that grows with its square), and a page of PageLimit bytes.
    static constexpr qint64 TextLimit = 256 * 1024;
    static constexpr qsizetype TextLineLimit = 16 * 1024;
    static constexpr qint64 PageLimit = 64 * 1024;
    // What the resources of one page may take together: the bytes of their pictures, the pixels
    // those decode to, and the bytes of their style sheets.
    static constexpr qint64 PagePictureBytes = 8 * 1024 * 1024;
    static constexpr qint64 PagePicturePixels = 12'000'000;
    static constexpr qint64 PageStyleSheetBytes = 64 * 1024;

    explicit PageView(QWidget* parent = nullptr);

    // target: the absolute path of a local file, a file URL, or "about:blank" (any "about:"
    // empties the view). A document the view cannot show, and a page beyond PageLimit, become a
    // line with a link that opens it through the desktop; a missing file, a file that cannot be
    // read and one that is no regular file become a line that says so.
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

    // The beginning of the text file at path that the views show: at most its first limit bytes
    // (never more is read), and no further than TextLineLimit characters into its first longer
    // line. A UTF-8 text cut inside a character still reads as UTF-8.
    static ShownText readText(const QString& path, qint64 limit = TextLimit);

    // The lines the views show about a file, naming it by name.
    static QString cutNotice(const QString& name);
    static QString unreadableNotice(const QString& name, const QString& reason);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    struct Budget {
        qint64 pictureBytes = PagePictureBytes;
        qint64 picturePixels = PagePicturePixels;
        qint64 styleSheetBytes = PageStyleSheetBytes;
    };

    void followLink(const QUrl& link);
    void reset();
    void showLine(const QString& html);
    void showUnreadable(const QString& path, const records::ReadStatus& status);
    // A line that says why the file is not shown here, with a link that hands it to the desktop.
    void offerToDesktop(const QString& path, const QString& why);
    // The bytes of a resource the page names, taken from budget; none when it is refused.
    std::optional<QByteArray> resourceBytes(const QUrl& name, qint64* budget) const;
    QImage pictureResource(const QUrl& name);
    QString styleSheetResource(const QUrl& name);
    // A local file named by url, relative names resolved against the shown page's folder; empty
    // when url names no local file or the page has no folder.
    QString localPath(const QUrl& url) const;

    QString file_;
    QString folder_;
    QString offered_; // the file the shown line offers to the desktop
    QUrl pictureUrl_;
    QImage picture_;
    Budget budget_;
};

} // namespace platform
