// How a whole-file read went: read whole, missing, or there but not read whole.
#include "records/FileRead.h"

#include "records/FileFaults.h"
#include "records/GroupFile.h"
#include "records/Peoples.h"
#include "tests/common/TempProgramFolder.h"
#include "tests/common/WriterlessFifo.h"
#include "tests/records/RecordFixtures.h"
#include "tests/records/UnwritablePlace.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <span>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace records;
using testing_support::bytesOf;
using testing_support::reasonOf;
using testing_support::TempProgramFolder;
using testing_support::withName;

namespace {

class FileReadTest : public ::testing::Test {
protected:
    TempProgramFolder folder;
    testing_support::InjectedFaults faults;
};

} // namespace

TEST_F(FileReadTest, EachWayAReadCanGo) {
    const QByteArray bytes = QByteArray(5000, 'x') + "end";
    folder.write(QStringLiteral("options.ini"), bytes);
    folder.write(QStringLiteral("empty.ini"), {});
    QDir(folder.path()).mkdir(QStringLiteral("folder.ini"));
    struct Case {
        const char* name;
        const char* file;
        std::function<void()> arrange;
        ReadOutcome outcome;
        QByteArray bytes;
        QString reason;
    };
    const Case cases[] = {
        {"read whole", "options.ini", [] {}, ReadOutcome::Read, bytes, {}},
        {"read in short pieces",
         "options.ini",
         [] { faults::failOn(faults::Op::ShortRead, 0, QStringLiteral("options.ini")); },
         ReadOutcome::Read,
         bytes,
         {}},
        {"empty", "empty.ini", [] {}, ReadOutcome::Read, {}, {}},
        {"missing", "missing.ini", [] {}, ReadOutcome::Missing, {}, {}},
        {"missing folder", "missing/options.ini", [] {}, ReadOutcome::Missing, {}, {}},
        {"a folder", "folder.ini", [] {}, ReadOutcome::Unreadable, {}, reasonOf(EISDIR)},
        {"no permission",
         "options.ini",
         [] { faults::failOn(faults::Op::Open, EACCES, QStringLiteral("options.ini")); },
         ReadOutcome::Unreadable,
         {},
         reasonOf(EACCES)},
        {"read error",
         "options.ini",
         [] { faults::failOn(faults::Op::Read, EIO, QStringLiteral("options.ini")); },
         ReadOutcome::Unreadable,
         {},
         reasonOf(EIO)},
        {"read error after a short read",
         "options.ini",
         [] {
             faults::failOn(faults::Op::ShortRead, 0, QStringLiteral("options.ini"), 1);
             faults::failOn(faults::Op::Read, EIO, QStringLiteral("options.ini"));
         },
         ReadOutcome::Unreadable,
         {},
         reasonOf(EIO)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        const FileRead read = readWholeFile(folder.file(QString::fromLatin1(c.file)));
        faults::clear();
        EXPECT_EQ(read.outcome, c.outcome);
        EXPECT_EQ(read.reason, c.reason);
        if (c.outcome == ReadOutcome::Read) {
            EXPECT_EQ(read.bytes, c.bytes);
        }
    }

    const FileRead first = readWholeFile(folder.file(QStringLiteral("options.ini")), 10);
    EXPECT_EQ(first.outcome, ReadOutcome::Read);
    EXPECT_EQ(first.bytes, QByteArray(10, 'x'));
}

// A FIFO with no writer would hold a blocking open for ever; a socket or a device is no file
// either. Each is refused at once, by every way of opening, and left as it was.
TEST_F(FileReadTest, WhatIsNotARegularFileIsRefusedWithoutWaiting) {
    const QString fifo = folder.file(QStringLiteral("fifo.pdb"));
    ASSERT_TRUE(testing_support::makeFifo(fifo));
    const QString socketPath = folder.file(QStringLiteral("socket.pdb"));
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(socketPath);
    ASSERT_LT(std::size_t(native.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, native.constData(), std::size_t(native.size()));
    ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const QString notARegularFile = QStringLiteral("это не обычный файл");

    for (const QString& path : {fifo, socketPath, QStringLiteral("/dev/null")}) {
        SCOPED_TRACE(path.toStdString());
        const FileRead read = readWholeFile(path);
        EXPECT_EQ(read.outcome, ReadOutcome::Unreadable);
        EXPECT_EQ(read.reason, notARegularFile);
        QFile file;
        const ReadStatus opened = openRegularFile(file, path);
        EXPECT_EQ(opened.outcome, ReadOutcome::Unreadable);
        EXPECT_EQ(opened.reason, notARegularFile);
        EXPECT_FALSE(file.isOpen());
    }
    RecordArray records;
    EXPECT_EQ(readGroupFile(QStringLiteral("fifo"), records).reason, notARegularFile);
    GroupSlices slices;
    EXPECT_EQ(slices.read(QStringLiteral("fifo"), [](const TPeopleRecord&, int) { return true; }).reason,
              notARegularFile);
    ::close(listening);
    EXPECT_EQ(QFileInfo(fifo).isFile(), false);
    EXPECT_TRUE(QFileInfo::exists(fifo));
}

// The QFile way of the same rule: a regular file opens read-only, as the bytes it holds;
// missing and refused files are told apart.
// A file on a shared folder may be under a lease of the file server's (its oplock or
// delegation): an open without blocking is refused while the lease stands, where the Windows
// program's open waited for the server to give it up. Here another process holds a write lease and
// gives it up when told to break it.
TEST_F(FileReadTest, AFileUnderAnotherProcesssLeaseIsReadOnceTheLeaseIsBroken) {
    const QByteArray bytes = QByteArray(3000, 'l');
    folder.write(QStringLiteral("Друзья.pdb"), bytes);
    const QByteArray native = QFile::encodeName(folder.file(QStringLiteral("Друзья.pdb")));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        // Only calls that are safe after a fork of a process with threads.
        sigset_t breakSignal;
        sigemptyset(&breakSignal);
        sigaddset(&breakSignal, SIGIO);
        pthread_sigmask(SIG_BLOCK, &breakSignal, nullptr);
        const int fd = ::open(native.constData(), O_RDONLY);
        const char leased = fd >= 0 && ::fcntl(fd, F_SETLEASE, F_WRLCK) == 0 ? 'y' : 'n';
        if (::write(ready[1], &leased, 1) == 1 && leased == 'y') {
            siginfo_t info;
            const timespec limit{30, 0};
            ::sigtimedwait(&breakSignal, &info, &limit);
            ::fcntl(fd, F_SETLEASE, F_UNLCK);
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    char leased = 'n';
    const bool told = ::read(ready[0], &leased, 1) == 1;
    ::close(ready[0]);
    if (!told || leased != 'y') {
        ::waitpid(holder, nullptr, 0);
        GTEST_SKIP() << "no lease can be taken on a file of this file system";
    }

    const FileRead read = readWholeFile(folder.file(QStringLiteral("Друзья.pdb")));
    EXPECT_EQ(read.outcome, ReadOutcome::Read) << read.reason.toStdString();
    EXPECT_EQ(read.bytes, bytes);
    int status = 0;
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
}

TEST_F(FileReadTest, ARegularFileOpensAsAQFile) {
    folder.write(QStringLiteral("text.txt"), "строка\r\n");
    QFile file;
    ASSERT_EQ(openRegularFile(file, folder.file(QStringLiteral("text.txt"))).outcome, ReadOutcome::Read);
    EXPECT_EQ(file.readAll(), QByteArray("строка\r\n"));
    EXPECT_EQ(openRegularFile(file, folder.file(QStringLiteral("none.txt"))).outcome, ReadOutcome::Missing);
    EXPECT_FALSE(file.isOpen());
    faults::failOn(faults::Op::Open, EACCES, QStringLiteral("text.txt"));
    const ReadStatus refused = openRegularFile(file, folder.file(QStringLiteral("text.txt")));
    EXPECT_EQ(refused.outcome, ReadOutcome::Unreadable);
    EXPECT_EQ(refused.reason, reasonOf(EACCES));
}

// The permission itself, where it binds: root reads every file.
TEST_F(FileReadTest, AFileWithoutReadPermissionIsUnreadable) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file; the injected refusal above stands for it";
    folder.write(QStringLiteral("options.ini"), "[Misc]\r\n");
    ASSERT_TRUE(QFile::setPermissions(folder.file(QStringLiteral("options.ini")),
                                      QFile::WriteOwner | QFile::WriteUser));
    const FileRead read = readWholeFile(folder.file(QStringLiteral("options.ini")));
    EXPECT_EQ(read.outcome, ReadOutcome::Unreadable);
    EXPECT_EQ(read.reason, reasonOf(EACCES));
}

// What a group read in pieces gives is the whole file; what fails gives nothing, and the list
// that could not read its group never writes over it.
TEST_F(FileReadTest, AGroupNotReadWholeIsNeverWrittenOver) {
    const QByteArray group =
        bytesOf(withName(QStringLiteral("Борисов"))) + bytesOf(withName(QStringLiteral("Андреев")));
    folder.write(QStringLiteral("Группа.pdb"), group);

    faults::failOn(faults::Op::ShortRead, 0, QStringLiteral("Группа.pdb"));
    RecordArray records;
    EXPECT_EQ(readGroupFile(QStringLiteral("Группа"), records).outcome, ReadOutcome::Read);
    EXPECT_EQ(records.size(), 2u);

    faults::failOn(faults::Op::Read, EIO, QStringLiteral("Группа.pdb"), 2);
    const ReadStatus status = readGroupFile(QStringLiteral("Группа"), records);
    EXPECT_EQ(status.outcome, ReadOutcome::Unreadable);
    EXPECT_EQ(records.size(), 0u);

    TPeoples peoples;
    const FileResult loaded = peoples.LoadFromFile(QStringLiteral("Группа"));
    EXPECT_FALSE(loaded);
    EXPECT_EQ(loaded.procName, QStringLiteral("LoadFromFile"));
    EXPECT_TRUE(loaded.message.endsWith(QStringLiteral("Группа.pdb: ") + reasonOf(EIO)))
        << loaded.message.toStdString();
    EXPECT_EQ(peoples.Count(), 0);
    peoples.Add(withName(QStringLiteral("Новый")));
    EXPECT_FALSE(peoples.SaveToFile(QStringLiteral("Группа")));
    EXPECT_TRUE(peoples.SaveToFile(QStringLiteral("Другая")));
    EXPECT_EQ(folder.read(QStringLiteral("Группа.pdb")), group);

    faults::clear();
    ASSERT_TRUE(peoples.LoadFromFile(QStringLiteral("Группа")));
    EXPECT_EQ(peoples.List(), (QStringList{QStringLiteral("Андреев"), QStringLiteral("Борисов")}));
    EXPECT_TRUE(peoples.SaveToFile(QStringLiteral("Группа")));
}

// A group larger than the memory the process may take is a failed read, not an exception: the
// open group read again in place is left empty but never written over its file.
TEST_F(FileReadTest, AGroupBeyondMemoryIsAFailedRead) {
    const QByteArray group = bytesOf(withName(QStringLiteral("Борисов")));
    folder.write(QStringLiteral("Группа.pdb"), group);
    TPeoples peoples;
    ASSERT_TRUE(peoples.LoadFromFile(QStringLiteral("Группа")));

    faults::failOn(faults::Op::Allocate, 0, QStringLiteral("Группа.pdb"));
    RecordArray records;
    const ReadStatus status = readGroupFile(QStringLiteral("Группа"), records);
    EXPECT_EQ(status.outcome, ReadOutcome::Unreadable);
    EXPECT_EQ(status.reason, notEnoughMemory());
    EXPECT_EQ(records.size(), 0u);

    FileResult loaded;
    EXPECT_NO_THROW(loaded = peoples.LoadFromFile(QStringLiteral("Группа")));
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(loaded.message.endsWith(QStringLiteral("Группа.pdb: недостаточно памяти")))
        << loaded.message.toStdString();
    EXPECT_EQ(peoples.Count(), 0);
    EXPECT_FALSE(peoples.Modified());
    EXPECT_FALSE(peoples.SaveToFile(QStringLiteral("Группа")));
    EXPECT_EQ(folder.read(QStringLiteral("Группа.pdb")), group);

    // Nor is a save that cannot have the memory for the group's bytes: the file stays.
    faults::clear();
    ASSERT_TRUE(peoples.LoadFromFile(QStringLiteral("Группа")));
    peoples.Add(withName(QStringLiteral("Новый")));
    faults::failOn(faults::Op::Allocate, 0, QStringLiteral("Группа.pdb"));
    FileResult saved;
    EXPECT_NO_THROW(saved = peoples.SaveToFile(QStringLiteral("Группа")));
    EXPECT_FALSE(saved);
    EXPECT_TRUE(saved.message.endsWith(QStringLiteral("Группа.pdb: недостаточно памяти")))
        << saved.message.toStdString();
    EXPECT_EQ(folder.read(QStringLiteral("Группа.pdb")), group);
    EXPECT_EQ(peoples.Count(), 2);
}

// A read learns the identity of the file it had open, not of whatever stands under its name
// afterwards: a file put in its place while the read runs does not match it, the file it read
// does. A group that was missing stays "missing" to a later look; one that could not be opened
// matches nothing, not even itself.
TEST_F(FileReadTest, AReadLearnsTheIdentityOfTheFileItHadOpen) {
    const QString path = folder.file(QStringLiteral("Друзья.pdb"));
    folder.write(QStringLiteral("Друзья.pdb"), QByteArray(100, 'a'));
    folder.write(QStringLiteral("other.pdb"), QByteArray(100, 'b'));
    const FileIdentity before = FileIdentity::ofPath(path);
    ASSERT_EQ(before.kind, FileIdentity::Kind::Present);
    char memory[64];
    FileIdentity learnt;
    const ReadStatus read = readFileInSlices(
        QFile::encodeName(path), 100,
        [&](qint64 size) {
            // Another program replaces the file while it is being read.
            EXPECT_EQ(::rename(QFile::encodeName(folder.file(QStringLiteral("other.pdb"))).constData(),
                               QFile::encodeName(path).constData()),
                      0);
            return ReadRoom{std::span<char>(memory), size};
        },
        [](std::span<const char>) { return true; }, &learnt);
    ASSERT_EQ(read.outcome, ReadOutcome::Read);
    EXPECT_TRUE(learnt.sameAs(before));
    EXPECT_FALSE(learnt.sameAs(FileIdentity::ofPath(path)));

    // Through the group read: the file as it stands now, until it changes in place.
    TPeoples group;
    FileIdentity groupRead;
    ASSERT_TRUE(group.LoadFromFile(QStringLiteral("Друзья"), &groupRead));
    EXPECT_TRUE(groupRead.sameAs(FileIdentity::ofPath(path)));
    folder.write(QStringLiteral("Друзья.pdb"), QByteArray(50, 'c'));
    EXPECT_FALSE(groupRead.sameAs(FileIdentity::ofPath(path)));

    FileIdentity missing;
    ASSERT_TRUE(group.LoadFromFile(QStringLiteral("gone"), &missing));
    EXPECT_EQ(missing.kind, FileIdentity::Kind::Missing);
    EXPECT_TRUE(missing.sameAs(FileIdentity::ofPath(folder.file(QStringLiteral("gone.pdb")))));
    folder.write(QStringLiteral("gone.pdb"), QByteArray(10, 'd'));
    EXPECT_FALSE(missing.sameAs(FileIdentity::ofPath(folder.file(QStringLiteral("gone.pdb")))));

    ASSERT_TRUE(testing_support::makeFifo(folder.file(QStringLiteral("fifo.pdb"))));
    FileIdentity refused;
    EXPECT_FALSE(group.LoadFromFile(QStringLiteral("fifo"), &refused));
    EXPECT_EQ(refused.kind, FileIdentity::Kind::Unknown);
    EXPECT_FALSE(refused.sameAs(refused));
}
