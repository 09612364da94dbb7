// The diary's file through saves that do not end well: a first save killed before its rename, an
// empty file left by such a save, and a session that ends with the window open.
#include "tests/diary/DiaryFixture.h"

#include "platform/TerminationSignals.h"
#include "records/AtomicFile.h"
#include "records/FileFaults.h"

#include <QCoreApplication>
#include <QTimer>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using platform::PromptKind;
using testing_support::DiaryTest;
using testing_support::entry;

namespace {

using DiarySave = DiaryTest;

mode_t modeOf(const QString& path) {
    return testing_support::statusOf(path).st_mode & 07777;
}

QStringList temporaryCopies(const QString& folder) {
    QStringList copies;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        if (records::isTemporaryCopyName(name))
            copies << name;
    return copies;
}

TEST_F(DiarySave, AFirstSaveKilledBeforeItsRenameLeavesNoDiaryAndANewFirstPasswordWorks) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The process dies where a kill or a power cut hurts most: the copy written, not renamed.
        records::faults::setBeforeRename([](const QByteArray&) { ::_exit(0); });
        lumettra::TEnCryptText writer;
        writer.PlainText = entry("01.01.2026 9:00:00", "не дописано");
        writer.SaveToFile(diaryPath(), "old");
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(QFileInfo::exists(diaryPath()));
    const QStringList copies = temporaryCopies(folder_.path());
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(modeOf(folder_.file(copies[0])), 0600u);

    dialogs_.nextText(QStringLiteral("new"));
    nextWindow([&](lumettra::TForm1& window) {
        write(window, QStringLiteral("заново"));
        exit(window);
    });
    run();
    EXPECT_EQ(inputCaptions(), QStringList{QStringLiteral("Первое открытие")});
    EXPECT_EQ(textUnder(QStringLiteral("new")), entry("15.06.2026 12:00:00", "заново"));
    EXPECT_EQ(modeOf(diaryPath()), 0600u);
}

TEST_F(DiarySave, AnEmptyFileIsNoDiaryYetAndTheFirstSaveMakesItOwnerOnly) {
    folder_.write(QStringLiteral("lumettra.dat"), QByteArray());
    ASSERT_TRUE(QFile::setPermissions(diaryPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                       QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // Cancel at the first password leaves the file as it was.
    run();
    EXPECT_EQ(inputCaptions(), QStringList{QStringLiteral("Первое открытие")});
    EXPECT_TRUE(diaryExists());
    EXPECT_EQ(messages(), QStringList());

    dialogs_.clearPrompts();
    dialogs_.nextText(QStringLiteral("k"));
    nextWindow([&](lumettra::TForm1& window) {
        write(window, QStringLiteral("первая"));
        exit(window);
    });
    run();
    EXPECT_EQ(inputCaptions(), QStringList{QStringLiteral("Первое открытие")});
    EXPECT_EQ(textUnder(QStringLiteral("k")), entry("15.06.2026 12:00:00", "первая"));
    EXPECT_EQ(modeOf(diaryPath()), 0600u);
}

// The real quit path: a termination signal ends every event loop, the window's included, without
// closing the window.
TEST_F(DiarySave, ASessionEndWithTheWindowOpenSavesOnceWithoutAsking) {
    platform::QuitOnTerminationSignals();
    const auto endSessionInWindow = [&](const QString& typed) {
        dialogs_.nextText(QStringLiteral("k"));
        dialogs_.nextModal([typed](QDialog& dialog) {
            write(static_cast<lumettra::TForm1&>(dialog), typed);
            QTimer::singleShot(0, [] { ::raise(SIGTERM); });
            return dialog.exec();
        });
        // Inside the application's own loop, as in the organiser; its end resets the quit.
        QTimer::singleShot(0, [this] { run(); });
        QCoreApplication::exec();
    };
    const QString log = folder_.file(QStringLiteral("Error.log"));

    endSessionInWindow(QStringLiteral("до конца сеанса"));
    EXPECT_EQ(textUnder(QStringLiteral("k")), entry("15.06.2026 12:00:00", "до конца сеанса"));
    EXPECT_FALSE(QFileInfo::exists(log));

    // A save that fails goes to "Error.log" once, and nothing is asked.
    dialogs_.clearPrompts();
    const QByteArray saved = diaryFile();
    records::faults::failOn(records::faults::Op::Rename, EIO, QStringLiteral("lumettra.dat"));
    endSessionInWindow(QStringLiteral("не сохранится"));
    records::faults::clear();
    EXPECT_EQ(diaryFile(), saved);
    EXPECT_EQ(messages(PromptKind::Message), QStringList());
    const QString logged = records::fromCp1251(folder_.read(QStringLiteral("Error.log")));
    EXPECT_EQ(logged.count(QStringLiteral("Не удалось сохранить дневник")), 1);
    EXPECT_TRUE(logged.contains(QStringLiteral("TForm1.SessionEnd")));
}

} // namespace
