// The comment pane: which view shows a comment or its attached file, the lines it writes, and
// the organiser's links, tool bar, context menu and find dialog.
#include "views/CommentPane.h"
#include "platform/PageView.h"
#include "records/Codec1251.h"
#include "records/FileFaults.h"
#include "records/FileRead.h"
#include "records/Folders.h"
#include "tests/common/FakeDesktop.h"
#include "tests/common/QtPrinters.h"
#include "tests/common/ScriptedDialogs.h"
#include "tests/common/WriterlessFifo.h"
#include "views/AttachedText.h"
#include "views/CommentTextView.h"
#include "views/FindDialog.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using testing_support::FakeDesktop;
using views::CommentPane;
using Action = FakeDesktop::Action;

enum class Front { Text, Browser, Picture };

// Each test gets a fresh temporary folder, a fake desktop that records what is handed to it,
// scripted dialogs and an organiser-style pane; members are built in declaration order, so the
// pane is built last and destroyed first.
class CommentPaneTest : public ::testing::Test {
protected:
    // The pane is sized and shown so that isHidden, isVisible, cursor rectangles and simulated
    // mouse clicks act on a real on-screen layout.
    void SetUp() override {
        pane.resize(400, 300);
        pane.show();
    }

    // Writes bytes into the temporary folder and returns the full path; the open and write results
    // are not checked, and writing the same name again replaces the earlier content.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    // Saves a 40 by 30 image in the given format, so a picture view that loads it can be checked
    // by pixmap size.
    QString writePicture(const QString& name, const char* format) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = dir.filePath(name);
        image.save(path, format);
        return path;
    }

    // Exactly one of the three views is shown, and it is the one asked about.
    void expectFront(Front front) {
        // Each line compares whether a view is visible with whether it is the asked one, so a
        // second visible view or no visible view fails too.
        EXPECT_EQ(!pane.comment()->isHidden(), front == Front::Text);
        EXPECT_EQ(!pane.browserPanel()->isHidden(), front == Front::Browser);
        EXPECT_EQ(!pane.picture()->isHidden(), front == Front::Picture);
    }

    QTemporaryDir dir;
    FakeDesktop desktop;
    testing_support::ScriptedDialogs dialogs;
    CommentPane pane{CommentPane::Style::Organiser};
};

TEST_F(CommentPaneTest, FreeTextAndMarkersThatNameNoFileAreShownAsTheyStand) {
    // Multi-line Cyrillic free text, a lower-case "file:" prefix before a real file, and the bare
    // upper-case marker with an empty path must all be shown as text.
    const QString cases[] = {
        QStringLiteral("Позвонить после обеда\r\nи спросить про дачу"),
        QStringLiteral("file:") + dir.filePath(QStringLiteral("note.txt")), // the marker is upper case only
        QStringLiteral("FILE:"),
    };
    write(QStringLiteral("note.txt"), "from the file");
    for (const QString& text : cases) {
        SCOPED_TRACE(text.toStdString());
        // A page is put in front before each case, so the test also proves the pane switches back
        // to the text view.
        pane.ShowInBrowser(write(QStringLiteral("page.htm"), "<p>before</p>"));
        pane.ShowComment(text);
        // The text view keeps a CRLF pair as a single line break, so the expected text has CRLF
        // replaced by LF.
        EXPECT_EQ(pane.comment()->toPlainText(),
                  QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        expectFront(Front::Text);
    }
    // None of the cases opened anything through the desktop, not even the real note.txt named
    // after the lower-case prefix.
    EXPECT_TRUE(desktop.calls.empty());
}

TEST_F(CommentPaneTest, AttachedTextFileIsShownInsteadOfTheComment) {
    // The desktop's editor saves UTF-8; files of the Windows program are Windows-1251.
    const QString text = QStringLiteral("Привет\r\nвторая строка");
    // Windows-1251 bytes, plain UTF-8 and UTF-8 with a byte-order mark must all decode to the same
    // text, and the mark must not appear in it.
    const QByteArray encodings[] = {records::toCp1251(text), text.toUtf8(), "\xEF\xBB\xBF" + text.toUtf8()};
    for (const QByteArray& bytes : encodings) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        // The upper-case extension still selects the text view; each loop pass rewrites the same
        // file with the next encoding.
        pane.ShowComment(QStringLiteral("FILE:") + write(QStringLiteral("Письмо.TXT"), bytes));
        EXPECT_EQ(pane.comment()->toPlainText(), QStringLiteral("Привет\nвторая строка"));
        expectFront(Front::Text);
    }
}

TEST_F(CommentPaneTest, ALongAttachedTextShowsItsBeginningAndSaysItIsCut) {
    // A 64-byte line, 63 letters and a newline, lets the expected beginning be built from whole
    // lines.
    QByteArray line(63, 'a');
    line += '\n';
    // Ten lines past the attached-text limit make sure the file is longer than what is shown.
    const QString beyond =
        write(QStringLiteral("big.txt"), line.repeated(views::kAttachedTextLimit / line.size() + 10));
    // The second file is grown to 300 MiB (300 shifted left by 20 bytes) of zero bytes with no
    // newline, so it is cut by the page view's line limit instead, leaving exactly TextLineLimit
    // NUL characters.
    const QString huge = write(QStringLiteral("huge.txt"), QByteArray());
    ASSERT_TRUE(QFile::resize(huge, qint64(300) << 20));
    const struct {
        QString path;
        QString beginning;
    } cases[] = {
        {beyond, QString::fromLatin1(line.repeated(views::kAttachedTextLimit / line.size()))},
        {huge, QString(platform::PageView::TextLineLimit, QChar(0))},
    };
    // Both pane styles are run through the same cases, so the quick view cuts the same way as the
    // organiser.
    CommentPane quickView(CommentPane::Style::QuickView);
    for (CommentPane* shown : {&pane, &quickView}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.path.toStdString());
            shown->ShowComment(QStringLiteral("FILE:") + c.path);
            // Compared whole, not printed: a difference of such texts would take minutes to print.
            const QString expected = c.beginning + QLatin1Char('\n') + platform::PageView::cutNotice(c.path);
            // Sizes are compared first and the assertion stops the case, so a length mismatch
            // never reaches the full comparison.
            ASSERT_EQ(shown->comment()->toPlainText().size(), expected.size());
            EXPECT_TRUE(shown->comment()->toPlainText() == expected);
        }
    }
}

TEST_F(CommentPaneTest, ACutTextReadsAsTheWholeWouldAndShowsTheWholeCharactersBeforeTheCut) {
    // Each case gives the file bytes, a byte limit for ReadAttachedText and the characters
    // expected back.
    const struct {
        QByteArray bytes;
        qint64 limit;
        QString shown;
    } cases[] = {
        {QStringLiteral("жжж").toUtf8(), 5, QStringLiteral("жж")},
        {QByteArray("\xEF\xBB\xBF") + QStringLiteral("ёж").toUtf8(), 6, QStringLiteral("ё")},
        {records::toCp1251(QStringLiteral("жжж")), 2, QStringLiteral("жж")},
        {QStringLiteral("жжж").toUtf8(), 100, QStringLiteral("жжж")},
    };
    // UTF-8 "жжж" is 6 bytes, 2 per letter; a limit of 5 leaves half a third letter, which is
    // dropped, giving "жж". With the byte-order mark, 3 + 2 + 2 = 7 bytes and a limit of 6 keeps
    // only "ё", so the mark counts against the limit. The Windows-1251 "жжж" shows that a 2-byte
    // limit still yields "жж", since 2 is not 2 letters there; a limit past the end gives the
    // whole text.
    for (const auto& c : cases)
        EXPECT_EQ(views::ReadAttachedText(write(QStringLiteral("cut.txt"), c.bytes), c.limit), c.shown)
            << c.shown.toStdString();
    // A folder path reads as an empty string.
    EXPECT_EQ(views::ReadAttachedText(dir.path()), QString());
}

TEST_F(CommentPaneTest, ARelativePathIsLookedForInTheProgramFolder) {
    // The program folder is pointed at the temporary folder so a path without a folder resolves
    // there.
    records::setProgramFolderForTesting(dir.path());
    write(QStringLiteral("Письмо.txt"), QStringLiteral("из папки программы").toUtf8());
    pane.ShowComment(QStringLiteral("FILE:Письмо.txt"));
    EXPECT_EQ(pane.comment()->toPlainText(), QStringLiteral("из папки программы"));
    pane.ShowComment(QStringLiteral("FILE:нет.txt"));
    // A missing relative file is named in the message as written, not as the resolved full path.
    EXPECT_EQ(pane.comment()->toPlainText(), QStringLiteral("File \"нет.txt\" not found"));
    // The program folder is reset so later tests do not resolve relative paths against this test's
    // deleted folder.
    records::setProgramFolderForTesting(QString());
}

TEST_F(CommentPaneTest, ExtensionsOfAnyLetterCaseChooseTheView) {
    // Extension letter case is mixed on purpose: ".Htm" must still pick the page view.
    const QString page = write(QStringLiteral("page.Htm"), "<html><body><p>Страница</p></body></html>");
    pane.ShowComment(QStringLiteral("FILE:") + page);
    expectFront(Front::Browser);
    EXPECT_EQ(pane.browser()->currentFile(), page);

    // A JPEG goes to the picture view; its 40 by 30 size proves the image was actually loaded.
    const QString photo = writePicture(QStringLiteral("photo.jpg"), "JPEG");
    pane.ShowComment(QStringLiteral("FILE:") + photo);
    expectFront(Front::Picture);
    EXPECT_EQ(pane.picture()->pixmap().size(), QSize(40, 30));

    // A PNG, whatever its letter case, goes to the page view, not the picture view.
    const QString png = writePicture(QStringLiteral("drawing.PnG"), "PNG");
    pane.ShowComment(QStringLiteral("FILE:") + png);
    expectFront(Front::Browser);
    EXPECT_EQ(pane.browser()->currentFile(), png);
}

TEST_F(CommentPaneTest, MissingFileGivesOneLineAlsoAfterAPageWasShown) {
    const QString gone = dir.filePath(QStringLiteral("снято.htm"));
    // A page is shown first so the missing file must also switch the front view back to text.
    pane.ShowComment(QStringLiteral("FILE:") + write(QStringLiteral("shown.htm"), "<p>shown</p>"));
    expectFront(Front::Browser);
    pane.ShowComment(QStringLiteral("FILE:") + gone);
    expectFront(Front::Text);
    EXPECT_EQ(pane.comment()->toPlainText(),
              QStringLiteral("File \"") + gone + QStringLiteral("\" not found"));

    // Also after free text: the line stands alone.
    pane.ShowComment(QStringLiteral("several\nlines\nof text"));
    pane.ShowComment(QStringLiteral("FILE:") + gone);
    EXPECT_EQ(pane.comment()->document()->blockCount(), 1);
}

TEST_F(CommentPaneTest, SoundIsHandedToTheDesktopAndNamedInOneLine) {
    // The file content does not matter; the ".Mp3" extension alone sends it to the desktop's
    // document action.
    const QString song = write(QStringLiteral("song.Mp3"), "ID3");
    pane.ShowComment(QStringLiteral("words before"));
    pane.ShowComment(QStringLiteral("FILE:") + song);
    EXPECT_EQ(desktop.targets(Action::OpenDocument), QStringList{song});
    // The text view then shows a single line naming the file that was handed on.
    EXPECT_EQ(pane.comment()->toPlainText(), QStringLiteral("Play: ") + song);
    expectFront(Front::Text);
}

TEST_F(CommentPaneTest, UnreadableAttachmentsShowNothingAndOtherExtensionsNoContent) {
    // A JPG with bytes that are not an image still brings the picture view to the front, but with
    // an empty pixmap.
    pane.ShowComment(QStringLiteral("FILE:") + write(QStringLiteral("broken.JPG"), "not a picture at all"));
    expectFront(Front::Picture);
    EXPECT_TRUE(pane.picture()->pixmap().isNull());

    // A page is shown before the zip so the test proves the switch to an empty text view.
    pane.ShowComment(QStringLiteral("FILE:") + write(QStringLiteral("page.html"), "<p>page</p>"));
    pane.ShowComment(QStringLiteral("FILE:") + write(QStringLiteral("archive.zip"), "PK"));
    expectFront(Front::Text);
    EXPECT_TRUE(pane.comment()->toPlainText().isEmpty());
    // Neither the broken picture nor the unknown extension was handed to the desktop.
    EXPECT_TRUE(desktop.calls.empty());
}

TEST_F(CommentPaneTest, DocumentsThePageViewCannotShowOfferTheDesktop) {
    // Word, Excel and PDF extensions in mixed case each get a page in the browser view whose link
    // opens the file through the desktop.
    for (const char* name : {"report.DOC", "table.xls", "scan.Pdf"}) {
        SCOPED_TRACE(name);
        desktop.calls.clear();
        const QString path = write(QString::fromLatin1(name), "binary");
        pane.ShowComment(QStringLiteral("FILE:") + path);
        expectFront(Front::Browser);
        const QString html = pane.browser()->toHtml();
        // The link target is cut from the first href attribute of the page's HTML: 6 characters
        // past the start of "href=\"" up to the next quote.
        const qsizetype href = html.indexOf(QStringLiteral("href=\""));
        ASSERT_GE(href, 0);
        const QString link = html.mid(href + 6, html.indexOf(QLatin1Char('"'), href + 6) - href - 6);
        // Emitting anchorClicked stands in for the user clicking the link.
        emit pane.browser()->anchorClicked(QUrl(link));
        EXPECT_EQ(desktop.targets(Action::OpenDocument), QStringList{path});
    }
}

TEST_F(CommentPaneTest, AnAttachedPageBeyondTheBoundIsOfferedToTheBrowser) {
    // One file is a single byte over the page limit, the other 300 MiB, so both are refused
    // without being loaded.
    const QString beyond =
        write(QStringLiteral("beyond.htm"), QByteArray(platform::PageView::PageLimit + 1, ' '));
    const QString huge = write(QStringLiteral("huge.htm"), QByteArray());
    ASSERT_TRUE(QFile::resize(huge, qint64(300) << 20));
    for (const QString& page : {beyond, huge}) {
        SCOPED_TRACE(page.toStdString());
        desktop.calls.clear();
        pane.ShowComment(QStringLiteral("FILE:") + page);
        expectFront(Front::Browser);
        // Only a short notice is shown, checked both by its wording and by the document staying
        // under 500 characters.
        ASSERT_TRUE(pane.browser()->toPlainText().contains(QStringLiteral("слишком велика")));
        EXPECT_LT(pane.browser()->document()->characterCount(), 500);
        // The link is found by its visible word, and its anchor target is what gets clicked.
        const QTextCursor link = pane.browser()->document()->find(QStringLiteral("Открыть"));
        ASSERT_FALSE(link.isNull());
        emit pane.browser()->anchorClicked(QUrl(link.charFormat().anchorHref()));
        EXPECT_EQ(desktop.targets(Action::OpenDocument), QStringList{page});
    }
}

// A FIFO or a device exists: it is named with the reason it is not shown, the way a file that
// cannot be read is, and is neither read nor handed on.
TEST_F(CommentPaneTest, AnAttachmentThatIsNoRegularFileIsNamedWithItsReason) {
    // The reason text for a file that is not a regular file is taken from the records layer, so
    // the expected notice uses the same wording.
    const QString notRegular = records::notARegularFile();
    const auto fifo = [&](const char* name) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(testing_support::makeFifo(path));
        return path;
    };
    // Symbolic links to character devices are regular-looking names whose targets are devices, one
    // per extension type.
    const auto link = [&](const char* name, const char* target) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(QFile::link(QString::fromLatin1(target), path));
        return path;
    };
    const struct {
        QString path;
        bool isFifo;
    } cases[] = {
        {fifo("pipe.txt"), true},
        {fifo("pipe.htm"), true},
        {fifo("pipe.JPG"), true},
        {fifo("pipe.mp3"), true},
        {link("zero.txt", "/dev/zero"), false},
        {link("random.html", "/dev/urandom"), false},
        {link("null.png", "/dev/null"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // A page is shown before each case so the notice must also switch the front view back to
        // text.
        pane.ShowComment(QStringLiteral("FILE:") + write(QStringLiteral("shown.htm"), "<p>shown</p>"));
        const auto show = [&] { pane.ShowComment(QStringLiteral("FILE:") + c.path); };
        // FIFO cases run the show step inside expectPromptRefusal with the FIFO's path; device
        // links are shown directly.
        if (c.isFifo)
            testing_support::expectPromptRefusal(c.path, show);
        else
            show();
        expectFront(Front::Text);
        EXPECT_EQ(pane.comment()->toPlainText(), platform::PageView::unreadableNotice(c.path, notRegular));
    }
    // No case was handed to the desktop, including the FIFO named .mp3 that would otherwise be
    // played.
    EXPECT_TRUE(desktop.calls.empty());

    // A text file that cannot be read is named with its reason too; a link to nothing is missing.
    const QString secret = write(QStringLiteral("secret.txt"), "hidden");
    // Opening secret.txt is made to fail with EACCES, and the fault is cleared right after the
    // single show so later reads work.
    records::faults::failOn(records::faults::Op::Open, EACCES, QStringLiteral("secret.txt"));
    pane.ShowComment(QStringLiteral("FILE:") + secret);
    records::faults::clear();
    EXPECT_EQ(pane.comment()->toPlainText(),
              platform::PageView::unreadableNotice(secret, records::detail::systemReason(EACCES)));
    // A link whose target does not exist gives the not-found line rather than an unreadable
    // notice.
    const QString dangling = link("gone.txt", "/nonexistent/gone.txt");
    pane.ShowComment(QStringLiteral("FILE:") + dangling);
    EXPECT_EQ(pane.comment()->toPlainText(),
              QStringLiteral("File \"") + dangling + QStringLiteral("\" not found"));
}

TEST_F(CommentPaneTest, ClearEmptiesEveryViewAndLeavesTheFrontOne) {
    // A picture is in front before Clear, so the test shows that Clear does not switch views.
    pane.ShowComment(QStringLiteral("FILE:") + writePicture(QStringLiteral("p.jpeg"), "JPEG"));
    pane.Clear();
    expectFront(Front::Picture);
    EXPECT_TRUE(pane.picture()->pixmap().isNull());
    EXPECT_TRUE(pane.comment()->toPlainText().isEmpty());
    EXPECT_TRUE(pane.browser()->toPlainText().isEmpty());
}

// Clicks the middle of the character at position in the text view.
void clickAt(QTextEdit* view, int position) {
    QTextCursor cursor(view->document());
    cursor.setPosition(position);
    const QRect rect = view->cursorRect(cursor);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(rect.x() + 3, rect.center().y()));
}

TEST_F(CommentPaneTest, LinksInTheTextOpenThroughTheDesktop) {
    const QString text =
        QStringLiteral("Сайт: www.example.org, почта mailto:ivan@example.ru.\nfile:///etc/passwd "
                       "и https://example.com/a?b=1");
    pane.ShowComment(text);
    auto* view = qobject_cast<views::CommentTextView*>(pane.comment());
    ASSERT_NE(view, nullptr);
    // A bare www address gains an http prefix, trailing commas and periods are left out of links,
    // and the file URL is not a link.
    EXPECT_EQ(view->links(),
              (QStringList{QStringLiteral("http://www.example.org"), QStringLiteral("mailto:ivan@example.ru"),
                           QStringLiteral("https://example.com/a?b=1")}));

    // Four clicks are made, on two links, on plain text and on the file URL, and only the two
    // links are opened.
    clickAt(view, int(text.indexOf(QStringLiteral("example.org"))));
    clickAt(view, int(text.indexOf(QStringLiteral("Сайт"))));
    clickAt(view, int(text.indexOf(QStringLiteral("passwd"))));
    clickAt(view, int(text.indexOf(QStringLiteral("example.com"))));
    EXPECT_EQ(desktop.targets(Action::OpenLink), (QStringList{QStringLiteral("http://www.example.org"),
                                                              QStringLiteral("https://example.com/a?b=1")}));
    // Clicking a link must not leave a selection behind in the text.
    EXPECT_FALSE(view->textCursor().hasSelection());
}

TEST_F(CommentPaneTest, SelectionDrivesTheCopyButtonAndTheMenu) {
    // The copy button is found by its object name and must follow whether text is selected.
    auto* copyButton = pane.findChild<QToolButton*>(QStringLiteral("ToolButton9"));
    ASSERT_NE(copyButton, nullptr);
    pane.ShowComment(QStringLiteral("one two three"));
    EXPECT_FALSE(copyButton->isEnabled());

    QTextCursor cursor = pane.comment()->textCursor();
    // Positions 4 to 7 select "two" in "one two three".
    cursor.setPosition(4);
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    pane.comment()->setTextCursor(cursor);
    EXPECT_TRUE(copyButton->isEnabled());
    QTest::mouseClick(copyButton, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("two"));

    const auto enabled = [this](const char* name) {
        return pane.popup()->findChild<QAction*>(QString::fromLatin1(name))->isEnabled();
    };
    // The menu state is computed when it pops up, so it is popped up before each group of checks.
    pane.Comment_popupPopup();
    // N81 is off with nothing typed, while N83, N84, N85, N86 and N88 are on with a selection.
    EXPECT_FALSE(enabled("N81"));
    for (const char* name : {"N83", "N84", "N85", "N86", "N88"})
        EXPECT_TRUE(enabled(name)) << name;

    // Read-only as designed: the menu cannot change the text.
    pane.N86Click();
    pane.N83Click();
    EXPECT_EQ(pane.comment()->toPlainText(), QStringLiteral("one two three"));

    pane.comment()->textCursor().clearSelection();
    pane.comment()->setTextCursor(QTextCursor(pane.comment()->document()));
    EXPECT_FALSE(copyButton->isEnabled());
    pane.Comment_popupPopup();
    // With no selection N83, N84 and N86 are off and N85 stays on.
    for (const char* name : {"N83", "N84", "N86"})
        EXPECT_FALSE(enabled(name)) << name;
    EXPECT_TRUE(enabled("N85"));

    // Once editable, N88 then N86 empties the text, and N81 afterwards is on and brings the text
    // back.
    pane.setReadOnly(false);
    pane.N88Click();
    pane.N86Click();
    EXPECT_TRUE(pane.comment()->toPlainText().isEmpty());
    pane.Comment_popupPopup();
    EXPECT_TRUE(enabled("N81"));
    pane.N81Click();
    EXPECT_EQ(pane.comment()->toPlainText(), QStringLiteral("one two three"));
}

// The "not found" and "Play: " lines are the pane's own: there is nothing to undo after them.
TEST_F(CommentPaneTest, ThePanesOwnLinesCannotBeUndone) {
    const QString song = write(QStringLiteral("song.mp3"), "ID3");
    // A missing file and a sound file each make the pane write its own line after earlier free
    // text.
    for (const QString& comment : {QStringLiteral("FILE:") + dir.filePath(QStringLiteral("gone.txt")),
                                   QStringLiteral("FILE:") + song}) {
        pane.ShowComment(QStringLiteral("words before"));
        pane.ShowComment(comment);
        const QString shown = pane.comment()->toPlainText();
        pane.Comment_popupPopup();
        // N81 is off after such a line, and clicking it anyway changes nothing.
        EXPECT_FALSE(pane.popup()->findChild<QAction*>(QStringLiteral("N81"))->isEnabled())
            << shown.toStdString();
        pane.N81Click();
        EXPECT_EQ(pane.comment()->toPlainText(), shown);
    }
}

TEST_F(CommentPaneTest, LaterCommandsStayDisabledUntilSomeoneTakesThem) {
    // The print, save and mail buttons start disabled.
    auto* print = pane.findChild<QToolButton*>(QStringLiteral("ToolButton12"));
    auto* save = pane.findChild<QToolButton*>(QStringLiteral("ToolButton10"));
    auto* mail = pane.findChild<QToolButton*>(QStringLiteral("ToolButton13"));
    for (QToolButton* button : {print, save, mail}) {
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->isEnabled());
    }
    int printed = 0;
    // Connecting a slot to the print signal is enough to enable the print button; save stays
    // disabled because nothing took its signal.
    QObject::connect(&pane, &CommentPane::ToolButton12Click, [&printed] { ++printed; });
    EXPECT_TRUE(print->isEnabled());
    EXPECT_FALSE(save->isEnabled());
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_EQ(printed, 1);
}

TEST_F(CommentPaneTest, FindDialogStartsEmptyAndSelectsMatches) {
    pane.ShowComment(QStringLiteral("Alpha beta\nalpha gamma"));
    // ToolButton8Click opens the find dialog that the pane owns and hands out through findDialog.
    pane.ToolButton8Click();
    views::FindDialog* find = pane.findDialog();
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(find->isVisible());
    auto* what = find->findChild<QLineEdit*>(QStringLiteral("FindText"));
    EXPECT_TRUE(what->text().isEmpty());

    what->setText(QStringLiteral("alpha"));
    QTest::mouseClick(find->findChild<QPushButton*>(QStringLiteral("FindNext")), Qt::LeftButton);
    // The search ignores letter case: "alpha" first matches "Alpha" at position 0.
    EXPECT_EQ(pane.comment()->textCursor().selectionStart(), 0);
    EXPECT_TRUE(find->findNext());
    // The second match starts at 11, after "Alpha beta" (10 characters) and the line break.
    EXPECT_EQ(pane.comment()->textCursor().selectionStart(), 11);
    // With no further match findNext returns false and the scripted dialogs record the not-found
    // prompt.
    EXPECT_FALSE(find->findNext());
    EXPECT_EQ(dialogs.lastPrompt().text, QStringLiteral("Текст \"alpha\" не найден"));

    // Opening it again starts from an empty search text once more.
    pane.ToolButton8Click();
    EXPECT_TRUE(what->text().isEmpty());
}

TEST(CommentPaneQuickView, IsAPlainTextBoxWithoutToolsThatTakesTyping) {
    // The quick view has no tool bar, no menu and no find tools, and its text box is a plain
    // editable one named "comment".
    CommentPane pane(CommentPane::Style::QuickView);
    EXPECT_EQ(pane.toolBar(), nullptr);
    EXPECT_EQ(pane.popup(), nullptr);
    EXPECT_EQ(pane.findChild<QToolBar*>(), nullptr);
    EXPECT_EQ(qobject_cast<views::CommentTextView*>(pane.comment()), nullptr);
    EXPECT_FALSE(pane.comment()->isReadOnly());
    EXPECT_EQ(pane.comment()->objectName(), QStringLiteral("comment"));

    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("x.jpg"));
    // A missing picture gives the same not-found line as in the organiser style.
    pane.ShowComment(QStringLiteral("FILE:") + missing);
    EXPECT_EQ(pane.comment()->toPlainText(),
              QStringLiteral("File \"") + missing + QStringLiteral("\" not found"));
}

} // namespace
