// Record exchange: single-record files and their attachments, adding from files, the whole
// group, mail through the desktop, and the picture gallery.
#include "records/FileFaults.h"
#include "records/Folders.h"
#include "tests/organiser/ExportFixture.h"

#include "organiser/detail/RecordDetailView.h"
#include "platform/Desktop.h"
#include "views/CommentPane.h"

#include <QToolButton>

#include <cerrno>
#include <cstring>

namespace {

using testing_support::ExportTest;
using Action = testing_support::FakeDesktop::Action;

using ExchangeTest = ExportTest;

// Injected file failures last as long as the test.
struct InjectedFaults {
    // Clearing in the destructor removes the injected faults even when an ASSERT leaves the test
    // early.
    ~InjectedFaults() { records::faults::clear(); }
};

// Takes the record by value and returns the changed copy, so the caller's record stays as it was.
records::TPeopleRecord withComment(records::TPeopleRecord rec, const QString& comment) {
    records::setCommentText(rec, comment);
    return rec;
}

// Loads a one-record file into a separate list and returns its first record; it starts from
// emptyRecord() in case nothing is read.
records::TPeopleRecord readPeo(const QString& path) {
    records::TPeoples one;
    EXPECT_TRUE(one.LoadPeopleToFile(path)) << path.toStdString();
    records::TPeopleRecord rec = records::emptyRecord();
    one.Get(0, rec);
    return rec;
}

// N8Click saves the selected record; the suggested name drops the "/" of the display name, and the
// attachment is copied beside the file.
TEST_F(ExchangeTest, ARecordFileTakesItsAttachmentAlongButNeverReplacesOne) {
    const QString attached = tempBase_.filePath(QStringLiteral("фото.jpg"));
    writeFile(attached, "picture");
    const records::TPeopleRecord rec = withComment(record(QStringLiteral("Анна/Б"), QStringLiteral("7")),
                                                   QStringLiteral("FILE:") + attached);
    openGroup({rec});

    dialogs_.nextFileName(outFile(QStringLiteral("a.peo")));
    form().N8Click();
    EXPECT_EQ(dialogs_.lastPrompt().value, QStringLiteral("АннаБ.peo"));
    EXPECT_EQ(dialogs_.lastPrompt().filter, QStringLiteral("People file|*.peo"));
    EXPECT_EQ(readFile(outFile(QStringLiteral("фото.jpg"))), QByteArray("picture"));
    const records::TPeopleRecord saved = readPeo(outFile(QStringLiteral("a.peo")));
    // memcmp over the whole struct: the saved record must match the original byte for byte.
    EXPECT_EQ(std::memcmp(&saved, &rec, sizeof rec), 0);

    // An attachment of that name already beside it stays as it is; the record is written anyway,
    // and the question comes before an existing record file is replaced.
    writeFile(outFile(QStringLiteral("фото.jpg")), "mine");
    // The existing 3-byte "old" file must be replaced by a full record file, after the Ok answer
    // queued below.
    writeFile(outFile(QStringLiteral("a.peo")), "old");
    dialogs_.nextFileName(outFile(QStringLiteral("a.peo")));
    dialogs_.nextAnswer(platform::DialogButton::Ok);
    // The ListSaveToFile action reaches the same save as N8Click.
    form().findChild<QAction*>(QStringLiteral("ListSaveToFile"))->trigger();
    // All queued answers used proves the replace question was asked.
    EXPECT_TRUE(dialogs_.allAnswersUsed());
    EXPECT_EQ(dialogs_.lastPrompt().text, QStringLiteral("Файл существует! Заменить новым?"));
    EXPECT_EQ(readFile(outFile(QStringLiteral("фото.jpg"))), QByteArray("mine"));
    EXPECT_EQ(readFile(outFile(QStringLiteral("a.peo"))).size(), 4118);
    EXPECT_TRUE(errorTexts().isEmpty());
}

TEST_F(ExchangeTest, ARecordFileIsWrittenWhenItsAttachmentCannotBeRead) {
    const QString attached = tempBase_.filePath(QStringLiteral("scan.pdf"));
    writeFile(attached, "scan");
    openGroup({withComment(record(QStringLiteral("Анна"), QStringLiteral("7")),
                           QStringLiteral("FILE:") + attached)});
    // Root reads any file whatever its permissions: the read itself fails.
    const InjectedFaults faults;
    // Reads are made to fail with EIO for the path given by "/scan.pdf", whatever the file's
    // permissions.
    records::faults::failOn(records::faults::Op::Read, EIO, QStringLiteral("/scan.pdf"));
    // The expected report is the path, ": " and the system's text for EIO in the local encoding.
    const QString reported = attached + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(EIO));
    dialogs_.nextFileName(outFile(QStringLiteral("a.peo")));
    form().N8Click();
    EXPECT_EQ(readFile(outFile(QStringLiteral("a.peo"))).size(), 4118);
    EXPECT_FALSE(QFile::exists(outFile(QStringLiteral("scan.pdf"))));
    EXPECT_EQ(errorTexts(), QStringList{reported});
    // The log names the handler in which the failure happened.
    EXPECT_TRUE(log().contains(QStringLiteral("N8Click")));

    // The whole group: its record files are all written, the attachment named.
    const QString group = tempBase_.filePath(QStringLiteral("group"));
    QDir().mkpath(group);
    dialogs_.nextFileName(group);
    form().N53Click();
    EXPECT_EQ(readFile(group + QStringLiteral("/Анна.peo")).size(), 4118);
    EXPECT_EQ(errorTexts(), (QStringList{reported, reported}));
    EXPECT_TRUE(okMessages_.isEmpty());
}

TEST_F(ExchangeTest, ASaveIntoAFolderRemovesTheCopiesAKilledSaveLeftThere) {
    const QString group = tempBase_.filePath(QStringLiteral("group"));
    QDir().mkpath(group);
    // Two leftover names in both folders: only the first is expected to be removed; the second is
    // not treated as a copy.
    const QStringList left{QStringLiteral("~velmora-Ab12cD.tmp"), QStringLiteral("~velmora-keep.tmp")};
    for (const QString& folder : {out_, group})
        for (const QString& name : left)
            writeFile(folder + QLatin1Char('/') + name, "half");
    openGroup({record(QStringLiteral("Анна"), QStringLiteral("7"))});
    dialogs_.nextFileName(outFile(QStringLiteral("a.peo")));
    form().N8Click();
    dialogs_.nextFileName(group);
    // The group save ends with an OK message, registered before the command runs.
    expectOkMessage();
    form().N53Click();
    for (const QString& folder : {out_, group}) {
        EXPECT_FALSE(QFile::exists(folder + QLatin1Char('/') + left[0])) << folder.toStdString();
        EXPECT_TRUE(QFile::exists(folder + QLatin1Char('/') + left[1])) << "not a copy's name";
    }
    EXPECT_EQ(readFile(group + QStringLiteral("/Анна.peo")).size(), 4118);
}

// 300 one-record files, with names zero-padded to three digits (7 gives "Запись 007") and record
// indexes 1000 to 1299.
TEST_F(ExchangeTest, ThreeHundredFilesAreAddedAtOnceAndTheGroupIsListedOnce) {
    QStringList paths;
    records::TPeoples one;
    for (int i = 0; i < 300; ++i) {
        one.Clear();
        one.Add(
            record(QStringLiteral("Запись %1").arg(i, 3, 10, QLatin1Char('0')), QString::number(1000 + i)));
        paths << outFile(QStringLiteral("%1.peo").arg(i));
        ASSERT_TRUE(one.SavePeopleToFile(0, paths.last()));
    }
    openGroup({record(QStringLiteral("Анна"), QStringLiteral("1"))});
    dialogs_.nextFileNames(paths);
    // N9Click adds every queued file at once: 1 + 300 = 301 records, the group listed with 301
    // names, and no row selected afterwards.
    form().N9Click();
    EXPECT_EQ(form().Peoples().Count(), 301);
    EXPECT_EQ(groupNames(QStringLiteral("Друзья")).size(), 301);
    EXPECT_EQ(form().SelectedRow(), -1);
    records::TPeopleRecord last;
    form().Peoples().Get(300, last);
    // The last added record is file 299, whose index is 1000 + 299 = 1299, so the files keep their
    // order.
    EXPECT_EQ(records::shortText(last.RecordIndex), QStringLiteral("1299"));
}

TEST_F(ExchangeTest, RecordsAreAddedOnlyToAGroupThatIsShown) {
    writeTree(QStringLiteral("Книга\r\n\tДрузья\r\nАрхив\r\n"));
    openGroup({record(QStringLiteral("Анна"), QStringLiteral("1"))});
    // Selecting the top-level "Архив" node leaves no group shown.
    clickNode(QStringLiteral("Архив"));
    dialogs_.nextFileName(out_);
    // Both the gallery and the add-from-files command refuse with the same message, and the open
    // group keeps its one record.
    form().N90Click();
    form().N9Click();
    const QString refused = QStringLiteral("Сначала откройте группу, в которую нужно добавить запись!");
    EXPECT_EQ(dialogs_.prompts().size(), 2);
    EXPECT_EQ(dialogs_.prompts().at(0).text, refused);
    EXPECT_EQ(dialogs_.prompts().at(1).text, refused);
    EXPECT_EQ(groupNames(QStringLiteral("Друзья")), QStringList{QStringLiteral("Анна")});
}

// Both "Иван*" and "Иван?" lose the last character, so both map to Иван.peo; the later record's
// file replaces the earlier one.
TEST_F(ExchangeTest, TheWholeGroupAsRecordFilesWithTheirAttachments) {
    const QString attached = tempBase_.filePath(QStringLiteral("doc.txt"));
    writeFile(attached, "doc");
    records::TPeopleRecord first = record(QStringLiteral("Иван*"), QStringLiteral("1"));
    records::TPeopleRecord second =
        withComment(record(QStringLiteral("Иван?"), QStringLiteral("2")), QStringLiteral("FILE:") + attached);
    openGroup({first, second, record(QStringLiteral("Пётр"), QStringLiteral("3"))});
    dialogs_.nextFileName(out_);
    expectOkMessage();
    form().N53Click();
    // The first prompt is the folder question; the second record's attachment is copied into the
    // folder as well.
    EXPECT_EQ(dialogs_.prompts().first().caption, QStringLiteral("Куда сохранять"));
    // Both display names lose their last character: one file, the later record's.
    EXPECT_EQ(
        QDir(out_).entryList(QDir::Files, QDir::Name),
        (QStringList{QStringLiteral("doc.txt"), QStringLiteral("Иван.peo"), QStringLiteral("Пётр.peo")}));
    const records::TPeopleRecord kept = readPeo(outFile(QStringLiteral("Иван.peo")));
    records::TPeopleRecord later;
    form().Peoples().Get(1, later);
    EXPECT_EQ(records::shortText(kept.RecordIndex), records::shortText(later.RecordIndex));
    EXPECT_EQ(okMessages_, QStringList{QStringLiteral("Вся группа сохранена в директорию:  ") + out_});

    // A record file that cannot be written stops the command with one report.
    const QString blocked = tempBase_.filePath(QStringLiteral("blocked"));
    // A folder named Иван.peo stands where the record file would go, so writing it fails.
    QDir().mkpath(blocked + QStringLiteral("/Иван.peo"));
    dialogs_.nextFileName(blocked);
    form().N53Click();
    EXPECT_EQ(errorTexts().size(), 1);
    EXPECT_TRUE(errorTexts().value(0).contains(QStringLiteral("Иван.peo")));
    // The command stops at the first failure: Пётр.peo is not written and no second OK message is
    // added.
    EXPECT_FALSE(QFile::exists(blocked + QStringLiteral("/Пётр.peo")));
    EXPECT_EQ(okMessages_.size(), 1);
}

TEST_F(ExchangeTest, TheGalleryMakesAPictureRecordOfEveryPictureFile) {
    const QString gallery = tempBase_.filePath(QStringLiteral("gallery"));
    // x.jpg is a folder, so a picture extension alone does not make a record.
    QDir().mkpath(gallery + QStringLiteral("/x.jpg"));
    const QString longName = QString(40, QLatin1Char('d')) + QStringLiteral(".gif");
    for (const QString& name :
         {QStringLiteral("c.JPG"), QStringLiteral("b.bmp"), QStringLiteral("A.gif"),
          QStringLiteral(".hidden.Jpeg"), QStringLiteral("note.txt"), QStringLiteral("café.jpg"), longName})
        writeFile(gallery + QLatin1Char('/') + name, "x");
    openGroup({});
    // Read before the command, so each new record index can be checked against before + 1 + i.
    const int before = settings().read(records::keys::RecordIncIndex);
    dialogs_.nextFileName(gallery);
    // The Ok answers the report shown once the gallery is done; its text ends with the skipped
    // café.jpg.
    dialogs_.nextAnswer(platform::DialogButton::Ok);
    form().N90Click();
    EXPECT_EQ(dialogs_.prompts().first().caption, QStringLiteral("Выберите директорию"));

    // Five records: extensions match in any case (.JPG, .Jpeg); note.txt, the folder x.jpg and
    // café.jpg are left out.
    const QStringList expected{QStringLiteral(".hidden.Jpeg"), QStringLiteral("A.gif"),
                               QStringLiteral("b.bmp"), QStringLiteral("c.JPG"), longName.left(100)};
    ASSERT_EQ(form().Peoples().List(), expected);
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        records::TPeopleRecord rec;
        form().Peoples().Get(i, rec);
        EXPECT_EQ(rec.RecordKind, records::rkPicture);
        // Name and surname are cut to 35 characters, so the 44-character long name is shortened
        // there but whole in the list and the comment path.
        EXPECT_EQ(records::shortText(rec.name), expected[i].left(35));
        EXPECT_EQ(records::shortText(rec.Surname), expected[i].left(35));
        EXPECT_EQ(records::commentText(rec),
                  QStringLiteral("FILE:") + gallery + QLatin1Char('/') + expected[i]);
        EXPECT_EQ(records::shortText(rec.RecordIndex), QString::number(before + 1 + i));
        EXPECT_EQ(records::dateTimeOf(rec.Birthday), records::clock().now());
    }
    // The stored counter grows by one per added picture: before + 5.
    EXPECT_EQ(settings().read(records::keys::RecordIncIndex), before + 5);
    EXPECT_EQ(groupNames(QStringLiteral("Друзья")).size(), 5);
    EXPECT_TRUE(dialogs_.lastPrompt().text.endsWith(QStringLiteral("\ncafé.jpg")));
}

TEST_F(ExchangeTest, MailOfARecordAndOfTheComment) {
    const records::TPeopleRecord rec = withComment(record(QStringLiteral("Анна \"А\""), QStringLiteral("1")),
                                                   QStringLiteral("строка 1\r\nстрока 2"));
    openGroup({rec});
    // N43Click writes the record to a temporary .peo file whose name drops the quotation marks,
    // and hands it to the desktop with the display name and the comment followed by a CRLF.
    form().N43Click();
    ASSERT_EQ(desktop_.calls.size(), 1u);
    const auto& mail = desktop_.calls.front();
    EXPECT_EQ(mail.action, Action::ComposeMail);
    EXPECT_EQ(mail.target, records::TempFolder() + QStringLiteral("Анна А.peo"));
    EXPECT_EQ(mail.arguments,
              (QStringList{QStringLiteral("Анна \"А\""), QStringLiteral("строка 1\r\nстрока 2\r\n")}));
    EXPECT_EQ(readFile(mail.target).size(), 4118);

    // The comment mail makes the missing store folder.
    ASSERT_FALSE(QFileInfo::exists(form().StoreFolder()));
    // The comment pane's mail button must be enabled for a record with a comment; clicking it
    // creates the missing store folder and writes the comment there as CRLF lines.
    auto* button =
        form().DetailView()->commentPane()->findChild<QToolButton*>(QStringLiteral("ToolButton13"));
    ASSERT_TRUE(button && button->isEnabled());
    button->click();
    ASSERT_EQ(desktop_.calls.size(), 2u);
    EXPECT_EQ(desktop_.calls.back().target, form().CommentMailFile());
    EXPECT_TRUE(form().CommentMailFile().endsWith(QStringLiteral("/Comment_or_text.txt")));
    EXPECT_EQ(readFile(form().CommentMailFile()),
              testing_support::crlfFile({QStringLiteral("строка 1"), QStringLiteral("строка 2")}));

    // Without a selected row neither mails.
    form().SelectRow(-1);
    form().N43Click();
    form().ToolButton13Click();
    EXPECT_EQ(desktop_.calls.size(), 2u);
}

// The real desktop with a recording xdg-email in PATH: a long text reaches it cut, the attached
// file whole.
TEST_F(ExchangeTest, ALongCommentIsCutInTheBodyAndWholeInTheAttachment) {
    const QString bin = tempBase_.filePath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    const QString argsFile = tempBase_.filePath(QStringLiteral("args"));
    // The fake xdg-email writes each argument ending in a NUL byte to a .part file and then
    // renames it, so the args file appears only when complete.
    writeFile(
        bin + QStringLiteral("/xdg-email"),
        QStringLiteral(
            "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '%1.part'\nmv '%1.part' '%1'\n")
            .arg(argsFile)
            .toUtf8());
    QFile::setPermissions(bin + QStringLiteral("/xdg-email"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray savedPath = qgetenv("PATH");
    // The folder with the fake is put first in PATH; the old PATH is restored straight after the
    // command.
    qputenv("PATH", bin.toLocal8Bit() + ':' + savedPath);

    QByteArray big;
    // Lines are appended in the cp1251 encoding until the text passes 200 KiB, far longer than the
    // body limit.
    for (int i = 0; big.size() < 200 * 1024; ++i)
        big += records::toCp1251(QStringLiteral("Строка номер %1 длинного текста\r\n").arg(i));
    const QString text = tempBase_.filePath(QStringLiteral("big.txt"));
    writeFile(text, big);
    openGroup({withComment(record(QStringLiteral("Текст"), QStringLiteral("1"), records::rkText),
                           QStringLiteral("FILE:") + text)});
    // With no current desktop set, the command goes through the platform's own desktop and so
    // finds the fake xdg-email; the recording fake is set again afterwards.
    platform::Desktop::setCurrent(nullptr);
    form().ToolButton13Click();
    platform::Desktop::setCurrent(&desktop_);
    qputenv("PATH", savedPath);

    // Waits up to 10000 ms, since the fake is started outside the test and finishes on its own.
    ASSERT_TRUE(testing_support::waitUntil([&] { return QFile::exists(argsFile); }, 10000));
    const QList<QByteArray> args = readFile(argsFile).split('\0');
    ASSERT_GE(args.size(), 7);
    EXPECT_EQ(args[0], QByteArray("--utf8"));
    EXPECT_EQ(args[1], QByteArray("--subject"));
    EXPECT_EQ(QString::fromUtf8(args[2]), QStringLiteral("Текст"));
    EXPECT_EQ(args[3], QByteArray("--body"));
    const QString body = QString::fromUtf8(args[4]);
    // The body is cut to exactly MailBodyLimit characters and is the beginning of the decoded
    // text, while the attachment holds the original bytes.
    EXPECT_EQ(body.size(), platform::Desktop::MailBodyLimit);
    EXPECT_TRUE(records::fromCp1251(big).startsWith(body));
    EXPECT_EQ(args[5], QByteArray("--attach"));
    EXPECT_EQ(QString::fromUtf8(args[6]), form().CommentMailFile());
    EXPECT_EQ(readFile(form().CommentMailFile()), big);
    EXPECT_TRUE(errorTexts().isEmpty());
}

} // namespace

namespace {

TEST_F(ExchangeTest, AMailThatCannotBePreparedOrHandedOnIsReported) {
    // The attachments folder runs through a regular file: the comment file cannot be written.
    writeFile(tempBase_.filePath(QStringLiteral("plain")), "x");
    // The Connect folder lies under a regular file, so the comment file cannot be written and the
    // desktop is never called.
    settings().write(records::keys::ConnectFolder, tempBase_.filePath(QStringLiteral("plain/Connect")));
    openGroup({withComment(record(QStringLiteral("Анна"), QStringLiteral("1")), QStringLiteral("текст"))});
    form().ToolButton13Click();
    EXPECT_TRUE(desktop_.calls.empty());
    ASSERT_EQ(errorTexts().size(), 1);
    // The report is the comment file's path followed by ": " and the reason.
    EXPECT_TRUE(errorTexts().value(0).startsWith(form().CommentMailFile() + QStringLiteral(": ")));
    EXPECT_TRUE(log().contains(QStringLiteral("ToolButton13Click")));

    // A mail program that cannot be started.
    desktop_.answer = platform::DesktopResult::Failed;
    form().N43Click();
    ASSERT_EQ(errorTexts().size(), 2);
    EXPECT_TRUE(log().contains(QStringLiteral("N43Click")));
}

} // namespace
