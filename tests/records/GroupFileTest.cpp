// Reading group files whole: file order, trailing pieces, missing files and a reused buffer.
#include "records/GroupFile.h"

#include "tests/common/TempProgramFolder.h"

#include <gtest/gtest.h>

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

QByteArray bytesOf(std::span<const TPeopleRecord> records) {
    return QByteArray(reinterpret_cast<const char*>(records.data()),
                      static_cast<qsizetype>(records.size_bytes()));
}

class GroupFileTest : public ::testing::Test {
protected:
    TempProgramFolder folder;
    GroupFile file;
};

} // namespace

TEST_F(GroupFileTest, RecordsComeByteForByteInFileOrderWithoutATrailingPiece) {
    folder.write(QStringLiteral("Друзья.pdb"), groupBytes(7, 3) + QByteArray(4117, '\xEE'));
    file.Read(QStringLiteral("Друзья"));
    ASSERT_EQ(file.Count(), 3);
    EXPECT_EQ(bytesOf(file.Records()), groupBytes(7, 3));
}

// One buffer serves group after group: a smaller group after a larger one shows only its own.
TEST_F(GroupFileTest, EachReadReplacesWhatTheLastOneGave) {
    folder.write(QStringLiteral("Большая.pdb"), groupBytes(1, 5));
    folder.write(QStringLiteral("Малая.pdb"), groupBytes(100, 2));
    file.Read(QStringLiteral("Большая"));
    ASSERT_EQ(file.Count(), 5);
    file.Read(QStringLiteral("Малая"));
    ASSERT_EQ(file.Count(), 2);
    EXPECT_EQ(bytesOf(file.Records()), groupBytes(100, 2));
    file.Read(QStringLiteral("Большая"));
    EXPECT_EQ(bytesOf(file.Records()), groupBytes(1, 5));
}

TEST_F(GroupFileTest, NoFileOrNoUsableNameGivesNoRecords) {
    folder.write(QStringLiteral("Друзья.pdb"), groupBytes(1, 2));
    folder.write(QStringLiteral("Короткая.pdb"), QByteArray(100, 'x'));
    for (const char* name : {"Нет такой", "Короткая", "", "..", "Друзья/..", "Сек\\Друзья"}) {
        file.Read(QStringLiteral("Друзья"));
        ASSERT_EQ(file.Count(), 2);
        file.Read(QString::fromUtf8(name));
        EXPECT_EQ(file.Count(), 0) << name;
        EXPECT_TRUE(file.Records().empty()) << name;
    }
}
