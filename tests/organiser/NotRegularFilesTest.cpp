// Files that are no regular files where the organiser's readers expect one: each reader refuses
// such a file at once, handles it as a file it cannot read, and leaves it as it was.
#include "tests/organiser/SearchFixture.h"

#include "organiser/editor/TForm2.h"
#include "organiser/plugins/CanLoad.h"
#include "organiser/plugins/TPlugins.h"
#include "records/FileFaults.h"
#include "records/FileRead.h"
#include "tests/common/OtherFileSystem.h"
#include "tests/common/WriterlessFifo.h"

#include <QDir>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>

#include <sys/stat.h>

using namespace testing_support;
using platform::DialogButton;

namespace {

class NotRegularFiles : public SearchTest {
protected:
    void TearDown() override {
        records::faults::clear();
        SearchTest::TearDown();
    }

    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QString fifo(const QString& path) {
        EXPECT_TRUE(makeFifo(path)) << path.toStdString();
        return path;
    }
    // Puts the fixture plug-in into the plug-in folder under name.
    void installPlugin(const char* fixture, const QString& name) {
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(VELMORA_PLUGIN_FIXTURE_DIR "/%1.epl").arg(QLatin1String(fixture)),
                        pluginPath(name)));
    }
    QString pluginPath(const QString& name) const {
        return folder_.path() + QStringLiteral("plugins/") + name;
    }
    // The titles of the plug-in items of the main window's "Файл" menu.
    QStringList pluginTitles() {
        QStringList titles;
        for (QAction* action : form().findChild<QMenu*>(QStringLiteral("N281"))->actions())
            if (organiser::PluginTagOf(action) >= 0 && !action->isSeparator())
                titles << action->text();
        return titles;
    }

    // The record editor, on its own, with its store in the program folder.
    organiser::TForm2& editor() {
        if (!editor_)
            editor_ = std::make_unique<organiser::TForm2>(
                peoples_, [] { return QStringLiteral("1"); }, store());
        return *editor_;
    }
    QString store() const { return folder_.file(QStringLiteral("Connect/")); }
    QString commentOfEditor() {
        return editor().findChild<QPlainTextEdit*>(QStringLiteral("comment"))->toPlainText();
    }
    void setCommentOfEditor(const QString& text) {
        editor().findChild<QPlainTextEdit*>(QStringLiteral("comment"))->setPlainText(text);
    }

    // The search dialog's "Сохранить в файл" of the record "Кузнецов" into target.
    void saveFoundRecord(const QString& target) {
        organiser::search::TForm7& dialog = form7();
        setCriterion(dialog, "NameId", QStringLiteral("Кузнецов"));
        dialog.RunSearch();
        selectRow(*dialog.ListView1(), 0);
        dialogs_.nextFileName(target);
        dialog.N6Click();
    }
    // The reason of a file that is there but is no regular file.
    static QString notRegular() { return records::notARegularFile(); }

    records::TPeoples peoples_;
    std::unique_ptr<organiser::TForm2> editor_;
};

TEST_F(NotRegularFiles, EachReaderRefusesAFifoAtOnceAsAFileItCannotRead) {
    const struct {
        const char* reader;
        QString fifo;
        std::function<void()> read; // with its checks of how the file was handled
    } cases[] = {
        {"the stickers at the start: reported, and kept at the close", folder_.options() + "Stickers.sdb",
         [&] {
             start();
             EXPECT_EQ(errorTexts(), QStringList{folder_.options() + "Stickers.sdb: это не обычный файл"});
             closeForm();
         }},
        {"the editor's default address: the fields emptied, as for an unreadable file",
         folder_.options() + "defaultaddress.opt",
         [&] {
             auto* city = editor().findChild<QLineEdit*>(QStringLiteral("city"));
             city->setText(QStringLiteral("Тверь"));
             QTest::mouseClick(editor().findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
             EXPECT_EQ(city->text(), QString());
             EXPECT_TRUE(dialogs_.prompts().isEmpty());
         }},
        {"a text file opened into the editor's comment: nothing taken", folder_.file("letter.txt"),
         [&] {
             setCommentOfEditor(QStringLiteral("прежний"));
             dialogs_.nextFileName(folder_.file("letter.txt"));
             QTest::mouseClick(editor().findChild<QToolButton*>(QStringLiteral("ToolButton8")),
                               Qt::LeftButton);
             EXPECT_EQ(commentOfEditor(), QStringLiteral("прежний"));
             EXPECT_EQ(dialogs_.prompts().size(), 1);
         }},
        {"a plug-in at the start: passed over", pluginPath(QStringLiteral("fifo.epl")),
         [&] {
             installPlugin("fx_menu_a", QStringLiteral("a.epl"));
             ASSERT_TRUE(organiser::WriteCanLoad(folder_.options() + "options.ini",
                                                 {QStringLiteral("fifo.epl"), QStringLiteral("a.epl")}));
             start();
             EXPECT_EQ(pluginTitles(), QStringList{QStringLiteral("Menu A")});
         }},
        {"an outside library: its load reported as failed", folder_.file("Brevant.so"),
         [&] {
             start();
             form().findChild<QAction*>(QStringLiteral("N111"))->trigger();
             EXPECT_EQ(errorTexts(), QStringList{QStringLiteral("Ошибка загрузки библиотеки Brevant.so")});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reader);
        writeFiles();
        dialogs_.clearPrompts();
        QDir(folder_.path()).mkpath(QStringLiteral("plugins"));
        expectPromptRefusal(fifo(c.fifo), c.read);
        if (form_)
            closeForm();
        editor_.reset();
        QFile::remove(c.fifo);
        QFile::remove(folder_.file(QStringLiteral("Error.log")));
        QDir(folder_.path() + QStringLiteral("plugins")).removeRecursively();
    }
}

// A file looked at as a regular one that is a FIFO by the time it is opened: the look cannot
// stand in for the opening rule. The FIFO's arrival is the open refused as no regular file.
TEST_F(NotRegularFiles, AFileThatBecameAFifoSinceItWasLookedAtIsRefusedAtItsOpen) {
    const QString out = tempBase_.filePath(QStringLiteral("out"));
    QDir().mkpath(out);
    const struct {
        const char* reader;
        const char* refused; // the name whose open finds no regular file
        std::function<void()> read;
    } cases[] = {
        {"a plug-in at the start: passed over", "/a.epl",
         [&] {
             installPlugin("fx_menu_a", QStringLiteral("a.epl"));
             ASSERT_TRUE(
                 organiser::WriteCanLoad(folder_.options() + "options.ini", {QStringLiteral("a.epl")}));
             start();
             EXPECT_TRUE(pluginTitles().isEmpty());
         }},
        {"the search dialog's copy of an attachment: reported, the record file written", "/scan.pdf",
         [&] {
             folder_.write(QStringLiteral("scan.pdf"), "scan");
             writeGroup(
                 QStringLiteral("Работа"),
                 {person(QStringLiteral("Кузнецов"), QStringLiteral("8"), [&](records::TPeopleRecord& r) {
                     records::setCommentText(r, QStringLiteral("FILE:") + folder_.file("scan.pdf"));
                 })});
             start();
             saveFoundRecord(out + QStringLiteral("/k.peo"));
             EXPECT_EQ(errorTexts(), QStringList{folder_.file("scan.pdf") + ": " + notRegular()});
             EXPECT_TRUE(QFileInfo(out + QStringLiteral("/k.peo")).isFile());
             EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/scan.pdf")));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reader);
        writeFiles();
        dialogs_.clearPrompts();
        QDir(folder_.path()).mkpath(QStringLiteral("plugins"));
        records::faults::failOn(records::faults::Op::Open, records::detail::NotRegularFile,
                                QString::fromUtf8(c.refused));
        c.read();
        records::faults::clear();
        if (form_)
            closeForm();
        editor_.reset();
        QFile::remove(folder_.file(QStringLiteral("Error.log")));
        QDir(folder_.path() + QStringLiteral("plugins")).removeRecursively();
    }
}

// The same for the editor's move into the store from another file system, the one move that
// reads the file: reported, nothing moved; once it is a regular file again, it is moved.
TEST_F(NotRegularFiles, AFileThatBecameAFifoIsNotMovedIntoTheStore) {
    const testing_support::OtherFileSystem elsewhere(folder_.path());
    if (!elsewhere.usable())
        GTEST_SKIP() << elsewhere.missing();
    const QString outside = elsewhere.file(QStringLiteral("report.txt"));
    writeFile(outside, "mine");
    records::faults::failOn(records::faults::Op::Open, records::detail::NotRegularFile,
                            QStringLiteral("/report.txt"));
    dialogs_.nextFileName(outside);
    dialogs_.nextAnswer(DialogButton::Yes);
    editor().findChild<QAction*>(QStringLiteral("N1"))->trigger();
    EXPECT_EQ(errorTexts(),
              QStringList{QStringLiteral("Cannot move file \"%1\" to \"%2\". %3")
                              .arg(outside, store() + QStringLiteral("report.txt"), notRegular())});
    EXPECT_TRUE(QFileInfo(outside).isFile());
    EXPECT_FALSE(QFileInfo::exists(store() + QStringLiteral("report.txt")));
    EXPECT_EQ(commentOfEditor(), QStringLiteral("FILE:") + outside);

    records::faults::clear();
    dialogs_.nextFileName(outside);
    dialogs_.nextAnswer(DialogButton::Yes);
    editor().findChild<QAction*>(QStringLiteral("N1"))->trigger();
    EXPECT_EQ(folder_.read(QStringLiteral("Connect/report.txt")), QByteArray("mine"));
    EXPECT_FALSE(QFileInfo::exists(outside));
    EXPECT_EQ(commentOfEditor(), QStringLiteral("FILE:") + store() + QStringLiteral("report.txt"));
    EXPECT_EQ(errorTexts().size(), 1);
}

// An attachment that is a FIFO, or a link to a device, is not copied by the commands that copy
// attachments: each names it with its reason, as an attachment it cannot read, and still writes
// its record file.
TEST_F(NotRegularFiles, AnAttachmentThatIsNoRegularFileIsReportedByEveryCopy) {
    const QString out = tempBase_.filePath(QStringLiteral("out"));
    const QString attachments[] = {folder_.file(QStringLiteral("pipe.txt")),
                                   folder_.file(QStringLiteral("zero.bin"))};
    ASSERT_TRUE(makeFifo(attachments[0]));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), attachments[1]));
    const struct {
        const char* command;
        std::function<void()> run;
        const char* recordFile;
    } commands[] = {
        {"Сохранить в файл (peo)",
         [&] {
             dialogs_.nextFileName(out + QStringLiteral("/k.peo"));
             form().N8Click();
         },
         "k.peo"},
        {"Сохранить всю группу (peo)",
         [&] {
             dialogs_.nextFileName(out);
             form().N53Click();
         },
         "Кузнецов.peo"},
        {"the search dialog's Сохранить в файл", [&] { saveFoundRecord(out + QStringLiteral("/k.peo")); },
         "k.peo"},
    };
    for (const QString& attached : attachments) {
        for (const auto& c : commands) {
            SCOPED_TRACE(std::string(c.command) + ", " + attached.toStdString());
            writeFiles();
            writeGroup(
                QStringLiteral("Работа"),
                {person(QStringLiteral("Кузнецов"), QStringLiteral("8"), [&](records::TPeopleRecord& r) {
                    records::setCommentText(r, QStringLiteral("FILE:") + attached);
                })});
            QDir(out).removeRecursively();
            QDir().mkpath(out);
            dialogs_.clearPrompts();
            start();
            clickNode(QStringLiteral("Работа"));
            form().SelectRow(0);
            const auto run = [&] { c.run(); };
            if (testing_support::isFifo(attached))
                expectPromptRefusal(attached, run);
            else
                run();
            EXPECT_EQ(errorTexts(), QStringList{attached + QStringLiteral(": ") + notRegular()});
            EXPECT_EQ(QFileInfo(out + QLatin1Char('/') + QString::fromUtf8(c.recordFile)).size(), 4118);
            EXPECT_FALSE(QFileInfo::exists(out + QLatin1Char('/') + records::FileNameOnly(attached)));
            closeForm();
        }
    }
}

} // namespace
