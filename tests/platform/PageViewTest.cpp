// The page view: decoding of pages, their pictures, documents it cannot show, and where clicked
// links go.
#include "platform/PageView.h"
#include "records/Codec1251.h"
#include "tests/common/FakeDesktop.h"
#include "tests/common/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

using platform::PageView;
using testing_support::FakeDesktop;
using Action = FakeDesktop::Action;

class PageViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        view.resize(500, 400);
        view.show();
    }

    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    QString writePicture(const QString& name, QColor colour) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = dir.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        image.save(path);
        return path;
    }

    // The picture the view shows for the name as the page wrote it.
    QImage pictureNamed(const QString& name) {
        return view.document()->resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
    }

    // Clicks the middle of the first character of text, as the user clicks a link.
    void click(const QString& text) {
        const QTextCursor found = view.document()->find(text);
        ASSERT_FALSE(found.isNull()) << text.toStdString();
        QTextCursor inside(view.document());
        inside.setPosition(found.selectionStart() + 1);
        const QRect rect = view.cursorRect(inside);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(rect.left() - 2, rect.center().y()));
    }

    QTemporaryDir dir;
    FakeDesktop desktop;
    PageView view;
};

TEST_F(PageViewTest, PagesAreDecodedByWhatTheyDeclare) {
    const QString russian = QStringLiteral("Горячие клавиши в Tovren Velmora 1.0");
    const QByteArray body = "<body><p>%1</p></body></html>";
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
    EXPECT_EQ(view.toPlainText(), QStringLiteral("Строка <b>один</b>\nдва"));
    EXPECT_EQ(view.currentFile(), path);
}

TEST_F(PageViewTest, RelativePicturesComeFromThePagesFolder) {
    writePicture(QStringLiteral("first/pics/dot.png"), Qt::red);
    writePicture(QStringLiteral("first/фото.jpg"), Qt::green);
    writePicture(QStringLiteral("second/pics/dot.png"), Qt::blue);
    const QByteArray page = "<html><body><img src=\"pics/dot.png\"><img src=\"%D1%84%D0%BE%D1%82%D0%BE.jpg\">"
                            "<img src=\"missing.png\"></body></html>";

    view.navigate(write(QStringLiteral("first/page.html"), page));
    EXPECT_EQ(pictureNamed(QStringLiteral("pics/dot.png")).pixel(5, 5), QColor(Qt::red).rgb());
    const QImage jpeg = pictureNamed(QStringLiteral("%D1%84%D0%BE%D1%82%D0%BE.jpg"));
    ASSERT_FALSE(jpeg.isNull());
    EXPECT_GT(qGreen(jpeg.pixel(5, 5)), 200);
    EXPECT_TRUE(pictureNamed(QStringLiteral("missing.png")).isNull());

    // The same name in another page's folder is that folder's picture, not the one seen before.
    view.navigate(write(QStringLiteral("second/page.html"), page));
    EXPECT_EQ(pictureNamed(QStringLiteral("pics/dot.png")).pixel(5, 5), QColor(Qt::blue).rgb());

    // A page from memory has no folder.
    view.showHtml(QStringLiteral("<img src=\"pics/dot.png\"><p>Дневник</p>"));
    EXPECT_TRUE(pictureNamed(QStringLiteral("pics/dot.png")).isNull());
    EXPECT_TRUE(view.toPlainText().contains(QStringLiteral("Дневник")));
}

TEST_F(PageViewTest, PictureFilesAreShownAndDrawn) {
    view.navigate(writePicture(QStringLiteral("Picture.PNG"), Qt::red));
    QTest::qWait(20);
    const QImage screen = view.viewport()->grab().toImage();
    EXPECT_EQ(screen.pixel(15, 15), QColor(Qt::red).rgb());

    view.navigate(write(QStringLiteral("broken.png"), "not a picture"));
    EXPECT_TRUE(view.toPlainText().contains(QStringLiteral("broken.png")));
}

TEST_F(PageViewTest, DocumentsItCannotShowOfferTheDesktop) {
    for (const char* name : {"report.PDF", "table.xls", "letter.Doc", "no extension"}) {
        SCOPED_TRACE(name);
        desktop.calls.clear();
        const QString path = write(QString::fromLatin1(name), "%PDF-1.4 or whatever");
        view.navigate(path);
        EXPECT_TRUE(view.toPlainText().contains(QString::fromLatin1(name)));
        EXPECT_TRUE(desktop.calls.empty()); // showing is not opening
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
        view.navigate(
            write(QStringLiteral("links.html"),
                  records::toCp1251(
                      QStringLiteral("<p><a href=\"%1\">Ссылка</a></p>").arg(QString::fromLatin1(c.href)))));
        click(QStringLiteral("Ссылка"));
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
    view.navigate(QStringLiteral("about:blank"));
    EXPECT_TRUE(view.toPlainText().isEmpty());
    EXPECT_TRUE(view.currentFile().isEmpty());

    const QString missing = dir.filePath(QStringLiteral("history.html"));
    view.navigate(missing);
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
    EXPECT_TRUE(bytes.contains("/Subtype /Image"));
}

} // namespace
