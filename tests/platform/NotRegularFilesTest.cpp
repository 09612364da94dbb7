// Files that are no regular files where the platform's readers expect one: each is refused at
// once, as a file that cannot be read, and left as it was.
#include "platform/AlsaSound.h"
#include "platform/PageView.h"
#include "platform/Picture.h"
#include "platform/SharedLibrary.h"
#include "tests/common/FakeDesktop.h"
#include "tests/common/WriterlessFifo.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::Picture;
using testing_support::expectPromptRefusal;
using testing_support::makeFifo;

// Fixture whose write and fifo make files in a fresh temporary folder and return their full paths,
// so that each case can name its file by a leaf name alone.
class NotRegularFiles : public ::testing::Test {
protected:
    // Writes bytes to name and returns the path. A failed open is recorded as a test failure, but
    // the path is still returned so that the case runs on to its own checks.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QString fifo(const QString& name) {
        const QString path = dir.filePath(name);
        // The path is streamed into the failure message, so a FIFO that could not be made is named
        // in the output.
        EXPECT_TRUE(makeFifo(path)) << path.toStdString();
        return path;
    }
    // Holds every file the tests make; QTemporaryDir removes the folder when the fixture is
    // destroyed.
    QTemporaryDir dir;
};

// Each case gets a FIFO under its own name, and its reader runs inside expectPromptRefusal with
// that FIFO's path. SCOPED_TRACE labels any failure with the reader's description.
TEST_F(NotRegularFiles, EachReaderRefusesAFifoAtOnceAsAnUnreadableFile) {
    testing_support::FakeDesktop desktop;
    platform::PageView view;
    // The view is sized and shown once and is shared by both page cases; each navigate replaces
    // what it shows.
    view.resize(300, 200);
    view.show();
    // Looks up what the view's document holds for a resource name exactly as the page wrote it, so
    // "style.css" stays relative.
    const auto resource = [&](QTextDocument::ResourceType type, const char* name) {
        return view.document()->resource(type, QUrl(QString::fromLatin1(name)));
    };
    const struct {
        const char* reader;
        const char* fifoName;
        std::function<void(const QString& fifo)> read; // checks the unreadable file's outcome
    } cases[] = {
        {"a JPEG picture", "photo.jpg",
         [](const QString& path) { EXPECT_TRUE(Picture::load(path).isNull()); }},
        {"a picture through Qt's readers", "photo.png",
         [](const QString& path) { EXPECT_TRUE(Picture::load(path).isNull()); }},
        {"the page's style sheet", "style.css",
         [&](const QString&) {
             // The page is written into the same folder as the FIFO, so its relative href
             // "style.css" names the FIFO.
             view.navigate(write(QStringLiteral("page.html"),
                                 "<html><head><link rel=\"stylesheet\" href=\"style.css\"></head>"
                                 "<body><p>Text</p></body></html>"));
             // The page's own text still shows, although its sheet is refused.
             EXPECT_TRUE(view.toPlainText().contains(QStringLiteral("Text")));
             // Refused with an empty text, which Qt takes as it stands instead of opening the FIFO.
             EXPECT_EQ(resource(QTextDocument::StyleSheetResource, "style.css"), QVariant(QString()));
         }},
        {"the page's picture", "dot.gif",
         [&](const QString&) {
             // As above: the page sits beside the FIFO, so src "dot.gif" names it.
             view.navigate(write(QStringLiteral("page.html"), "<html><body><img src=\"dot.gif\"><p>Text</p>"
                                                              "</body></html>"));
             EXPECT_TRUE(view.toPlainText().contains(QStringLiteral("Text")));
             // Refused with one transparent pixel, for the same reason.
             EXPECT_EQ(resource(QTextDocument::ImageResource, "dot.gif").value<QImage>().size(), QSize(1, 1));
         }},
        {"the sound", "openwin.wav",
         [](const QString& path) {
             // The FIFO is played through an AlsaSound built with the name "null"; playSync must
             // report failure instead of waiting on the pipe.
             EXPECT_FALSE(platform::AlsaSound(QStringLiteral("null")).playSync(path));
         }},
        {"a library", "plugin.epl",
         [](const QString& path) {
             QString error;
             EXPECT_EQ(platform::SharedLibrary::load(path, &error), nullptr);
             // The error is the path, then a colon, then the text for a file that is not a regular
             // one.
             EXPECT_EQ(error, path + QStringLiteral(": это не обычный файл"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reader);
        // The FIFO exists before the reader runs, and the callback captures its path by reference
        // for the call.
        const QString path = fifo(QString::fromLatin1(c.fifoName));
        expectPromptRefusal(path, [&] { c.read(path); });
    }
}

} // namespace
