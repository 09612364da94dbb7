// The lines of the group tree file and the group names they give.
#include "records/GroupTree.h"
#include "records/Codec1251.h"
#include "records/FileFaults.h"

#include "tests/common/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using namespace records;

namespace {

// CRLF, LF and a lone CR each end a line; leading tabs are kept, an empty middle line is kept, and
// nothing follows the last line ending. Windows-1251 bytes are decoded.
TEST(GroupTreeTest, LinesSplitAtEveryLineEndWithoutAnEmptyLastLine) {
    testing_support::TempProgramFolder folder;
    const struct {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"a\r\n\tb\r\n", {"a", "\tb"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"", {}},
        {toCp1251(QStringLiteral("Книга\r\n\tДрузья\r\n")),
         {QStringLiteral("Книга"), QStringLiteral("\tДрузья")}},
    };
    for (const auto& c : cases) {
        // Each case overwrites the same file before the tree path is read again.
        folder.write(QStringLiteral("options/directory.opt"), c.bytes);
        const TextFileLines read = ReadTextLines(GroupTreePath());
        EXPECT_EQ(read.outcome, ReadOutcome::Read);
        EXPECT_EQ(read.lines, c.lines) << c.bytes.toStdString();
    }
}

// A missing file reports Missing; an injected EIO reports Unreadable with the system's text for
// that error. Neither gives any lines.
TEST(GroupTreeTest, AMissingFileAndOneThatCannotBeReadGiveNoLinesAndSayWhich) {
    testing_support::TempProgramFolder folder;
    folder.write(QStringLiteral("options/directory.opt"), "a\r\nb\r\n");
    const TextFileLines missing = ReadTextLines(folder.file(QStringLiteral("missing.opt")));
    EXPECT_EQ(missing.outcome, ReadOutcome::Missing);
    EXPECT_TRUE(missing.lines.isEmpty());
    faults::failOn(faults::Op::Read, EIO, QStringLiteral("directory.opt"));
    const TextFileLines unread = ReadTextLines(GroupTreePath());
    // Faults are cleared right after the read so a failed expectation cannot leave them set.
    faults::clear();
    EXPECT_EQ(unread.outcome, ReadOutcome::Unreadable);
    EXPECT_EQ(unread.reason, QString::fromLocal8Bit(std::strerror(EIO)));
    EXPECT_TRUE(unread.lines.isEmpty());
}

TEST(GroupTreeTest, NamesLoseBlanksTabsAndControlCharactersAtBothEnds) {
    // Tabs, blanks, 0x01 and CR are stripped from both ends; inner blanks stay.
    EXPECT_EQ(GroupNameOfLine(QStringLiteral("\t\t Друзья и коллеги \x01\r")),
              QStringLiteral("Друзья и коллеги"));
    // "Корзина" is expected to equal the RecycleBinName constant.
    EXPECT_EQ(GroupNameOfLine(QStringLiteral("Корзина")), RecycleBinName);
    // A line of only blanks and tabs gives an empty name.
    EXPECT_EQ(GroupNameOfLine(QStringLiteral(" \t ")), QString());
}

} // namespace
