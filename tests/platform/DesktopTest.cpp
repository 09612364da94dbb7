// The desktop layer: which links and files are handed on, and that arguments reach the started
// programs one by one, never through a shell.
#include "platform/Desktop.h"
#include "tests/common/FakeDesktop.h"
#include "tests/common/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using platform::Desktop;
using platform::DesktopResult;
using platform::WindowMode;
using testing_support::FakeDesktop;
using Action = FakeDesktop::Action;

// The scheme is matched regardless of case and lowercased on the way out, while the rest passes
// untouched. Leading blanks, a host without a scheme, a drive path, other schemes and an empty
// link are refused without a call.
TEST(DesktopRules, OnlyWebAndMailLinksAreHandedOn) {
    // While fake exists, every call the desktop hands on is recorded in fake.calls, with the
    // result taken from fake.answer.
    FakeDesktop fake;
    const struct {
        QString link;
        QString handedOn; // empty: refused
    } cases[] = {
        {QStringLiteral("http://example.com/a b"), QStringLiteral("http://example.com/a b")},
        {QStringLiteral("HTTPS://Example.com/Path"), QStringLiteral("https://Example.com/Path")},
        {QStringLiteral("Ftp://files.example.com/x.zip"), QStringLiteral("ftp://files.example.com/x.zip")},
        {QStringLiteral("MailTo:ivan@example.com"), QStringLiteral("mailto:ivan@example.com")},
        {QStringLiteral("javascript:alert(1)"), QString()},
        {QStringLiteral("file:///etc/passwd"), QString()},
        {QStringLiteral("about:blank"), QString()},
        {QStringLiteral("www.example.com"), QString()},
        {QStringLiteral("C:\\Program Files\\x.exe"), QString()},
        {QStringLiteral(" http://example.com"), QString()},
        {QStringLiteral(":http"), QString()},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        // calls is cleared for each case, so the emptiness check for a refused link sees only that
        // case.
        fake.calls.clear();
        const DesktopResult result = Desktop::current().openLink(c.link);
        if (c.handedOn.isEmpty()) {
            EXPECT_EQ(result, DesktopResult::Refused);
            EXPECT_TRUE(fake.calls.empty());
        } else {
            EXPECT_EQ(result, DesktopResult::Done);
            EXPECT_EQ(fake.targets(Action::OpenLink), QStringList{c.handedOn});
        }
    }
}

TEST(DesktopRules, MailAddressCannotAddHeadersOrAttachments) {
    FakeDesktop fake;
    // The whole address is percent-encoded, so '?', '=', '&', '/' and '+' cannot begin a query
    // with headers such as attach or cc. Non-ASCII text is encoded as UTF-8 bytes, and an empty
    // address gives a bare "mailto:".
    Desktop::current().composeMailTo(QStringLiteral("ivan+x@mail.ru?attach=/etc/passwd&cc=z"));
    Desktop::current().composeMailTo(QStringLiteral("Иван@почта.рф"));
    Desktop::current().composeMailTo(QString());
    EXPECT_EQ(fake.targets(Action::OpenLink),
              (QStringList{QStringLiteral("mailto:ivan%2Bx@mail.ru%3Fattach%3D%2Fetc%2Fpasswd%26cc%3Dz"),
                           QStringLiteral(
                               "mailto:%D0%98%D0%B2%D0%B0%D0%BD@%D0%BF%D0%BE%D1%87%D1%82%D0%B0.%D1%80%D1%84"),
                           QStringLiteral("mailto:")}));
}

// A relative or bare name is Refused, while an absolute path that is missing or is a folder is
// NotFound. composeMail without an attachment is NotFound too, and none of these reach the
// desktop.
TEST(DesktopRules, FilesMustExistAndBeNamedByAbsolutePaths) {
    FakeDesktop fake;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("note.txt"));
    QFile(file).open(QIODevice::WriteOnly);
    const QString missing = dir.filePath(QStringLiteral("gone.txt"));
    Desktop& desktop = Desktop::current();

    EXPECT_EQ(desktop.openDocument(missing), DesktopResult::NotFound);
    EXPECT_EQ(desktop.openDocument(QStringLiteral("note.txt")), DesktopResult::Refused);
    EXPECT_EQ(desktop.composeMail(QStringLiteral("s"), QStringLiteral("b"), missing),
              DesktopResult::NotFound);
    EXPECT_EQ(desktop.composeMail(QStringLiteral("s"), QStringLiteral("b"), QString()),
              DesktopResult::NotFound);
    EXPECT_EQ(desktop.startProgram(missing, {}), DesktopResult::NotFound);
    EXPECT_EQ(desktop.startProgram(dir.path(), {}), DesktopResult::NotFound);
    EXPECT_EQ(desktop.startProgram(QStringLiteral("Festivue"), {}), DesktopResult::Refused);
    EXPECT_TRUE(fake.calls.empty());

    // A handed-on call returns whatever fake.answer holds, so Failed here shows that the result is
    // passed through unchanged.
    fake.answer = DesktopResult::Failed;
    EXPECT_EQ(desktop.openDocument(file), DesktopResult::Failed);
    EXPECT_EQ(desktop.composeMail(QStringLiteral("Иванов"), QStringLiteral("текст"), file),
              DesktopResult::Failed);
    EXPECT_EQ(desktop.startProgram(file, {QStringLiteral("#CLOSEONZERO"), QStringLiteral("#NOSHOW")},
                                   WindowMode::Hidden),
              DesktopResult::Failed);
    // The three calls are recorded in order; for composeMail the arguments are the subject, then
    // the body.
    ASSERT_EQ(fake.calls.size(), 3u);
    EXPECT_EQ(fake.calls[0].action, Action::OpenDocument);
    EXPECT_EQ(fake.calls[0].target, file);
    EXPECT_EQ(fake.calls[1].action, Action::ComposeMail);
    EXPECT_EQ(fake.calls[1].arguments, (QStringList{QStringLiteral("Иванов"), QStringLiteral("текст")}));
    EXPECT_EQ(fake.calls[2].action, Action::StartProgram);
    EXPECT_EQ(fake.calls[2].arguments,
              (QStringList{QStringLiteral("#CLOSEONZERO"), QStringLiteral("#NOSHOW")}));
    EXPECT_EQ(fake.calls[2].mode, WindowMode::Hidden);
}

// The real desktop, with xdg-open and xdg-email replaced in PATH by a script that writes the
// folder it runs in and then each argument on a line of its own.
class RealDesktop : public ::testing::Test {
protected:
    // tools comes first in PATH, so the recorder scripts are found before any installed xdg-open
    // or xdg-email.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        tools = dir.filePath(QStringLiteral("tools"));
        QDir().mkpath(tools);
        for (const char* name : {"xdg-open", "xdg-email"})
            writeRecorder(tools + QLatin1Char('/') + QString::fromLatin1(name));
        // The old PATH is kept so that TearDown can restore it, including after a test empties
        // PATH.
        savedPath = qgetenv("PATH");
        qputenv("PATH", tools.toLocal8Bit() + ':' + savedPath);
    }
    void TearDown() override { qputenv("PATH", savedPath); }

    // The script writes argv-<its name> beside itself: the working folder first, then one argument
    // per line. It writes to .part and renames it, so a reader never sees a half-written file.
    static void writeRecorder(const QString& path) {
        QFile script(path);
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\n"
                     "out=\"$(dirname \"$0\")/argv-$(basename \"$0\")\"\n"
                     "{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$out.part\"\n"
                     "mv \"$out.part\" \"$out\"\n");
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
    }

    // The folder and the arguments that the recorder beside program was started with.
    QStringList recorded(const QString& program) {
        // The record lies beside the program under the name argv-<program name>.
        const QString out =
            QFileInfo(program).absolutePath() + QStringLiteral("/argv-") + QFileInfo(program).fileName();
        // The recorder may finish after the call returns, so this polls for up to 10 seconds; on a
        // timeout the empty list makes the comparison fail.
        if (!QTest::qWaitFor([&] { return QFile::exists(out); }, 10000))
            return {};
        QFile file(out);
        file.open(QIODevice::ReadOnly);
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        // printf ends every line with a newline, so split leaves one trailing empty string, which
        // is removed here.
        lines.removeLast();
        return lines;
    }

    QTemporaryDir dir;
    QString tools;
    QByteArray savedPath;
};

// A name full of what a shell would act on: a join into a command line would split or run it.
const QString kTrickyName = QStringLiteral("a b;touch pwned $(touch pwned) 'q' \"d\" `x` & |.txt");

TEST_F(RealDesktop, DocumentsLinksAndMailReachTheDesktopToolsAsSingleArguments) {
    const QString document = dir.filePath(kTrickyName);
    QFile(document).open(QIODevice::WriteOnly);
    Desktop& desktop = Desktop::current();

    ASSERT_EQ(desktop.openDocument(document), DesktopResult::Done);
    // mid(1) drops the working-folder line; the document must arrive as one argument, unchanged.
    EXPECT_EQ(recorded(tools + QStringLiteral("/xdg-open")).mid(1), QStringList{document});
    // The record is removed so that the next recorded() call waits for the next run instead of
    // reading this one.
    QFile::remove(tools + QStringLiteral("/argv-xdg-open"));

    ASSERT_EQ(desktop.openLink(QStringLiteral("HTTP://example.com/?q=1&r=$(id)")), DesktopResult::Done);
    // Only the scheme is lowercased; the query holding $(id) arrives unexpanded.
    EXPECT_EQ(recorded(tools + QStringLiteral("/xdg-open")).mid(1),
              QStringList{QStringLiteral("http://example.com/?q=1&r=$(id)")});

    ASSERT_EQ(desktop.composeMail(QStringLiteral("Иванов; rm"), QStringLiteral("текст & `x`"), document),
              DesktopResult::Done);
    // xdg-email receives --utf8 and then the subject, body and attachment, each as a flag followed
    // by its value in separate arguments.
    EXPECT_EQ(recorded(tools + QStringLiteral("/xdg-email")).mid(1),
              (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"),
                           QStringLiteral("Иванов; rm"), QStringLiteral("--body"),
                           QStringLiteral("текст & `x`"), QStringLiteral("--attach"), document}));
    // No pwned file may appear in either folder: a shell would have run the touch commands inside
    // the name.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("pwned"))));
    EXPECT_FALSE(QFile::exists(tools + QStringLiteral("/pwned")));
}

TEST_F(RealDesktop, ProgramsStartInTheirOwnFolderWithTheirArgumentsApart) {
    const QString program = dir.filePath(QStringLiteral("program folder/Festivue"));
    QDir().mkpath(QFileInfo(program).absolutePath());
    writeRecorder(program);
    // The empty string must still arrive as an argument of its own rather than vanish.
    const QStringList arguments{QStringLiteral("#CLOSEONZERO"), QStringLiteral("#NOSHOW"), kTrickyName,
                                QString()};

    ASSERT_EQ(Desktop::current().startProgram(program, arguments, WindowMode::Hidden), DesktopResult::Done);
    // The first recorded line is the program's own folder, so the program is started with that
    // folder as its working folder.
    EXPECT_EQ(recorded(program), QStringList{QFileInfo(program).absolutePath()} + arguments);
    EXPECT_FALSE(QFile::exists(QFileInfo(program).absolutePath() + QStringLiteral("/pwned")));
}

TEST_F(RealDesktop, StartsThatCannotHappenAreReported) {
    const QString notExecutable = dir.filePath(QStringLiteral("readme"));
    QFile(notExecutable).open(QIODevice::WriteOnly);
    // A file without execute permission exists but cannot start, so the result is Failed, not
    // NotFound.
    EXPECT_EQ(Desktop::current().startProgram(notExecutable, {}), DesktopResult::Failed);

    // With PATH naming a folder that holds no desktop tools, both calls fail; TearDown puts the
    // old PATH back.
    qputenv("PATH", dir.filePath(QStringLiteral("empty")).toLocal8Bit());
    EXPECT_EQ(Desktop::current().openLink(QStringLiteral("https://example.com")), DesktopResult::Failed);
    EXPECT_EQ(Desktop::current().openDocument(notExecutable), DesktopResult::Failed);
}

} // namespace

namespace {

// The system refuses a single argument above 128 KiB; a longer body would lose the whole mail.
TEST(DesktopRules, AMailBodyIsCutToItsLimit) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.txt"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const int limit = platform::Desktop::MailBodyLimit;
    // The emoji takes two UTF-16 units, so it fits within the limit only by being split.
    const QString emoji = QStringLiteral("\U0001F600");
    const struct {
        QString body;
        QString handedOn;
    } cases[] = {
        {QString(limit, QLatin1Char('a')), QString(limit, QLatin1Char('a'))},
        {QString(limit + 1, QLatin1Char('a')), QString(limit, QLatin1Char('a'))},
        {QString(limit - 1, QLatin1Char('a')) + emoji, QString(limit - 1, QLatin1Char('a'))},
    };
    for (const auto& c : cases) {
        // A fresh fake is made for each case, so calls holds only that case's single call.
        testing_support::FakeDesktop fake;
        ASSERT_EQ(platform::Desktop::current().composeMail(QStringLiteral("s"), c.body, file),
                  platform::DesktopResult::Done);
        ASSERT_EQ(fake.calls.size(), 1u);
        // value(1) is the body, which follows the subject.
        EXPECT_EQ(fake.calls[0].arguments.value(1), c.handedOn);
    }
}

} // namespace
