// Reading group files, whole into an array and a slice at a time: file order, trailing pieces,
// missing files, failures part of the way through, and buffers reused from group to group.
#include "records/GroupFile.h"

#include "records/FileFaults.h"
#include "tests/common/ProcessMaps.h"
#include "tests/common/TempProgramFolder.h"
#include "tests/records/UnwritablePlace.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <new>

using namespace records;
using testing_support::TempProgramFolder;

namespace {

TPeopleRecord numbered(int number) {
    TPeopleRecord rec = emptyRecord();
    rec.RecordKind = static_cast<std::uint8_t>(number % 6);
    setShortText(rec.nameid, QStringLiteral("Запись %1").arg(number));
    setShortText(rec.RecordIndex, QString::number(number));
    rec.Birthday = 40000.25 + number;
    return rec;
}

QByteArray groupBytes(int first, int count) {
    QByteArray bytes;
    for (int n = first; n < first + count; ++n) {
        const TPeopleRecord rec = numbered(n);
        bytes.append(reinterpret_cast<const char*>(&rec), static_cast<qsizetype>(sizeof rec));
    }
    return bytes;
}

// What one reader gave of a group: the outcome and the records' bytes in the order handed over.
struct Read {
    ReadStatus status;
    QByteArray bytes;
};

class GroupFileTest : public ::testing::Test {
protected:
    Read whole(const QString& group) {
        Read read{readGroupFile(group, array), {}};
        for (std::size_t i = 0; i < array.size(); ++i)
            read.bytes.append(reinterpret_cast<const char*>(&array[i]), qsizetype(kRecordSize));
        return read;
    }

    Read sliced(const QString& group) {
        Read read;
        int expected = 0;
        read.status = slices.read(group, [&](const TPeopleRecord& rec, int position) {
            EXPECT_EQ(position, expected++);
            read.bytes.append(reinterpret_cast<const char*>(&rec), qsizetype(kRecordSize));
            return true;
        });
        return read;
    }

    // Both readers, each through the same checks.
    template <typename Check> void eachReader(const Check& check) {
        {
            SCOPED_TRACE("whole");
            check([this](const QString& group) { return whole(group); });
        }
        {
            SCOPED_TRACE("sliced");
            check([this](const QString& group) { return sliced(group); });
        }
    }

    TempProgramFolder folder;
    testing_support::InjectedFaults faults;
    RecordArray array;
    GroupSlices slices;
};

} // namespace

// Groups of one slice, of several with a last one part full, and read in short pieces: every
// record comes byte for byte, in file order, and a trailing piece shorter than a record does not.
TEST_F(GroupFileTest, RecordsComeByteForByteInFileOrderWithoutATrailingPiece) {
    folder.write(QStringLiteral("Друзья.pdb"), groupBytes(7, 3) + QByteArray(4117, '\xEE'));
    folder.write(QStringLiteral("Большая.pdb"), groupBytes(1, 600) + QByteArray(10, '\xEE'));
    eachReader([&](const auto& read) {
        EXPECT_EQ(read(QStringLiteral("Друзья")).bytes, groupBytes(7, 3));
        const Read large = read(QStringLiteral("Большая"));
        EXPECT_EQ(large.status.outcome, ReadOutcome::Read);
        EXPECT_EQ(large.bytes, groupBytes(1, 600));
        faults::failOn(faults::Op::ShortRead, 0, QStringLiteral("Большая.pdb"));
        EXPECT_EQ(read(QStringLiteral("Большая")).bytes, groupBytes(1, 600));
        faults::clear();
    });
}

// One buffer serves group after group: a smaller group after a larger one shows only its own.
TEST_F(GroupFileTest, EachReadReplacesWhatTheLastOneGave) {
    folder.write(QStringLiteral("Большая.pdb"), groupBytes(1, 300));
    folder.write(QStringLiteral("Малая.pdb"), groupBytes(1000, 2));
    eachReader([&](const auto& read) {
        ASSERT_EQ(read(QStringLiteral("Большая")).bytes, groupBytes(1, 300));
        EXPECT_EQ(read(QStringLiteral("Малая")).bytes, groupBytes(1000, 2));
        EXPECT_EQ(read(QStringLiteral("Большая")).bytes, groupBytes(1, 300));
    });
}

TEST_F(GroupFileTest, NoFileOrNoUsableNameGivesNoRecords) {
    folder.write(QStringLiteral("Друзья.pdb"), groupBytes(1, 2));
    folder.write(QStringLiteral("Короткая.pdb"), QByteArray(100, 'x'));
    eachReader([&](const auto& read) {
        for (const char* name : {"Нет такой", "Короткая", "", "..", "Друзья/..", "Сек\\Друзья"}) {
            ASSERT_EQ(read(QStringLiteral("Друзья")).bytes.size(), 2 * qsizetype(kRecordSize));
            const Read none = read(QString::fromUtf8(name));
            EXPECT_TRUE(none.bytes.isEmpty()) << name;
            EXPECT_FALSE(none.status.unreadable()) << name;
        }
    });
    EXPECT_TRUE(array.empty());
}

// A read that fails in a later slice says so; what the slices before it handed over is the
// caller's to drop, and the whole read gives nothing at all.
TEST_F(GroupFileTest, AFailurePartOfTheWayThroughIsUnreadable) {
    folder.write(QStringLiteral("Большая.pdb"), groupBytes(1, 600));
    faults::failOn(faults::Op::Read, EIO, QStringLiteral("Большая.pdb"));
    const Read wholeRead = whole(QStringLiteral("Большая"));
    EXPECT_EQ(wholeRead.status.outcome, ReadOutcome::Unreadable);
    EXPECT_TRUE(wholeRead.bytes.isEmpty());

    faults::clear();
    int calls = 0;
    // The second slice's read fails: the first slice's records were handed over.
    faults::failOn(faults::Op::Read, EIO, QStringLiteral("Большая.pdb"), 1, 1);
    const ReadStatus status = slices.read(QStringLiteral("Большая"), [&](const TPeopleRecord&, int) {
        ++calls;
        return true;
    });
    EXPECT_EQ(status.outcome, ReadOutcome::Unreadable);
    EXPECT_EQ(status.reason, QString::fromLocal8Bit(std::strerror(EIO)));
    EXPECT_GT(calls, 0);
    EXPECT_LT(calls, 600);
    EXPECT_EQ(sliced(QStringLiteral("Большая")).bytes, groupBytes(1, 600)) << "the failure came once";
}

// What a visit throws is its caller's own failure, memory it could not have included: it comes
// out of the read as it went in, with the file closed, and is no failed read of the file.
TEST_F(GroupFileTest, AVisitsOwnFailureComesOutAsItWentIn) {
    folder.write(QStringLiteral("Большая.pdb"), groupBytes(1, 600));
    const int filesBefore = testing_support::openFileCount();
    int calls = 0;
    EXPECT_THROW(slices.read(QStringLiteral("Большая"),
                             [&](const TPeopleRecord&, int position) -> bool {
                                 ++calls;
                                 if (position == 300)
                                     throw std::bad_alloc();
                                 return true;
                             }),
                 std::bad_alloc);
    EXPECT_EQ(calls, 301);
    EXPECT_EQ(testing_support::openFileCount(), filesBefore);
    EXPECT_EQ(sliced(QStringLiteral("Большая")).bytes, groupBytes(1, 600));
}

// A visit that says no more ends the read there; the outcome is still a read.
TEST_F(GroupFileTest, AVisitCanEndTheSlicedReadEarly) {
    folder.write(QStringLiteral("Большая.pdb"), groupBytes(1, 600));
    int calls = 0;
    const ReadStatus status =
        slices.read(QStringLiteral("Большая"), [&](const TPeopleRecord&, int) { return ++calls < 5; });
    EXPECT_EQ(status.outcome, ReadOutcome::Read);
    EXPECT_EQ(calls, 5);
}

// Memory that cannot be had is a failed read for both readers, never an exception; the file is
// closed and can be read again.
TEST_F(GroupFileTest, MemoryThatCannotBeHadIsAFailedRead) {
    folder.write(QStringLiteral("Друзья.pdb"), groupBytes(1, 2));
    faults::failOn(faults::Op::Allocate, 0, QStringLiteral("Друзья.pdb"), 2);
    eachReader([&](const auto& read) {
        const auto failed = read(QStringLiteral("Друзья"));
        EXPECT_EQ(failed.status.outcome, ReadOutcome::Unreadable);
        EXPECT_EQ(failed.status.reason, notEnoughMemory());
    });
    eachReader([&](const auto& read) { EXPECT_EQ(read(QStringLiteral("Друзья")).bytes, groupBytes(1, 2)); });
}
