// Desktop stickers through the real main window: the file kept byte for byte, closing and
// fading, positions from one run to the next, the ways to make a sticker, and the colour change.
#include "tests/common/ForeignSticker.h"
#include "tests/common/WriterlessFifo.h"
#include "tests/organiser/MainFormFixture.h"

#include "organiser/stickers/TForm12.h"
#include "organiser/stickers/TForm13.h"
#include "organiser/stickers/TStickers.h"
#include "platform/TerminationSignals.h"
#include "records/FileFaults.h"
#include "records/StickerFile.h"
#include "views/CommentTextView.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>

#include <cerrno>
#include <csignal>
#include <functional>
#include <sys/stat.h>

using testing_support::cp1251;
using testing_support::waitUntil;

namespace {

namespace keys = records::keys;
using organiser::TForm12;
using testing_support::foreignSticker;

class Stickers : public testing_support::MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        // The tree written here holds the section "Книга" with the group "Заметки" under it; the
        // record-sticker test fills that group and then selects each node in turn.
        writeBinShow(false);
        writeTree(QStringLiteral("Книга\r\n\tЗаметки\r\n"));
    }

    QString sdb() const { return folder_.options() + QStringLiteral("Stickers.sdb"); }
    QString positions() const { return folder_.options() + QStringLiteral("StickersPos.opt"); }
    QByteArray sdbBytes() const { return folder_.read(QStringLiteral("options/Stickers.sdb")); }
    void writeSdb(const QByteArray& bytes) { folder_.write(QStringLiteral("options/Stickers.sdb"), bytes); }

    organiser::TStickers& stickers() { return *form().StickerList(); }
    // The windows that stand, in list order.
    QList<TForm12*> windows() {
        // Window(i) may be null, and such entries are skipped, so an index into this list need not
        // equal the sticker's index in stickers().
        QList<TForm12*> open;
        for (int i = 0; i < stickers().Count(); ++i)
            if (TForm12* window = stickers().Window(i))
                open << window;
        return open;
    }
    QString text(TForm12* window) { return window->RxRichEdit1()->toPlainText(); }
    // A click on SpeedButton1 is the sticker's own close: the record is marked Closed at once and
    // the window fades before it goes, as the closing test shows.
    void closeSticker(TForm12* window) { QTest::mouseClick(window->SpeedButton1(), Qt::LeftButton); }

    // Answers the next "Добавить наклейку" with a title and a text (nothing: Cancel).
    void answerDialog(std::optional<std::pair<QString, QString>> entry) {
        // The dynamic_cast to a reference throws std::bad_cast if some other dialog comes up
        // first, so the test fails instead of filling the wrong form.
        dialogs_.nextModal([entry](QDialog& dialog) {
            auto& form13 = dynamic_cast<organiser::TForm13&>(dialog);
            EXPECT_EQ(form13.windowTitle(), QStringLiteral("Добавить наклейку"));
            // Rejected with no entry, so the command makes no sticker and reports nothing.
            if (!entry)
                return int(QDialog::Rejected);
            form13.Edit1()->setText(entry->first);
            form13.Memo1()->setPlainText(entry->second);
            return int(QDialog::Accepted);
        });
    }
    // A sticker of that title made through the dialog.
    void addSticker(const QString& title) {
        // The text is always "t", which is what the session-end test expects to find named in the
        // log.
        answerDialog(std::pair{title, QStringLiteral("t")});
        form().N98Click();
    }
};

TEST_F(Stickers, AnUnchangedFileIsWrittenBackByteForByte) {
    const QByteArray three =
        foreignSticker(QStringLiteral("Купить"), QStringLiteral("хлеб"), '\x11') +
        foreignSticker(QStringLiteral("Позвонить"), QStringLiteral("маме"), '\x22') +
        foreignSticker(QStringLiteral("Сайт"), QStringLiteral("http://example.org"), '\x33');
    // A hundred stray bytes after the three whole records; they belong to no record and the close
    // drops them.
    writeSdb(three + QByteArray(100, '\x44'));
    start();
    ASSERT_EQ(windows().size(), 3);
    EXPECT_EQ(windows()[0]->windowTitle(), QStringLiteral("Купить"));
    EXPECT_EQ(text(windows()[1]), QStringLiteral("маме"));
    closeForm();
    // 1077 bytes is the three records alone (359 each), so the trailing bytes are gone and nothing
    // was added or rewritten.
    EXPECT_EQ(sdbBytes().size(), 1077);
    EXPECT_EQ(sdbBytes(), three);
    EXPECT_TRUE(errorTexts().isEmpty());
}

TEST_F(Stickers, ClosedStickersAreGoneAfterARestartAndNoneAtAllDeletesTheFile) {
    writeSdb(foreignSticker(QStringLiteral("Один"), QStringLiteral("1"), 0) +
             foreignSticker(QStringLiteral("Два"), QStringLiteral("2"), 0) +
             foreignSticker(QStringLiteral("Три"), QStringLiteral("3"), 0));
    start();
    TForm12* first = windows()[0];
    closeSticker(first);
    // Closed at once, gone once faded.
    records::TStickerRec rec;
    ASSERT_TRUE(stickers().Get(0, rec));
    EXPECT_EQ(rec.Closed, 1);
    EXPECT_TRUE(first->Fading());
    // The first window stops counting once its fade is over, leaving the other two.
    ASSERT_TRUE(waitUntil([&] { return windows().size() == 2; }));
    // The closed sticker is not written back, so the next run loads only "Два" and "Три".
    restart();
    ASSERT_EQ(windows().size(), 2);
    EXPECT_EQ(windows()[0]->windowTitle(), QStringLiteral("Два"));

    for (TForm12* window : windows())
        closeSticker(window);
    // Still fading at the exit: they count as closed.
    closeForm();
    // With every sticker closed, the save still leaves the file, now empty.
    EXPECT_TRUE(QFileInfo::exists(sdb()));
    EXPECT_EQ(sdbBytes().size(), 0);

    start();
    // An empty file loads no stickers, and a close with none at all removes the file.
    EXPECT_EQ(stickers().Count(), 0);
    closeForm();
    EXPECT_FALSE(QFileInfo::exists(sdb()));
}

// A file that cannot be read is left as it is, and stickers made meanwhile cannot go into it:
// each is said to be lost when it is made, and the close names the file and those still open.
TEST_F(Stickers, StickersMadeBesideAFileThatCannotBeReadAreNamedAsNotKept) {
    const QByteArray kept = foreignSticker(QStringLiteral("Старая"), QStringLiteral("1"), '\x66');
    // Three ways the file cannot be read: a folder in its place, a FIFO, and a regular file whose
    // open fails with EACCES through the fault hook; each also carries its own check that it was
    // left as it was.
    const struct {
        const char* file;
        std::function<bool()> make;
        std::function<bool()> unchanged;
    } files[] = {
        {"folder", [&] { return QDir().mkpath(sdb()); }, [&] { return QFileInfo(sdb()).isDir(); }},
        {"FIFO", [&] { return testing_support::makeFifo(sdb()); },
         [&] { return testing_support::isFifo(sdb()); }},
        {"no read permission",
         [&] {
             writeSdb(kept);
             // The injected fault makes opening Stickers.sdb fail with EACCES while the bytes of
             // kept stay on disk for unchanged() to compare.
             records::faults::failOn(records::faults::Op::Open, EACCES, QStringLiteral("Stickers.sdb"));
             return true;
         },
         [&] {
             records::faults::clear();
             return sdbBytes() == kept;
         }},
    };
    // The guard clears any injected fault even when an ASSERT ends the test early, so other tests
    // open their files normally.
    const auto clearFaults = qScopeGuard([] { records::faults::clear(); });
    // The message starts with the cleaned path, so notKept compares the start of the newest error
    // against the path in that form.
    const QString path = QDir::cleanPath(sdb());
    const auto notKept = [&](const QString& text) {
        return errorTexts().last().startsWith(QStringLiteral("Не удалось прочитать файл наклеек ") + path) &&
               errorTexts().last().contains(text);
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.file);
        // Prompts left from the previous kind of file are cleared so the error counts below start
        // from zero.
        dialogs_.clearPrompts();
        ASSERT_TRUE(file.make());
        start();
        // The start reports the unreadable file once.
        ASSERT_EQ(errorTexts().size(), 1);
        EXPECT_TRUE(errorTexts().first().contains(QStringLiteral("Stickers.sdb")));
        // Nothing made, nothing lost: the close says no more.
        restart();
        // restart closes and starts again; the second error is the new start's, so a close with
        // nothing made adds none.
        ASSERT_EQ(errorTexts().size(), 2);

        answerDialog(std::pair{QStringLiteral("Покупки"),
                               QStringLiteral("Купить хлеб,\nмолоко и ещё кое-что к ужину")});
        form().N98Click();
        // A sticker made now gets its own warning, naming it by its text with the line break
        // turned into a space and cut short with "...", not by its title.
        ASSERT_EQ(errorTexts().size(), 3);
        EXPECT_TRUE(notKept(QStringLiteral(", поэтому наклейка «Купить хлеб, молоко и ещё кое...» "
                                           "не сохранится при выходе.")))
            << errorTexts().last().toStdString();
        QGuiApplication::clipboard()->setText(QStringLiteral("Позвонить"));
        // The clipboard sticker is warned about too, named by its text «Позвонить».
        form().N106Click();
        ASSERT_EQ(errorTexts().size(), 4);
        EXPECT_TRUE(notKept(QStringLiteral("«Позвонить»")));
        // One closed by the user was not wanted: it is not named at the close.
        addSticker(QStringLiteral("Ненужная"));
        closeSticker(windows().last());
        closeForm();
        // The sixth error is the close's, listing only the two stickers still open.
        ASSERT_EQ(errorTexts().size(), 6);
        EXPECT_TRUE(notKept(QStringLiteral(", поэтому не сохранены наклейки: «Купить хлеб, молоко и ещё "
                                           "кое...», «Позвонить».")))
            << errorTexts().last().toStdString();
        EXPECT_TRUE(records::fromCp1251(folder_.read(QStringLiteral("Error.log")))
                        .contains(QStringLiteral("Proc Name  : SaveStickers")));
        // The file is as it was; it is then removed as a file or an empty folder so the next kind
        // starts on a free path.
        EXPECT_TRUE(file.unchanged());
        ASSERT_TRUE(QFile::remove(sdb()) || QDir().rmdir(sdb()));
    }
}

// At a session's end nobody answers a box: the stickers not kept are named in "Error.log" alone.
TEST_F(Stickers, AtASessionEndTheStickersNotKeptAreNamedInTheLog) {
    // The test relies on this so that the SIGTERM raised below ends exec() the way a session end
    // would.
    platform::QuitOnTerminationSignals();
    // A folder where the file should be makes it unreadable, so the sticker made next cannot be
    // kept.
    ASSERT_TRUE(QDir().mkpath(sdb()));
    start();
    addSticker(QStringLiteral("Заметка"));
    dialogs_.clearPrompts();
    // A zero timer delays the signal until exec() is running.
    QTimer::singleShot(0, [] { ::raise(SIGTERM); });
    QCoreApplication::exec();
    // Nothing was asked during the shutdown; the warning went only to the log.
    EXPECT_TRUE(dialogs_.prompts().isEmpty());
    const QString log = records::fromCp1251(folder_.read(QStringLiteral("Error.log")));
    EXPECT_TRUE(log.contains(QStringLiteral("Stickers.sdb")));
    EXPECT_TRUE(log.contains(QStringLiteral(", поэтому не сохранены наклейки: «t».")));
    killForm();
    // The folder standing in for the file is still there after the failed save.
    EXPECT_TRUE(QFileInfo(sdb()).isDir());
}

TEST_F(Stickers, AFailedSaveIsReportedAndKeepsWhatWasThere) {
    writeSdb(foreignSticker(QStringLiteral("Один"), QStringLiteral("1"), 0));
    start();
    // Something that cannot be replaced by a file now stands where the file was.
    ASSERT_TRUE(QFile::remove(sdb()));
    ASSERT_TRUE(QDir().mkpath(sdb() + QStringLiteral("/inside")));
    // The close reports one error, leaves the folder and its contents alone, and logs the failure
    // under SaveStickers.
    closeForm();
    ASSERT_EQ(errorTexts().size(), 1);
    EXPECT_TRUE(QFileInfo(sdb() + QStringLiteral("/inside")).isDir());
    EXPECT_TRUE(records::fromCp1251(folder_.read(QStringLiteral("Error.log")))
                    .contains(QStringLiteral("SaveStickers")));
}

TEST_F(Stickers, AFileIsLeftAloneWhenTheWindowClosesBeforeTheStickersWereLoaded) {
    const QByteArray one = foreignSticker(QStringLiteral("Один"), QStringLiteral("1"), '\x55');
    writeSdb(one);
    // The window is built but never started, so no stickers are loaded and the close must not
    // write an empty list over the file.
    form_ = std::make_unique<organiser::TQK_Main_Form>();
    closeForm();
    EXPECT_EQ(sdbBytes(), one);
}

TEST_F(Stickers, PositionsComeBackAndEqualTitlesShareTheirPlace) {
    writeSdb(foreignSticker(QStringLiteral("Место"), QStringLiteral("a"), 0) +
             foreignSticker(QStringLiteral("Место"), QStringLiteral("b"), 0) +
             foreignSticker(QStringLiteral("Другое"), QStringLiteral("c"), 0));
    start();
    // Two windows share the title "Место" and the positions are stored per title, so the later
    // one's (300, 320) overwrites the earlier's (100, 120).
    windows()[0]->move(100, 120);
    windows()[1]->move(300, 320);
    windows()[2]->move(500, 520);
    closeForm();
    const records::IniFile ini(positions());
    EXPECT_EQ(ini.readInteger(QStringLiteral("Место"), QStringLiteral("Left"), -1), 300);
    EXPECT_EQ(ini.readInteger(QStringLiteral("Другое"), QStringLiteral("Top"), -1), 520);

    start();
    // The positions file is gone once a start has read it.
    EXPECT_FALSE(QFileInfo::exists(positions()));
    ASSERT_EQ(windows().size(), 3);
    // Both "Место" windows come back at the one place stored for that title.
    EXPECT_EQ(windows()[0]->pos(), QPoint(300, 320));
    EXPECT_EQ(windows()[1]->pos(), QPoint(300, 320));
    EXPECT_EQ(windows()[2]->pos(), QPoint(500, 520));
}

TEST_F(Stickers, EveryCaptionComesBackWhereItStoodUnderOneSection) {
    // Captions with outer spaces or tabs, a ']', a line break, or only a newline must still each
    // get a section of their own: six lines starting with '[' for six captions, and each window
    // back at its own place.
    const QStringList captions{QStringLiteral(" слева"),   QStringLiteral("справа\t "),
                               QStringLiteral("до]после"), QStringLiteral("две\r\nстроки"),
                               QStringLiteral("\n"),       QStringLiteral("обычная")};
    QByteArray bytes;
    for (const QString& caption : captions)
        bytes += foreignSticker(caption, QStringLiteral("t"), 0);
    writeSdb(bytes);
    start();
    ASSERT_EQ(windows().size(), captions.size());
    for (int i = 0; i < captions.size(); ++i)
        windows()[i]->move(100 + 10 * i, 200 + 10 * i);
    closeForm();
    const QList<QByteArray> lines = folder_.read(QStringLiteral("options/StickersPos.opt")).split('\n');
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(), [](const QByteArray& l) { return l.startsWith('['); }),
        captions.size());

    start();
    for (int i = 0; i < captions.size(); ++i)
        EXPECT_EQ(windows()[i]->pos(), QPoint(100 + 10 * i, 200 + 10 * i)) << captions[i].toStdString();
}

TEST_F(Stickers, TheDialogMakesAStickerOrSaysWhatIsMissing) {
    start();
    // Cancel gives no error; an empty title or an empty text each give their own message; a title
    // of spaces alone is accepted.
    const struct {
        std::optional<std::pair<QString, QString>> entry;
        QString error;
    } cases[] = {
        {std::nullopt, {}},
        {std::pair{QString(), QStringLiteral("текст")}, QStringLiteral("Вы не ввели название!")},
        {std::pair{QStringLiteral("Название"), QString()}, QStringLiteral("Вы не ввели содержимое!")},
        {std::pair{QStringLiteral("   "), QStringLiteral("пробелы приняты")}, {}},
    };
    for (const auto& c : cases) {
        dialogs_.clearPrompts();
        answerDialog(c.entry);
        form().N98Click();
        // Prompts are cleared each round, so errorTexts holds only this round's message.
        EXPECT_EQ(errorTexts(), c.error.isEmpty() ? QStringList() : QStringList{c.error});
    }
    // Only the spaces-only case made a sticker.
    ASSERT_EQ(windows().size(), 1);
    EXPECT_EQ(windows()[0]->windowTitle(), QStringLiteral("   "));
    // Both refusals are also written to Error.log.
    const QString log = records::fromCp1251(folder_.read(QStringLiteral("Error.log")));
    EXPECT_TRUE(log.contains(QStringLiteral("Вы не ввели название!")));
    EXPECT_TRUE(log.contains(QStringLiteral("Вы не ввели содержимое!")));

    // The tray menu's "Создать заметку" is the same command.
    answerDialog(std::pair{QString(60, QChar(u'Щ')), QStringLiteral("x")});
    // Sixty characters typed as the title: the stored name keeps 45 of them and the caption 50.
    form().PopupMenu4()->findChild<QAction*>(QStringLiteral("N105"))->trigger();
    records::TStickerRec rec;
    // Index 1 because the sticker from the table above is index 0.
    ASSERT_TRUE(stickers().Get(1, rec));
    EXPECT_EQ(records::shortText(rec.StickerName), QString(45, QChar(u'Щ')));
    EXPECT_EQ(records::shortText(rec.StickerCaption), QString(50, QChar(u'Щ')));
}

TEST_F(Stickers, TypedLinesAreStoredWithCrLfAndCutAfterTheConversion) {
    // An LF-only text stored in the file, to show it displays like a typed text stored with CRLF.
    writeSdb(foreignSticker(QStringLiteral("LF"), QStringLiteral("один\nдва"), 0));
    start();
    const QString x253(253, u'x');
    // The limit counts stored bytes after LF becomes CRLF: 253 x's plus CRLF is 255 and fits
    // whole; 254 x's plus CRLF would be 256, and the break is dropped whole instead of leaving a
    // lone CR.
    const struct {
        QString typed;
        QByteArray stored;
    } cases[] = {
        {QStringLiteral("строка\nвторая"), cp1251(QStringLiteral("строка\r\nвторая"))},
        {x253 + QStringLiteral("\ny"), cp1251(x253) + "\r\n"},
        {x253 + QStringLiteral("x\ny"), cp1251(x253) + "x"},
    };
    for (const auto& c : cases) {
        answerDialog(std::pair{QStringLiteral("Строки"), c.typed});
        form().N98Click();
        records::TStickerRec rec;
        ASSERT_TRUE(stickers().Get(stickers().Count() - 1, rec));
        // Only the first length bytes of text count as the stored line.
        EXPECT_EQ(QByteArray(rec.StickerText.text, rec.StickerText.length), c.stored);
    }
    // Both forms of a line break show as one.
    EXPECT_EQ(text(windows()[0]), QStringLiteral("один\nдва"));
    EXPECT_EQ(text(windows()[1]), QStringLiteral("строка\nвторая"));
}

TEST_F(Stickers, ARecordStickerNeedsATextRecordOfAGroup) {
    // A 2048-character text record beside a person and a record of kind 4; only the text record
    // may become a sticker.
    records::TPeopleRecord note = record(QStringLiteral("Заметка"), QStringLiteral("1"), records::rkText);
    records::setCommentText(note, QString(2048, QChar(u'я')));
    writeGroup(QStringLiteral("Заметки"),
               {note, record(QStringLiteral("Человек"), QStringLiteral("2")),
                record(QStringLiteral("Событие"), QStringLiteral("3"), records::TRecordKind(4))});
    start();
    QAction* N97 = form().findChild<QAction*>(QStringLiteral("N97"));
    // N97 is checked after each N96Click; with no record selected it stays off.
    form().N96Click();
    EXPECT_FALSE(N97->isEnabled()) << "no record selected";
    clickNode(QStringLiteral("Заметки"));
    const QStringList rows = listCaptions();
    const struct {
        QString row;
        bool enabled;
    } cases[] = {{QStringLiteral("Человек"), false},
                 {QStringLiteral("Событие"), false},
                 {QStringLiteral("Заметка"), true}};
    for (const auto& c : cases) {
        // Rows are found by caption in the list's own order, which need not follow the order in
        // the file.
        form().SelectRow(int(rows.indexOf(c.row)));
        form().N96Click();
        EXPECT_EQ(N97->isEnabled(), c.enabled) << c.row.toStdString();
    }
    // The sticker takes the record's title and the first 255 of its 2048 characters.
    N97->trigger();
    ASSERT_EQ(windows().size(), 1);
    EXPECT_EQ(text(windows()[0]), QString(255, QChar(u'я')));
    EXPECT_EQ(windows()[0]->windowTitle(), QStringLiteral("Заметка"));

    // A section selected in the tree.
    tree().setCurrentItem(node(QStringLiteral("Книга")));
    // A section node, not a group, leaves the command off as well.
    form().N96Click();
    EXPECT_FALSE(N97->isEnabled());
}

TEST_F(Stickers, AClipboardStickerTakesTheTextUnderAFreshName) {
    start();
    // 300 'ж' after the greeting: the sticker keeps the first 255 characters in all.
    QGuiApplication::clipboard()->setText(QStringLiteral("Привет, ") + QString(300, u'ж'));
    form().N106Click();
    QGuiApplication::clipboard()->setText(QStringLiteral("второй"));
    // The tray menu's N106 runs the same command.
    form().PopupMenu4()->findChild<QAction*>(QStringLiteral("N106"))->trigger();
    ASSERT_EQ(windows().size(), 2);
    EXPECT_EQ(text(windows()[0]), (QStringLiteral("Привет, ") + QString(300, u'ж')).left(255));
    // Clipboard stickers are named "clb" and one to six digits; two names drawn in one run differ.
    const QRegularExpression name(QStringLiteral("^clb\\d{1,6}$"));
    EXPECT_TRUE(name.match(stickers().Name(0)).hasMatch()) << stickers().Name(0).toStdString();
    EXPECT_NE(stickers().Name(0), stickers().Name(1));
    EXPECT_EQ(windows()[1]->windowTitle(), stickers().Name(1));
    const QString firstName = stickers().Name(0);
    // Another run draws other names.
    restart();
    // After a restart the name drawn differs from the first run's.
    form().N106Click();
    EXPECT_NE(stickers().Name(stickers().Count() - 1), firstName);
}

TEST_F(Stickers, StickersTakeTheStoredColourAndOpacity) {
    start();
    addSticker(QStringLiteral("a"));
    addSticker(QStringLiteral("b"));
    TForm12* closing = windows()[0];
    TForm12* open = windows()[1];
    // Defaults before any setting is written: window colour C0DCC0 and opacity 150 of 255.
    EXPECT_EQ(closing->palette().color(QPalette::Window), QColor(0xC0, 0xDC, 0xC0));
    EXPECT_NEAR(open->windowOpacity(), 150 / 255.0, 0.01);
    closeSticker(closing);
    closeForm();
    // The stored colour has red in the low byte: 0x0000FF shows as QColor(0xFF, 0, 0).
    settings().write(keys::StickerColor, 0x0000FF);
    settings().write(keys::StickerTransparent, 200);
    start();
    addSticker(QStringLiteral("c"));
    EXPECT_EQ(windows().last()->palette().color(QPalette::Window), QColor(0xFF, 0, 0));
    EXPECT_NEAR(windows().last()->windowOpacity(), 200 / 255.0, 0.01);
}

TEST_F(Stickers, RefreshAllLeavesClosedAndFadingStickersAlone) {
    start();
    addSticker(QStringLiteral("a"));
    addSticker(QStringLiteral("b"));
    TForm12* fading = windows()[0];
    TForm12* open = windows()[1];
    closeSticker(fading);
    // The open sticker turns green at full opacity, while the fading one keeps the default colour
    // and an opacity no higher than where it started.
    stickers().SetLook(0x00FF00, 255);
    stickers().RefreshAll();
    EXPECT_EQ(open->palette().color(QPalette::Window), QColor(0, 0xFF, 0));
    EXPECT_NEAR(open->windowOpacity(), 1.0, 0.01);
    EXPECT_EQ(fading->palette().color(QPalette::Window), QColor(0xC0, 0xDC, 0xC0));
    EXPECT_LT(fading->windowOpacity(), 150 / 255.0 + 0.01);
}

TEST_F(Stickers, StickerLinksOpenThroughTheDesktop) {
    writeSdb(foreignSticker(QStringLiteral("Ссылки"),
                            QStringLiteral("См. www.example.org и file:///etc/passwd"), 0));
    start();
    TForm12* window = windows()[0];
    EXPECT_EQ(window->RxRichEdit1()->links().value(0), QStringLiteral("http://www.example.org"));
    window->RxRichEdit1URLClick(QStringLiteral("http://www.example.org"));
    window->RxRichEdit1URLClick(QStringLiteral("file:///etc/passwd"));
    EXPECT_EQ(desktop_.targets(testing_support::FakeDesktop::Action::OpenLink),
              QStringList{QStringLiteral("http://www.example.org")});
    // The text never holds the focus.
    window->RxRichEdit1()->setFocus();
    EXPECT_FALSE(window->RxRichEdit1()->hasFocus());
}

TEST_F(Stickers, AnyFreePointDragsTheSticker) {
    writeSdb(foreignSticker(QStringLiteral("Тянуть"), QStringLiteral("t"), 0));
    start();
    TForm12* window = windows()[0];
    window->move(200, 200);
    // Press at (60, 8), move to (90, 28): the drag of (30, 20) takes the window from (200, 200) to
    // (230, 220).
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(60, 8));
    QTest::mouseMove(window, QPoint(90, 28));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(90, 28));
    EXPECT_EQ(window->pos(), QPoint(230, 220));
}

TEST_F(Stickers, AFileStickerReadsRegularFilesOnly) {
    // note.txt is written in CP1251, and its text must come back unchanged in the sticker.
    folder_.write(QStringLiteral("note.txt"), records::toCp1251(QStringLiteral("из файла")));
    // A FIFO with no writer; the sticker that names it shows nothing.
    ASSERT_EQ(::mkfifo(folder_.file(QStringLiteral("pipe")).toLocal8Bit().constData(), 0600), 0);
    QByteArray bytes;
    for (const QString& name :
         {QStringLiteral("note.txt"), QStringLiteral("pipe"), QStringLiteral("missing.txt")}) {
        // Each record names a file as its title and text; with the last of its 359 bytes set, the
        // sticker shows that file's contents: text for the regular file, nothing for the FIFO or
        // the missing file.
        QByteArray rec = foreignSticker(name, name, 0);
        rec[358] = 1;
        bytes += rec;
    }
    writeSdb(bytes);
    start();
    ASSERT_EQ(windows().size(), 3);
    EXPECT_EQ(text(windows()[0]), QStringLiteral("из файла"));
    EXPECT_EQ(text(windows()[1]), QString());
    EXPECT_EQ(text(windows()[2]), QString());
}

} // namespace
