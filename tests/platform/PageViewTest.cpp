// The page view: decoding of pages, their pictures, documents it cannot show, and where clicked
// links go.
#include "platform/PageView.h"
#include "records/Codec1251.h"
#include "tests/common/FakeDesktop.h"
#include "tests/common/QtPrinters.h"
#include "tests/common/WriterlessFifo.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::PageView;

// What this process has read so far through read calls, from any file.
qint64 bytesReadSoFar() {
    // The rchar line of /proc/self/io counts bytes passed through read calls, whether or not they
    // came from disk. When the file cannot be opened the result is -1 both before and after, so
    // the differences the tests take become 0.
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

// Paragraphs of ordinary text, at least size bytes of them.
QByteArray paragraphs(qint64 size) {
    // Encoded with records::toCp1251, so the Cyrillic letters take one byte each.
    const QByteArray paragraph =
        records::toCp1251(QStringLiteral("<p>Абзац обычного текста страницы.</p>\n"));
    // size / paragraph.size() + 1 copies always reach at least size bytes. For example, size 100
    // with a 40-byte paragraph gives 3 copies, which is 120 bytes. Callers cut the result to an
    // exact length with left().
    return paragraph.repeated(size / paragraph.size() + 1);
}
using testing_support::FakeDesktop;
using Action = FakeDesktop::Action;

// Members are destroyed in reverse order: the view first, then desktop, then the temporary folder.
// The FakeDesktop records what the view hands to the desktop, in calls and through targets.
class PageViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The view is shown so that cursorRect, clicks and viewport grabs work on real geometry.
        view.resize(500, 400);
        view.show();
    }

    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        // mkpath makes any subfolders the name contains, such as "first/pics".
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    QString writePicture(const QString& name, QColor colour) {
        // A 40x30 picture in one colour, so any inner pixel such as (5, 5) tells which file was
        // shown.
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = dir.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        // save picks the format from the name's suffix, such as .png or .jpg.
        image.save(path);
        return path;
    }

    // The picture the view shows for the name as the page wrote it.
    QImage pictureNamed(const QString& name) {
        // The key is the name as the page wrote it, percent-encoding included, not the resolved
        // path.
        return view.document()->resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
    }

    // What the view answers for a picture it does not show: one transparent pixel, which Qt takes
    // as it stands instead of fetching the name itself.
    static bool isNoPicture(const QImage& image) {
        // A zero alpha keeps this apart from a real 1x1 picture, which is opaque.
        return image.size() == QSize(1, 1) && qAlpha(image.pixel(0, 0)) == 0;
    }

    // The view's own answer when the page names a resource, as the document asks for it.
    QVariant answerFor(int type, const QString& name) {
        QVariant answer;
        // Calls the view's loadResource by name through the meta-object, and DirectConnection runs
        // it at once on this thread. If the call cannot be made, answer stays an invalid QVariant
        // and the type checks below fail.
        QMetaObject::invokeMethod(&view, "loadResource", Qt::DirectConnection, Q_RETURN_ARG(QVariant, answer),
                                  Q_ARG(int, type), Q_ARG(QUrl, QUrl(name)));
        return answer;
    }

    QString sparse(const QString& name, qint64 size) {
        // The file is created empty, then resize extends it to size without writing any data, so a
        // 4 GiB file costs almost nothing on disk.
        const QString path = write(name, QByteArray());
        EXPECT_TRUE(QFile::resize(path, size));
        return path;
    }

    QString fifo(const QString& name) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(testing_support::makeFifo(path));
        return path;
    }

    // Clicks the middle of the first character of text, as the user clicks a link.
    void click(const QString& text) {
        // find searches from the start of the document and returns the first match.
        const QTextCursor found = view.document()->find(text);
        ASSERT_FALSE(found.isNull()) << text.toStdString();
        QTextCursor inside(view.document());
        // One character into the match, so the caret rectangle lies between the first and second
        // characters.
        inside.setPosition(found.selectionStart() + 1);
        const QRect rect = view.cursorRect(inside);
        // Two pixels left of that caret falls inside the first character. The click goes to the
        // viewport, where the view receives mouse events.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(rect.left() - 2, rect.center().y()));
    }

    QTemporaryDir dir;
    FakeDesktop desktop;
    PageView view;
};

// Every case writes to the same page.htm, so each navigate reads that case's bytes fresh.
TEST_F(PageViewTest, PagesAreDecodedByWhatTheyDeclare) {
    const QString russian = QStringLiteral("Горячие клавиши в Tovren Velmora 1.0");
    const QByteArray body = "<body><p>%1</p></body></html>";
    // Where Qt has no KOI8-R converter, isValid is false; the case gets empty bytes and the loop
    // skips it.
    QStringEncoder koi8("KOI8-R");
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"no charset", records::toCp1251(QStringLiteral("<html><head><title>x</title></head>") +
                                         QString::fromLatin1(body).arg(russian))},
        {"windows-1251 by http-equiv",
         records::toCp1251(QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" "
                                          "content=\"text/html; charset=Windows-1251\"></head>") +
                           QString::fromLatin1(body).arg(russian))},
        {"utf-8 by meta charset", (QStringLiteral("<html><head><META CHARSET='UTF-8'></head>") +
                                   QString::fromLatin1(body).arg(russian))
                                      .toUtf8()},
        {"utf-8 by byte-order mark",
         "\xEF\xBB\xBF" + (QStringLiteral("<html>") + QString::fromLatin1(body).arg(russian)).toUtf8()},
        {"koi8-r by meta charset", koi8.isValid()
                                       ? QByteArray(koi8(QStringLiteral("<html><head><meta charset=koi8-r>") +
                                                         QString::fromLatin1(body).arg(russian)))
                                       : QByteArray()},
    };
    for (const auto& c : cases) {
        if (c.bytes.isEmpty())
            continue; // a converter without KOI8-R
        SCOPED_TRACE(c.name);
        view.navigate(write(QStringLiteral("page.htm"), c.bytes));
        EXPECT_EQ(view.toPlainText().trimmed(), russian);
    }
}

TEST_F(PageViewTest, TextFilesShowAsPlainWindows1251Text) {
    const QString path =
        write(QStringLiteral("Заметка.TXT"), records::toCp1251(QStringLiteral("Строка <b>один</b>\r\nдва")));
    view.navigate(path);
    // The \r\n becomes \n and the tags stay as literal text, so the .TXT file is not parsed as
    // HTML.
    EXPECT_EQ(view.toPlainText(), QStringLiteral("Строка <b>один</b>\nдва"));
    EXPECT_EQ(view.currentFile(), path);
}

TEST_F(PageViewTest, RelativePicturesComeFromThePagesFolder) {
    writePicture(QStringLiteral("first/pics/dot.png"), Qt::red);
    writePicture(QStringLiteral("first/фото.jpg"), Qt::green);
    writePicture(QStringLiteral("second/pics/dot.png"), Qt::blue);
    // The second src is the percent-encoded UTF-8 form of the Cyrillic file name. "missing.png"
    // has no file behind it.
    const QByteArray page = "<html><body><img src=\"pics/dot.png\"><img src=\"%D1%84%D0%BE%D1%82%D0%BE.jpg\">"
                            "<img src=\"missing.png\"></body></html>";

    view.navigate(write(QStringLiteral("first/page.html"), page));
    EXPECT_EQ(pictureNamed(QStringLiteral("pics/dot.png")).pixel(5, 5), QColor(Qt::red).rgb());
    const QImage jpeg = pictureNamed(QStringLiteral("%D1%84%D0%BE%D1%82%D0%BE.jpg"));
    ASSERT_FALSE(jpeg.isNull());
    // JPEG is lossy, so only a strong green is required, not the exact colour.
    EXPECT_GT(qGreen(jpeg.pixel(5, 5)), 200);
    EXPECT_TRUE(isNoPicture(pictureNamed(QStringLiteral("missing.png"))));

    // The same name in another page's folder is that folder's picture, not the one seen before.
    view.navigate(write(QStringLiteral("second/page.html"), page));
    // This would still be red if pictures were kept by name from the previous page.
    EXPECT_EQ(pictureNamed(QStringLiteral("pics/dot.png")).pixel(5, 5), QColor(Qt::blue).rgb());

    // A page from memory has no folder.
    view.showHtml(QStringLiteral("<img src=\"pics/dot.png\"><p>Дневник</p>"));
    EXPECT_TRUE(isNoPicture(pictureNamed(QStringLiteral("pics/dot.png"))));
    EXPECT_TRUE(view.toPlainText().contains(QStringLiteral("Дневник")));
}

TEST_F(PageViewTest, PictureFilesAreShownAndDrawn) {
    view.navigate(writePicture(QStringLiteral("Picture.PNG"), Qt::red));
    // qWait processes events, letting the pending paint happen before the viewport is grabbed.
    QTest::qWait(20);
    const QImage screen = view.viewport()->grab().toImage();
    EXPECT_EQ(screen.pixel(15, 15), QColor(Qt::red).rgb());

    // A .png that does not decode shows a text naming the file instead of a picture.
    view.navigate(write(QStringLiteral("broken.png"), "not a picture"));
    EXPECT_TRUE(view.toPlainText().contains(QStringLiteral("broken.png")));
}

TEST_F(PageViewTest, DocumentsItCannotShowOfferTheDesktop) {
    for (const char* name : {"report.PDF", "table.xls", "letter.Doc", "no extension"}) {
        SCOPED_TRACE(name);
        // Cleared on each round, so targets reports only this file.
        desktop.calls.clear();
        const QString path = write(QString::fromLatin1(name), "%PDF-1.4 or whatever");
        view.navigate(path);
        EXPECT_TRUE(view.toPlainText().contains(QString::fromLatin1(name)));
        EXPECT_TRUE(desktop.calls.empty()); // showing is not opening
        // "Открыть" is a link in the view's notice; the file reaches the desktop only when it is
        // clicked.
        click(QStringLiteral("Открыть"));
        EXPECT_EQ(desktop.targets(Action::OpenDocument), QStringList{path});
    }
}

TEST_F(PageViewTest, ClickedLinksGoWhereTheirKindSays) {
    const QString pdf = write(QStringLiteral("docs/report.pdf"), "%PDF");
    const QString other = write(QStringLiteral("docs/other.html"), "<p>other page</p>");
    const struct {
        const char* href;
        Action action;
        QString target; // empty: nothing reaches the desktop
    } cases[] = {
        {"http://example.com/a b", Action::OpenLink, QStringLiteral("http://example.com/a%20b")},
        {"HTTPS://example.com/", Action::OpenLink, QStringLiteral("https://example.com/")},
        {"ftp://files.example.com/x.zip", Action::OpenLink, QStringLiteral("ftp://files.example.com/x.zip")},
        {"mailto:ivan@example.com", Action::OpenLink, QStringLiteral("mailto:ivan@example.com")},
        {"docs/report.pdf", Action::OpenDocument, pdf},
        {"javascript:alert(1)", Action::OpenLink, QString()},
        {"news:comp.lang.c", Action::OpenLink, QString()},
        {"docs/missing.pdf", Action::OpenDocument, QString()},
        {"docs/other.html", Action::OpenLink, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.href);
        desktop.calls.clear();
        // Each href is placed in a Windows-1251 page, links.html, which is rewritten on every
        // round.
        view.navigate(
            write(QStringLiteral("links.html"),
                  records::toCp1251(
                      QStringLiteral("<p><a href=\"%1\">Ссылка</a></p>").arg(QString::fromLatin1(c.href)))));
        click(QStringLiteral("Ссылка"));
        // An empty target covers refused schemes, the missing file and the HTML page the view
        // opens itself; none of them may reach the desktop.
        if (c.target.isEmpty())
            EXPECT_TRUE(desktop.calls.empty());
        else
            EXPECT_EQ(desktop.targets(c.action), QStringList{c.target});
    }
    // The last link was a page the view shows itself.
    EXPECT_EQ(view.currentFile(), other);
    EXPECT_EQ(view.toPlainText().trimmed(), QStringLiteral("other page"));
}

TEST_F(PageViewTest, BlankAndMissingPages) {
    view.navigate(write(QStringLiteral("page.html"), "<p>text</p>"));
    // about:blank empties both the text and currentFile.
    view.navigate(QStringLiteral("about:blank"));
    EXPECT_TRUE(view.toPlainText().isEmpty());
    EXPECT_TRUE(view.currentFile().isEmpty());

    const QString missing = dir.filePath(QStringLiteral("history.html"));
    view.navigate(missing);
    // A missing file shows a notice containing its full path and, like a blank page, leaves
    // currentFile empty.
    EXPECT_TRUE(view.toPlainText().contains(missing));
    EXPECT_TRUE(view.currentFile().isEmpty());
}

TEST_F(PageViewTest, PrintingKeepsThePagesPictures) {
    writePicture(QStringLiteral("pics/dot.png"), Qt::red);
    view.navigate(write(QStringLiteral("page.html"), "<p>Печать</p><img src=\"pics/dot.png\">"));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("out.pdf")));
    view.print(&printer);
    QFile pdf(printer.outputFileName());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // An image object in the PDF shows that the page's picture reached the printout, not just its
    // text.
    EXPECT_TRUE(bytes.contains("/Subtype /Image"));
}

// Qt opens and reads a name itself, blocking and without a bound, whenever the view's answer for
// it is empty: every answer holds a value, each refusal too.
TEST_F(PageViewTest, EveryResourceAPageNamesIsAnsweredByTheViewItself) {
    view.navigate(write(QStringLiteral("page.htm"), "<p>page</p>"));
    // The FIFOs stand for data that never arrives.
    const QString pipes[] = {fifo(QStringLiteral("pipe.png")), fifo(QStringLiteral("pipe.css"))};
    // Links to /dev/zero stand for data that never ends.
    for (const char* name : {"zero.png", "zero.css"})
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QString::fromLatin1(name))));
    // qint64(4) << 30 is 4,294,967,296 bytes, a size no page picture or sheet is read at.
    sparse(QStringLiteral("huge.png"), qint64(4) << 30);
    sparse(QStringLiteral("huge.css"), qint64(4) << 30);
    const struct {
        int type;
        const char* name;
    } refused[] = {
        {QTextDocument::ImageResource, "pipe.png"},
        {QTextDocument::ImageResource, "zero.png"},
        {QTextDocument::ImageResource, "huge.png"},
        {QTextDocument::ImageResource, "missing.png"},
        {QTextDocument::ImageResource, "data:image/png;base64,not a picture"},
        {QTextDocument::ImageResource, "http://example.com/a.png"},
        {QTextDocument::StyleSheetResource, "pipe.css"},
        {QTextDocument::StyleSheetResource, "zero.css"},
        {QTextDocument::StyleSheetResource, "huge.css"},
        {QTextDocument::StyleSheetResource, "missing.css"},
        {QTextDocument::HtmlResource, "page.htm"},
    };
    // All answers together must read less than 1 MiB (1 << 20), so none of the pipes, zero links
    // or huge files is read through.
    const qint64 readBefore = bytesReadSoFar();
    {
        // Both watchers leave their scope before the read total is taken; passed() is checked
        // while they are still alive.
        const testing_support::FifoDeadline pictureDeadline(pipes[0]);
        const testing_support::FifoDeadline sheetDeadline(pipes[1]);
        for (const auto& c : refused) {
            SCOPED_TRACE(c.name);
            const QVariant answer = answerFor(c.type, QString::fromLatin1(c.name));
            // Every answer holds a value: pictures get the 1x1 transparent image, sheets and pages
            // an empty QString. The type is asserted first because an empty answer would let Qt
            // open the name itself. Even page.htm, a real file, is refused as an HTML resource.
            if (c.type == QTextDocument::ImageResource) {
                ASSERT_EQ(answer.userType(), QMetaType::QImage);
                EXPECT_TRUE(isNoPicture(answer.value<QImage>()));
            } else {
                ASSERT_EQ(answer.userType(), QMetaType::QString);
                EXPECT_TRUE(answer.toString().isEmpty());
            }
        }
        EXPECT_FALSE(pictureDeadline.passed());
        EXPECT_FALSE(sheetDeadline.passed());
    }
    EXPECT_LT(bytesReadSoFar() - readBefore, 1 << 20);

    // A picture the page holds itself is still shown.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // A 40x30 PNG encoded in memory; once base64-encoded into a data URL, its size coming back
    // shows that the view decodes data URLs itself.
    QImage(40, 30, QImage::Format_RGB32).save(&buffer, "PNG");
    EXPECT_EQ(
        answerFor(QTextDocument::ImageResource, QStringLiteral("data:image/png;base64,") + png.toBase64())
            .value<QImage>()
            .size(),
        QSize(40, 30));
}

// Named by full path and by file URL, as Qt would open them itself on its own.
TEST_F(PageViewTest, APageWhosePictureOrImportedStyleSheetIsAFifoIsShownAtOnce) {
    const QString picture = fifo(QStringLiteral("pipe.png"));
    const QString sheet = fifo(QStringLiteral("pipe.css"));
    // outer.css imports the sheet FIFO by file URL, while the page names the picture FIFO by its
    // full path.
    write(QStringLiteral("outer.css"), QStringLiteral("@import url(%1);\np { color: #ff0000 }")
                                           .arg(QUrl::fromLocalFile(sheet).toString())
                                           .toUtf8());
    const QString page =
        write(QStringLiteral("page.htm"),
              records::toCp1251(QStringLiteral("<html><head><link rel=\"stylesheet\" type=\"text/css\" "
                                               "href=\"outer.css\"></head><body><p>Текст</p><img src=\"%1\">"
                                               "</body></html>")
                                    .arg(picture)));
    {
        const testing_support::FifoDeadline pictureDeadline(picture);
        const testing_support::FifoDeadline sheetDeadline(sheet);
        view.navigate(page);
        // grab forces layout and painting, which is when the picture is asked for.
        view.viewport()->grab(); // lays the page out and draws its picture
        EXPECT_FALSE(pictureDeadline.passed());
        EXPECT_FALSE(sheetDeadline.passed());
    }
    // Only the first five characters are compared, because the picture adds its own object
    // character to the plain text.
    EXPECT_EQ(view.toPlainText().trimmed().left(5), QStringLiteral("Текст"));
    // The sheet that imports the FIFO is still read and applied.
    EXPECT_EQ(view.document()->find(QStringLiteral("Текст")).charFormat().foreground().color(),
              QColor(255, 0, 0));
    // The picture is looked up by the full path, as the page wrote it.
    EXPECT_TRUE(isNoPicture(pictureNamed(picture)));
}

// Pictures a page names share one budget of bytes and of pixels: a picture beyond what is left
// of it is not read, and is not drawn.
TEST_F(PageViewTest, APagesPicturesAreReadWithinItsBudget) {
    const auto paleImage = [&](const QString& name, int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::yellow);
        const QString path = dir.filePath(name);
        image.save(path);
        return path;
    };
    // Two pictures of three quarters of the pixels each: the second is beyond what the first left.
    const int side = int(std::sqrt(PageView::PagePicturePixels * 3 / 4));
    paleImage(QStringLiteral("first.png"), side, side);
    paleImage(QStringLiteral("second.png"), side, side);
    // One byte beyond the byte budget, made sparse so that nothing is written.
    sparse(QStringLiteral("big.png"), PageView::PagePictureBytes + 1);
    const qint64 readBefore = bytesReadSoFar();
    view.navigate(write(QStringLiteral("page.htm"),
                        "<p><img src=\"big.png\"><img src=\"first.png\"><img src=\"second.png\"></p>"));
    view.viewport()->grab();
    // Less than half the budget is read, so big.png was refused by its size and not read.
    EXPECT_LT(bytesReadSoFar() - readBefore, PageView::PagePictureBytes / 2);
    EXPECT_TRUE(isNoPicture(pictureNamed(QStringLiteral("big.png"))));
    EXPECT_EQ(pictureNamed(QStringLiteral("first.png")).size(), QSize(side, side));
    // second.png is refused because first.png, named before it, used most of the pixels.
    EXPECT_TRUE(isNoPicture(pictureNamed(QStringLiteral("second.png"))));

    // The next page has a budget of its own.
    view.navigate(write(QStringLiteral("next.htm"), "<p><img src=\"second.png\"></p>"));
    view.viewport()->grab();
    // The same file that was refused on the last page is shown here.
    EXPECT_EQ(pictureNamed(QStringLiteral("second.png")).size(), QSize(side, side));
}

TEST_F(PageViewTest, APageBeyondTheBoundIsOfferedToTheBrowserInsteadOfLaidOut) {
    // paragraphs(PageLimit) is at least PageLimit bytes, so left(PageLimit + 1) gives exactly one
    // byte beyond the bound.
    const QString beyond =
        write(QStringLiteral("beyond.htm"), paragraphs(PageView::PageLimit).left(PageView::PageLimit + 1));
    // qint64(300) << 20 is 300 MiB, sparse, so its size alone must refuse it.
    const QString huge = sparse(QStringLiteral("huge.htm"), qint64(300) << 20);
    for (const QString& path : {beyond, huge}) {
        SCOPED_TRACE(path.toStdString());
        desktop.calls.clear();
        const qint64 readBefore = bytesReadSoFar();
        view.navigate(path);
        EXPECT_LT(bytesReadSoFar() - readBefore, 1 << 20);
        ASSERT_TRUE(view.toPlainText().contains(QStringLiteral("слишком велика")));
        EXPECT_FALSE(view.toPlainText().contains(QStringLiteral("Абзац")));
        // Fewer than 500 characters means the document holds the notice alone, not the page.
        EXPECT_LT(view.document()->characterCount(), 500);
        EXPECT_TRUE(desktop.calls.empty());
        click(QStringLiteral("Открыть"));
        EXPECT_EQ(desktop.targets(Action::OpenDocument), QStringList{path});
    }
    // A page of exactly the bound is laid out.
    view.navigate(
        write(QStringLiteral("edge.htm"), paragraphs(PageView::PageLimit).left(PageView::PageLimit)));
    // Exactly PageLimit bytes is laid out, so the bound itself is allowed.
    EXPECT_TRUE(view.toPlainText().startsWith(QStringLiteral("Абзац")));
}

TEST_F(PageViewTest, ATextShowsItsBeginningWithinTheBoundsAndSaysItIsCut) {
    // Lines of 64 bytes; full holds TextLimit / 64 of them, so it is never longer than TextLimit.
    const QByteArray line = QByteArray(63, 'a') + '\n';
    const QByteArray full = line.repeated(PageView::TextLimit / line.size());
    // The edge case builds exactly TextLimit bytes: TextLineLimit x's, one newline, then TextLimit
    // - TextLineLimit - 1 bytes of full. The long-line case is cut after TextLineLimit x's,
    // dropping "yz" and "rest" but keeping "\r\n" as it was read.
    const QString longLine(PageView::TextLineLimit, QLatin1Char('x'));
    const struct {
        const char* name;
        QString path;
        QString shown;
        bool cut;
    } cases[] = {
        {"one byte beyond", write(QStringLiteral("beyond.txt"), full + "b"), QString::fromLatin1(full), true},
        {"300 MiB of nothing: one line, cut at the line bound",
         sparse(QStringLiteral("huge.txt"), qint64(300) << 20), QString(PageView::TextLineLimit, QChar(0)),
         true},
        {"a line beyond the line bound",
         write(QStringLiteral("line.txt"), "short\r\n" + longLine.toLatin1() + "yz\nrest"),
         QStringLiteral("short\r\n") + longLine, true},
        {"the text and a line of exactly the bounds",
         write(QStringLiteral("edge.txt"),
               longLine.toLatin1() + '\n' + full.left(PageView::TextLimit - longLine.size() - 1)),
         longLine + QLatin1Char('\n') +
             QString::fromLatin1(full.left(PageView::TextLimit - longLine.size() - 1)),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 readBefore = bytesReadSoFar();
        // readText is checked on its own first; navigate must then end the view's text with
        // cutNotice exactly when the text was cut.
        const platform::ShownText shown = PageView::readText(c.path);
        EXPECT_LT(bytesReadSoFar() - readBefore, 1 << 20);
        ASSERT_EQ(shown.cut, c.cut);
        // Compared whole, not printed: a difference of such texts would take minutes to print.
        ASSERT_EQ(shown.text.size(), c.shown.size());
        EXPECT_TRUE(shown.text == c.shown);

        view.navigate(c.path);
        EXPECT_EQ(view.toPlainText().endsWith(PageView::cutNotice(c.path)), c.cut);
    }
}

TEST_F(PageViewTest, LinksToPagesGoThroughTheSameRuleAndBounds) {
    QDir().mkpath(dir.filePath(QStringLiteral("docs")));
    const QString beyond = write(QStringLiteral("docs/beyond.htm"),
                                 paragraphs(PageView::PageLimit).left(PageView::PageLimit + 1));
    const QString pipe = fifo(QStringLiteral("docs/pipe.htm"));
    const QString links = write(QStringLiteral("links.htm"),
                                records::toCp1251(QStringLiteral("<p><a href=\"docs/beyond.htm\">Большая</a> "
                                                                 "<a href=\"docs/pipe.htm\">Канал</a></p>")));
    view.navigate(links);
    // Clicking a link runs the target page through the same size bound as navigate.
    click(QStringLiteral("Большая"));
    EXPECT_EQ(view.currentFile(), beyond);
    ASSERT_TRUE(view.toPlainText().contains(QStringLiteral("слишком велика")));
    click(QStringLiteral("Открыть"));
    EXPECT_EQ(desktop.targets(Action::OpenDocument), QStringList{beyond});

    desktop.calls.clear();
    view.navigate(links);
    // Following a link to a FIFO is refused as promptly as opening it directly.
    testing_support::expectPromptRefusal(pipe, [&] { click(QStringLiteral("Канал")); });
    // The view's whole text is the unreadable notice for the pipe, built from
    // records::notARegularFile, and nothing was offered to the desktop.
    EXPECT_EQ(view.toPlainText().trimmed(), PageView::unreadableNotice(pipe, records::notARegularFile()));
    EXPECT_TRUE(desktop.calls.empty());
}

} // namespace
