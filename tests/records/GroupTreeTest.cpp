// The lines of the group tree file and the group names they give.
#include "records/GroupTree.h"
#include "records/Codec1251.h"

#include "tests/common/TempProgramFolder.h"

#include <gtest/gtest.h>

using namespace records;

namespace {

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
        folder.write(QStringLiteral("options/directory.opt"), c.bytes);
        EXPECT_EQ(ReadTextLines(GroupTreePath()), c.lines) << c.bytes.toStdString();
    }
    EXPECT_EQ(ReadTextLines(folder.file(QStringLiteral("missing.opt"))), std::nullopt);
}

TEST(GroupTreeTest, NamesLoseBlanksTabsAndControlCharactersAtBothEnds) {
    EXPECT_EQ(GroupNameOfLine(QStringLiteral("\t\t Друзья и коллеги \x01\r")),
              QStringLiteral("Друзья и коллеги"));
    EXPECT_EQ(GroupNameOfLine(QStringLiteral("Корзина")), RecycleBinName);
    EXPECT_EQ(GroupNameOfLine(QStringLiteral(" \t ")), QString());
}

} // namespace
