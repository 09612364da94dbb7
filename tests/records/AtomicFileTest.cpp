#include "records/AtomicFile.h"
#include "records/FileCopy.h"
#include "records/FileFaults.h"
#include "records/FileRead.h"
#include "records/Folders.h"
#include "records/PeopleRecord.h"
#include "records/Peoples.h"

#include "../common/TempProgramFolder.h"
#include "tests/common/OtherFileSystem.h"
#include "tests/common/WriterlessFifo.h"
#include "tests/records/RecordFixtures.h"
#include "tests/records/UnwritablePlace.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

using namespace records;
using testing_support::reasonOf;
using testing_support::withName;

namespace {

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

class AtomicFile : public ::testing::Test {
protected:
    testing_support::TempProgramFolder folder;
    testing_support::InjectedFaults faults;
};

// Files "f00.peo", "f01.peo", ... in the folder, each holding its old bytes.
std::vector<FileToWrite> numberedFiles(const testing_support::TempProgramFolder& folder, int count) {
    std::vector<FileToWrite> files;
    for (int n = 0; n < count; ++n) {
        const QString name = QStringLiteral("f%1.peo").arg(n, 2, 10, QLatin1Char('0'));
        folder.write(name, "old " + QByteArray::number(n));
        files.push_back({folder.file(name), "new " + QByteArray::number(n)});
    }
    return files;
}

TEST_F(AtomicFile, AGroupWhoseFileNameIsNearlyAsLongAsANameMayBeSavesEveryTime) {
    // 123 Cyrillic letters: 246 bytes, 250 with ".pdb".
    const QString group(123, QChar(u'Ж'));
    ASSERT_TRUE(FileNameFits(group + QStringLiteral(".pdb")));
    TPeoples peoples;
    for (const char16_t* name : {u"Первый", u"Второй", u"Третий"}) {
        peoples.Add(withName(QString::fromUtf16(name)));
        const FileResult saved = peoples.SaveToFile(group);
        ASSERT_TRUE(saved) << saved.message.toStdString();
    }
    TPeoples loaded;
    ASSERT_TRUE(loaded.LoadFromFile(group));
    EXPECT_EQ(loaded.Count(), 3);
    EXPECT_EQ(filesIn(folder.path()), QStringList{group + QStringLiteral(".pdb")});
}

TEST_F(AtomicFile, NamesLongerThanAFileNameMayBeDoNotFit) {
    EXPECT_TRUE(FileNameFits(QString(125, QChar(u'Ж')) + QStringLiteral(".pdb")));
    EXPECT_FALSE(FileNameFits(QString(126, QChar(u'Ж')) + QStringLiteral(".pdb")));
    EXPECT_TRUE(FileNameFits(QString(255, QLatin1Char('n'))));
    EXPECT_FALSE(FileNameFits(QString(256, QLatin1Char('n'))));
}

TEST_F(AtomicFile, AFailedWriteNamesTheSystemsReasonAndKeepsTheOldFile) {
    const QString path = folder.file(QStringLiteral("options.ini"));
    folder.write(QStringLiteral("options.ini"), "old");
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limit = saved;
    limit.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    QString error;
    const bool written = writeFileAtomically(path, QByteArray(1000, 'x'), &error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_FALSE(written);
    EXPECT_EQ(error, QStringLiteral("File too large"));
    EXPECT_EQ(folder.read(QStringLiteral("options.ini")), "old");
    EXPECT_EQ(filesIn(folder.path()), QStringList{QStringLiteral("options.ini")});
}

TEST_F(AtomicFile, AReplacedFileKeepsItsPermissionsAndALinkKeepsPointing) {
    const QString target = folder.file(QStringLiteral("real.ini"));
    folder.write(QStringLiteral("real.ini"), "old");
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(QFile::link(target, folder.file(QStringLiteral("link.ini"))));

    ASSERT_TRUE(writeFileAtomically(folder.file(QStringLiteral("link.ini")), "new"));
    EXPECT_EQ(folder.read(QStringLiteral("real.ini")), "new");
    EXPECT_TRUE(QFileInfo(folder.file(QStringLiteral("link.ini"))).isSymLink());
    EXPECT_EQ(QFile::permissions(target),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

// Refused as QSaveFile refuses it, also when root runs the save: root may write anything, but a
// file its owner made read-only is still not to be replaced.
TEST_F(AtomicFile, AFileWithoutWritePermissionIsRefusedAndLeftAsItWas) {
    struct Case {
        QFile::Permissions permissions;
        bool saved;
    };
    const QFile::Permissions r = QFile::ReadOwner | QFile::ReadUser;
    const QFile::Permissions w = QFile::WriteOwner | QFile::WriteUser;
    const Case cases[] = {
        {r | QFile::ReadGroup | QFile::ReadOther, false}, // 0444
        {r, false},                                       // 0400
        {{}, false},                                      // 0000
        {r | w, true},                                    // 0600
        {w, true},                                        // 0200
        {r | w | QFile::ReadGroup | QFile::ReadOther, true},
    };
    const QString path = folder.file(QStringLiteral("Группа.pdb"));
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.permissions));
        QFile::remove(path);
        folder.write(QStringLiteral("Группа.pdb"), "old");
        ASSERT_TRUE(QFile::setPermissions(path, c.permissions));
        QString error;
        EXPECT_EQ(writeFileAtomically(path, "new", &error), c.saved);
        QFile::setPermissions(path, r | w);
        EXPECT_EQ(folder.read(QStringLiteral("Группа.pdb")), c.saved ? "new" : "old");
        if (!c.saved) {
            EXPECT_EQ(error, reasonOf(EACCES));
        }
        EXPECT_EQ(filesIn(folder.path()), QStringList{QStringLiteral("Группа.pdb")});
    }
}

// A program starting while a save runs sweeps stale copies: the copy being saved is not stale.
TEST_F(AtomicFile, ASweepBetweenWriteAndRenameLeavesTheSaveWhole) {
    int swept = -1;
    bool copyStood = false;
    faults::setBeforeRename([&](const QByteArray& copy) {
        copyStood = QFile::exists(QFile::decodeName(copy));
        swept = removeStaleTemporaryCopies(folder.path());
    });
    const QByteArray bytes(3 * 4118, 'r');
    ASSERT_TRUE(writeFileAtomically(folder.file(QStringLiteral("Группа.pdb")), bytes));
    EXPECT_TRUE(copyStood);
    EXPECT_EQ(swept, 0);
    EXPECT_EQ(folder.read(QStringLiteral("Группа.pdb")), bytes);

    // The same for every copy of a batch, synced one by one or all at once.
    for (const int count : {3, 30}) {
        const std::vector<FileToWrite> files = numberedFiles(folder, count);
        swept = -1;
        EXPECT_EQ(writeFilesAtomically(files), count);
        EXPECT_EQ(swept, 0);
        for (const FileToWrite& file : files)
            EXPECT_EQ(folder.read(QFileInfo(file.path).fileName()), file.bytes);
    }
}

// Every step of a save that can fail, named by the file it replaces, alone and as the k-th file
// of a batch small enough to sync file by file or large enough to sync all at once: the files
// before it are saved, the rest keep their old bytes, the failure names its file and the
// system's reason, and no copy stays behind.
TEST_F(AtomicFile, AFailureAtAnyStepKeepsTheOldFileAndNamesIt) {
    const faults::Op steps[] = {faults::Op::Open, faults::Op::Write, faults::Op::Fsync, faults::Op::Rename};
    for (const faults::Op step : steps) {
        SCOPED_TRACE(int(step));
        faults::failOn(step, EIO, QStringLiteral("options.ini"), 1);
        folder.write(QStringLiteral("options.ini"), "old");
        QString error;
        EXPECT_FALSE(writeFileAtomically(folder.file(QStringLiteral("options.ini")), "new", &error));
        EXPECT_EQ(error, reasonOf(EIO));
        EXPECT_EQ(folder.read(QStringLiteral("options.ini")), "old");
        EXPECT_EQ(filesIn(folder.path()), QStringList{QStringLiteral("options.ini")});
        QFile::remove(folder.file(QStringLiteral("options.ini")));

        for (const int count : {5, 30}) {
            SCOPED_TRACE(count);
            const int k = count - 3;
            const std::vector<FileToWrite> files = numberedFiles(folder, count);
            faults::failOn(step, ENOSPC, QFileInfo(files[k].path).fileName(), 1);
            QString failedPath;
            EXPECT_EQ(writeFilesAtomically(files, &failedPath, &error), k);
            EXPECT_EQ(failedPath, files[k].path);
            EXPECT_EQ(error, reasonOf(ENOSPC));
            for (int n = 0; n < count; ++n)
                EXPECT_EQ(folder.read(QFileInfo(files[n].path).fileName()),
                          (n < k ? "new " : "old ") + QByteArray::number(n))
                    << n;
            EXPECT_EQ(filesIn(folder.path()).size(), count) << "no copy left behind";
            faults::clear();
            for (const QString& name : filesIn(folder.path()))
                QFile::remove(folder.file(name));
        }
    }
}

// A batch larger than the copies that may stand open at once is saved in parts.
TEST_F(AtomicFile, ABatchLargerThanTheOpenFilesAllowedIsSavedWhole) {
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    const std::vector<FileToWrite> files = numberedFiles(folder, 90);
    rlimit few = saved;
    few.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &few), 0);
    const int written = writeFilesAtomically(files);
    setrlimit(RLIMIT_NOFILE, &saved);

    EXPECT_EQ(written, 90);
    for (const FileToWrite& file : files)
        EXPECT_EQ(folder.read(QFileInfo(file.path).fileName()), file.bytes);
    EXPECT_EQ(filesIn(folder.path()).size(), 90);
}

TEST_F(AtomicFile, AFailedAppendSaysWhyAndKeepsTheLog) {
    const QString log = folder.file(QStringLiteral("Error.log"));
    ASSERT_TRUE(appendToFile(log, "one\r\n"));
    for (const faults::Op step : {faults::Op::Open, faults::Op::Write}) {
        faults::failOn(step, ENOSPC, QStringLiteral("Error.log"), 1);
        QString error;
        EXPECT_FALSE(appendToFile(log, "lost\r\n", &error));
        EXPECT_EQ(error, reasonOf(ENOSPC));
    }
    ASSERT_TRUE(appendToFile(log, "two\r\n"));
    EXPECT_EQ(folder.read(QStringLiteral("Error.log")), "one\r\ntwo\r\n");
}

TEST(AtomicFileNames, OneFormForEveryTemporaryCopy) {
    struct Case {
        const char* name;
        bool copy;
    };
    const Case cases[] = {
        {"~velmora-aZ09xY.tmp", true},
        {"~velmora-aZ09x.tmp", false},      // a letter short
        {"~velmora-aZ09xYz.tmp", false},    // a letter more
        {"~velmora-aZ_9xY.tmp", false},     // not a letter or digit
        {"~velmora-aZ09xY.tmp.pdb", false}, // something after
        {"x~velmora-aZ09xY.tmp", false},    // something before
        {"Группа.pdb.aZ09xY", false},       // how the copies were named before
        {"options.ini", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isTemporaryCopyName(QString::fromUtf8(c.name)), c.copy) << c.name;
}

TEST_F(AtomicFile, StaleCopiesGoAtStartAndNothingElse) {
    folder.write(QStringLiteral("~velmora-Stale1.tmp"), "a killed save's copy");
    folder.write(QStringLiteral("options/~velmora-Stale2.tmp"), "another");
    folder.write(QStringLiteral("Группа.pdb.Ab12Cd"), "a look-alike of another form");
    folder.write(QStringLiteral("~velmora-Stale3.tmp.pdb"), "a group of that name");
    QDir(folder.path()).mkdir(QStringLiteral("~velmora-Folder.tmp"));
    ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("Группа.pdb.Ab12Cd")),
                            folder.file(QStringLiteral("~velmora-Linked.tmp"))));
    // A copy that a running save holds.
    folder.write(QStringLiteral("~velmora-Saving.tmp"), "being written");
    const int held = ::open(QFile::encodeName(folder.file(QStringLiteral("~velmora-Saving.tmp"))).constData(),
                            O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    removeStaleTemporaryCopiesAtStart();
    ::close(held);

    EXPECT_EQ(filesIn(folder.path()),
              (QStringList{QStringLiteral("~velmora-Linked.tmp"), QStringLiteral("~velmora-Saving.tmp"),
                           QStringLiteral("~velmora-Stale3.tmp.pdb"), QStringLiteral("Группа.pdb.Ab12Cd")}));
    EXPECT_TRUE(QFileInfo(folder.file(QStringLiteral("~velmora-Folder.tmp"))).isDir());
    EXPECT_TRUE(filesIn(folder.options()).isEmpty());
}

// Bytes that no two blocks of a copy share, so a block copied twice or left out shows.
QByteArray patterned(qint64 size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 n = 0; n < size; ++n)
        bytes[n] = char((n * 7 + n / 4093) & 0xff);
    return bytes;
}

// A copy of 20 MB: more than one block however it is copied.
constexpr qint64 kLargeCopy = 20 * 1024 * 1024 + 7;

class FileCopy : public AtomicFile {
protected:
    QString source() const { return folder.file(QStringLiteral("source.bin")); }
    QString target() const { return folder.file(QStringLiteral("target.bin")); }
    // The target holding "old", the source bytes of size: the two files the folder holds.
    QByteArray arrange(qint64 size) {
        const QByteArray bytes = patterned(size);
        folder.write(QStringLiteral("source.bin"), bytes);
        folder.write(QStringLiteral("target.bin"), "old");
        return bytes;
    }
    // Copies with what to do after the first block; the number of blocks reported lands in
    // *blocks.
    CopyResult copy(const std::function<void(CopyWatch&)>& afterFirstBlock = {}, int* blocks = nullptr) {
        CopyWatch watch;
        int reported = 0;
        watch.progress = [&](qint64, qint64) {
            if (++reported == 1 && afterFirstBlock)
                afterFirstBlock(watch);
        };
        const CopyResult result = copyFileAtomically(source(), target(), &watch);
        if (blocks)
            *blocks = reported;
        return result;
    }
    void expectTargetKept() {
        EXPECT_EQ(folder.read(QStringLiteral("target.bin")), "old");
        expectNoCopyLeft();
    }
    void expectNoCopyLeft() {
        for (const QString& name :
             QDir(folder.path())
                 .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot))
            EXPECT_FALSE(isTemporaryCopyName(name)) << "a copy left behind";
    }
};

// The copy is the source byte for byte and its progress reaches the whole, for sizes around the
// blocks of the kernel's copy (one file system) and of the buffer's (from another).
void expectWholeCopies(const QString& sourceFolder, const QString& target) {
    const QString source = sourceFolder + QStringLiteral("/source.bin");
    for (const qint64 size : {qint64(0), qint64(1), qint64(3 * 1024 * 1024 + 5), kLargeCopy}) {
        SCOPED_TRACE(size);
        const QByteArray bytes = patterned(size);
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), size);
        file.close();
        CopyWatch watch;
        qint64 last = -1;
        watch.progress = [&](qint64 copied, qint64 whole) {
            EXPECT_EQ(whole, size);
            EXPECT_GT(copied, last);
            last = copied;
        };
        const CopyResult result = copyFileAtomically(source, target, &watch);
        EXPECT_TRUE(result.ok()) << result.targetError.toStdString() << result.source.reason.toStdString();
        QFile copied(target);
        ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
        EXPECT_EQ(copied.readAll(), bytes);
        EXPECT_EQ(last, size > 0 ? size : -1);
    }
}

TEST_F(FileCopy, ACopyIsItsSourceByteForByte) {
    expectWholeCopies(folder.path(), target());
}

TEST_F(FileCopy, ACopyFromAnotherFileSystemIsItsSourceByteForByte) {
    const testing_support::OtherFileSystem other(folder.path());
    if (!other.usable())
        GTEST_SKIP() << other.missing();
    expectWholeCopies(other.path(), target());
}

// A file's content handed over in pieces is the pieces in order, alone or among whole files of a
// batch.
TEST_F(AtomicFile, AStreamedFileIsItsPiecesInOrder) {
    const ContentProducer pieces = [](ContentSink& sink) {
        for (const char* piece : {"один ", "", "два ", "три"})
            if (!sink.write({piece, std::strlen(piece)}))
                return false;
        return true;
    };
    ASSERT_TRUE(writeFileAtomically(folder.file(QStringLiteral("pieces.txt")), pieces));
    EXPECT_EQ(folder.read(QStringLiteral("pieces.txt")), QByteArray("один два три"));
    const std::vector<FileToWrite> files{{folder.file(QStringLiteral("a.txt")), "whole"},
                                         {folder.file(QStringLiteral("b.txt")), {}, 0666, pieces}};
    EXPECT_EQ(writeFilesAtomically(files), 2);
    EXPECT_EQ(folder.read(QStringLiteral("a.txt")), QByteArray("whole"));
    EXPECT_EQ(folder.read(QStringLiteral("b.txt")), QByteArray("один два три"));
}

// Every step of a copy failing part-way, or at its start: the target keeps what it held, no copy
// is left, and the failure is the source's (its read) or the target's (the copy's save), with the
// system's reason.
TEST_F(FileCopy, AFailurePartWayKeepsTheTargetAndSaysWhoseItWas) {
    const struct {
        faults::Op op;
        const char* file;
        bool partWay;
        bool sourceFailed;
    } cases[] = {
        {faults::Op::Read, "source.bin", true, true},   {faults::Op::Write, "target.bin", true, false},
        {faults::Op::Fsync, "target.bin", true, false}, {faults::Op::Rename, "target.bin", true, false},
        {faults::Op::Open, "source.bin", false, true},  {faults::Op::Open, "target.bin", false, false},
        {faults::Op::Read, "source.bin", false, true},  {faults::Op::Write, "target.bin", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.op)) + " " + c.file + (c.partWay ? " part-way" : " at the start"));
        arrange(kLargeCopy);
        const auto fail = [&] { faults::failOn(c.op, ENOSPC, QString::fromLatin1(c.file)); };
        if (!c.partWay)
            fail();
        int blocks = 0;
        const CopyResult result = copy([&](CopyWatch&) { fail(); }, &blocks);
        faults::clear();
        EXPECT_FALSE(result.ok());
        EXPECT_FALSE(result.stopped);
        if (c.sourceFailed) {
            EXPECT_EQ(result.source.outcome, ReadOutcome::Unreadable);
            EXPECT_EQ(result.source.reason, reasonOf(ENOSPC));
            EXPECT_TRUE(result.targetError.isEmpty());
        } else {
            EXPECT_EQ(result.source.outcome, ReadOutcome::Read);
            EXPECT_EQ(result.targetError, reasonOf(ENOSPC));
        }
        if (c.partWay && (c.op == faults::Op::Read || c.op == faults::Op::Write)) {
            EXPECT_EQ(blocks, 1) << "the copy ends at the block that failed";
        }
        expectTargetKept();
    }

    // A short read is no failure: the copy is whole.
    const QByteArray bytes = arrange(kLargeCopy);
    faults::failOn(faults::Op::ShortRead, 0, QStringLiteral("source.bin"));
    EXPECT_TRUE(copy().ok());
    EXPECT_EQ(folder.read(QStringLiteral("target.bin")), bytes);
}

// What is read until the source ends is copied: a source that grows while it is copied comes whole,
// one that shrinks as far as it reads, and the copy ends either way. A stop ends it too, with the
// target as it was.
TEST_F(FileCopy, ASourceThatChangesIsCopiedAsReadAndAStopLeavesTheTarget) {
    const QByteArray bytes = arrange(kLargeCopy);
    const QByteArray tail(3 * 1024 * 1024, 't');
    EXPECT_TRUE(copy([&](CopyWatch&) {
                    QFile grown(source());
                    ASSERT_TRUE(grown.open(QIODevice::Append));
                    grown.write(tail);
                }).ok());
    EXPECT_EQ(folder.read(QStringLiteral("target.bin")), bytes + tail);

    arrange(kLargeCopy);
    qint64 firstBlock = 0;
    CopyWatch watch;
    watch.progress = [&](qint64 copied, qint64) {
        if (firstBlock == 0) {
            firstBlock = copied;
            ASSERT_TRUE(QFile::resize(source(), 1000));
        }
    };
    EXPECT_TRUE(copyFileAtomically(source(), target(), &watch).ok());
    EXPECT_EQ(folder.read(QStringLiteral("target.bin")), bytes.left(firstBlock));

    arrange(kLargeCopy);
    const CopyResult stopped = copy([](CopyWatch& w) { w.stop = true; });
    EXPECT_TRUE(stopped.stopped);
    EXPECT_FALSE(stopped.ok());
    expectTargetKept();
}

// Only a regular file is copied, through the one opening rule: a FIFO that nothing writes to, a
// link to a device and a folder are refused at once as unreadable, a missing file is missing, and
// the target is not touched.
TEST_F(FileCopy, OnlyARegularFileIsCopied) {
    const QString fifo = folder.file(QStringLiteral("fifo"));
    ASSERT_TRUE(testing_support::makeFifo(fifo));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), folder.file(QStringLiteral("zero"))));
    QDir(folder.path()).mkdir(QStringLiteral("folder"));
    folder.write(QStringLiteral("target.bin"), "old");
    const struct {
        const char* name;
        ReadStatus status;
    } cases[] = {
        {"fifo", {ReadOutcome::Unreadable, notARegularFile()}},
        {"zero", {ReadOutcome::Unreadable, notARegularFile()}},
        {"folder", {ReadOutcome::Unreadable, reasonOf(EISDIR)}},
        {"missing", {ReadOutcome::Missing, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CopyResult result = copyFileAtomically(folder.file(QString::fromLatin1(c.name)), target());
        EXPECT_EQ(result.source.outcome, c.status.outcome);
        EXPECT_EQ(result.source.reason, c.status.reason);
        EXPECT_EQ(folder.read(QStringLiteral("target.bin")), "old");
    }
    expectNoCopyLeft();
}

} // namespace
