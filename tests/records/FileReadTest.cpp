// How a whole-file read went: read whole, missing, or there but not read whole.
#include "records/FileRead.h"

#include "records/FileFaults.h"
#include "records/GroupFile.h"
#include "records/Peoples.h"
#include "tests/common/TempProgramFolder.h"
#include "tests/records/RecordFixtures.h"
#include "tests/records/UnwritablePlace.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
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
    GroupFile file;
    EXPECT_EQ(file.Read(QStringLiteral("Группа")).outcome, ReadOutcome::Read);
    EXPECT_EQ(file.Count(), 2);

    faults::failOn(faults::Op::Read, EIO, QStringLiteral("Группа.pdb"), 2);
    const ReadStatus status = file.Read(QStringLiteral("Группа"));
    EXPECT_EQ(status.outcome, ReadOutcome::Unreadable);
    EXPECT_EQ(file.Count(), 0);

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
