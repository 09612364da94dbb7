// Reading, writing and failing to write single keys of a profile file.
#include "records/IniFile.h"
#include "records/FileFaults.h"
#include "tests/common/TempProgramFolder.h"
#include "tests/records/UnwritablePlace.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace records;
using testing_support::TempProgramFolder;

namespace {

// A file as people and other programs leave it: mixed line endings, blanks, comments,
// duplicates, a section spelled twice, Windows-1251 text, no line ending at the end.
const QByteArray kMixedFile = "; settings\r\n"
                              "Orphan=1\r\n"
                              "[Sizes]\r\n"
                              "DirHeight=180\n"
                              "  LeftPanelWidth  =  250  \r\n"
                              "\r\n"
                              "[Misc]\r"
                              "BinShow=yes\r\n"
                              "MessageConfirm=0x0\r\n"
                              "TrayKey=0x2\r\n"
                              "DirKey=0X1F\r\n"
                              "Big=0x80000008\r\n"
                              "Over=2147483648\r\n"
                              "Plus=+7\r\n"
                              "Half=0x\r\n"
                              "Tail=12abc\r\n"
                              "Empty=\r\n"
                              ";Commented=5\r\n"
                              "record_inc_index=41\r\n"
                              "Record_Inc_Index=99\r\n"
                              "ActiveGroup=\xC4\xF0\xF3\xE7\xFC\xFF\r\n"
                              "[sizes]\r\n"
                              "ListNameWidth=140\r\n"
                              "DirHeight=1\r\n"
                              "[Last]\r\n"
                              "Final=end";

class IniFileTest : public ::testing::Test {
protected:
    TempProgramFolder folder;
    QString path = folder.options() + QStringLiteral("options.ini");
    IniFile ini{path};
};

TEST_F(IniFileTest, ReadsIntegersAsTheFileHoldsThem) {
    folder.write(QStringLiteral("options/options.ini"), kMixedFile);
    const struct {
        const char* section;
        const char* key;
        int expected;
    } cases[] = {
        {"Sizes", "DirHeight", 180},      // LF ending; the later [sizes] copy does not count
        {"SIZES", "leftpanelwidth", 250}, // letter case and blanks do not count
        {"Sizes", "ListNameWidth", 140},  // the same section spelled "sizes" further down
        {"Misc", "TrayKey", 2},           // after a section line ended by a lone CR
        {"Misc", "DirKey", 31},           // "0X" is hexadecimal too
        {"Misc", "Big", -2147483640},     // hexadecimal fills all 32 bits
        {"Misc", "Over", -5},             // beyond a 32-bit integer: default
        {"Misc", "Plus", 7},
        {"Misc", "Half", -5}, // "0x" without digits
        {"Misc", "Tail", -5}, // no integer
        {"Misc", "Empty", -5},
        {"Misc", "Commented", -5},        // a comment is no key
        {"Misc", "Record_Inc_Index", 41}, // the first line of a name counts
        {"Misc", "Orphan", -5},           // lines before any section belong to none
        {"Last", "Final", -5},            // "end" is no number
        {"Nowhere", "DirHeight", -5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.readInteger(QString::fromLatin1(c.section), QString::fromLatin1(c.key), -5), c.expected)
            << c.section << '/' << c.key;
}

TEST_F(IniFileTest, ReadsBooleansAndStrings) {
    folder.write(QStringLiteral("options/options.ini"), kMixedFile);
    const QString misc = QStringLiteral("Misc");
    EXPECT_TRUE(ini.readBool(misc, QStringLiteral("BinShow"), true)); // a word gives the default
    EXPECT_FALSE(ini.readBool(misc, QStringLiteral("BinShow"), false));
    EXPECT_FALSE(ini.readBool(misc, QStringLiteral("MessageConfirm"), true)); // 0x0
    EXPECT_TRUE(ini.readBool(misc, QStringLiteral("TrayKey"), false));        // any integer but 0
    EXPECT_TRUE(ini.readBool(misc, QStringLiteral("Big"), false));

    EXPECT_EQ(ini.readString(misc, QStringLiteral("ActiveGroup"), {}), QStringLiteral("Друзья"));
    EXPECT_EQ(ini.readString(QStringLiteral("Sizes"), QStringLiteral("LeftPanelWidth"), {}),
              QStringLiteral("250"));
    EXPECT_EQ(ini.readString(misc, QStringLiteral("Empty"), QStringLiteral("d")),
              QString()); // present, empty
    EXPECT_EQ(ini.readString(misc, QStringLiteral("Missing"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(ini.readString(QStringLiteral("Last"), QStringLiteral("Final"), {}), QStringLiteral("end"));
}

TEST_F(IniFileTest, MissingFileGivesEveryDefault) {
    const QString s = QStringLiteral("Misc");
    EXPECT_EQ(ini.readInteger(s, QStringLiteral("Record_Inc_Index"), 7), 7);
    EXPECT_TRUE(ini.readBool(s, QStringLiteral("BinShow"), true));
    EXPECT_EQ(ini.readString(s, QStringLiteral("ActiveGroup"), QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_TRUE(ini.readBinary(QStringLiteral("Plugins"), QStringLiteral("CanLoad")).isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(IniFileTest, LongValuesAreReadBackCut) {
    const QByteArray hex = QByteArray("ab").toHex().toUpper().repeated(600); // 2400 digits
    folder.write(QStringLiteral("options/options.ini"),
                 "[Misc]\r\nText=" + QByteArray(3000, 'x') + "\r\n[Plugins]\r\nCanLoad=" + hex + "\r\n");
    EXPECT_EQ(ini.readString(QStringLiteral("Misc"), QStringLiteral("Text"), {}).size(), 2047);
    // 2047 digits: 1023 whole bytes, the odd last digit is dropped.
    const QByteArray bytes = ini.readBinary(QStringLiteral("Plugins"), QStringLiteral("CanLoad"));
    EXPECT_EQ(bytes.size(), 1023);
    EXPECT_TRUE(bytes.startsWith("abab"));
}

TEST_F(IniFileTest, BinaryIsUpperCaseHexadecimal) {
    const QByteArray names = "Lumettra.epl\r\n\xD1\xEE.epl\r\n";
    ASSERT_TRUE(ini.writeBinary(QStringLiteral("Plugins"), QStringLiteral("CanLoad"), names));
    EXPECT_EQ(folder.read(QStringLiteral("options/options.ini")),
              "[Plugins]\r\nCanLoad=4C756D65747472612E65706C0D0AD1EE2E65706C0D0A\r\n");
    EXPECT_EQ(ini.readBinary(QStringLiteral("Plugins"), QStringLiteral("CanLoad")), names);

    folder.write(QStringLiteral("options/options.ini"), "[Plugins]\r\nCanLoad=4c6dZZ41\r\n");
    EXPECT_EQ(ini.readBinary(QStringLiteral("Plugins"), QStringLiteral("CanLoad")), QByteArray("Lm"));
}

// Each write changes the one line it needs and keeps every other byte.
TEST_F(IniFileTest, WritesChangeOnlyTheirLine) {
    const struct {
        const char* what;
        QByteArray before;
        const char* section;
        const char* key;
        const char* value;
        QByteArray after;
    } cases[] = {
        {"in place, keeping the line's own ending and the key's spelling",
         "; c\r\n[Sizes]\r\n  dirheight = 180 \n\r\n[Misc]\r\nX=1", "sizes", "DirHeight", "200",
         "; c\r\n[Sizes]\r\n  dirheight=200\n\r\n[Misc]\r\nX=1"},
        {"at the end of its section, before the blank line", "[Misc]\nA=1\n\n[Utils]\nB=2\n", "MISC", "C",
         "3", "[Misc]\nA=1\nC=3\r\n\n[Utils]\nB=2\n"},
        {"into a section spelled another way", "[Sizes]\r\nDirHeight=233\r\n", "sizes", "ListNameWidth",
         "150", "[Sizes]\r\nDirHeight=233\r\nListNameWidth=150\r\n"},
        {"at the end of a file without a final line ending", "[Misc]\r\nA=1", "Misc", "B", "2",
         "[Misc]\r\nA=1\r\nB=2\r\n"},
        {"as a new section at the end", "[Misc]\r\nA=1", "Stickers", "Transparent", "150",
         "[Misc]\r\nA=1\r\n[Stickers]\r\nTransparent=150\r\n"},
        {"where the first line of the name stands", "[sizes]\r\nW=1\r\n[Sizes]\r\nW=2\r\n", "Sizes", "W", "9",
         "[sizes]\r\nW=9\r\n[Sizes]\r\nW=2\r\n"},
        {"into an empty section", "[Misc]\r\n[Utils]\r\n", "Misc", "A", "1", "[Misc]\r\nA=1\r\n[Utils]\r\n"},
    };
    for (const auto& c : cases) {
        folder.write(QStringLiteral("options/options.ini"), c.before);
        EXPECT_TRUE(ini.writeString(QString::fromLatin1(c.section), QString::fromLatin1(c.key),
                                    QString::fromLatin1(c.value)));
        EXPECT_EQ(folder.read(QStringLiteral("options/options.ini")), c.after) << c.what;
    }
}

TEST_F(IniFileTest, FirstWriteCreatesTheFile) {
    QString error = QStringLiteral("untouched");
    ASSERT_TRUE(ini.writeInteger(QStringLiteral("Misc"), QStringLiteral("Record_Inc_Index"), 42, &error));
    ASSERT_TRUE(ini.writeBool(QStringLiteral("Misc"), QStringLiteral("BinShow"), false));
    ASSERT_TRUE(ini.writeString(QStringLiteral("Misc"), QStringLiteral("ActiveGroup"), QStringLiteral("Ёж")));
    EXPECT_EQ(folder.read(QStringLiteral("options/options.ini")),
              "[Misc]\r\nRecord_Inc_Index=42\r\nBinShow=0\r\nActiveGroup=\xA8\xE6\r\n");
    EXPECT_EQ(error, QStringLiteral("untouched"));
}

// Festivue writes the same file: whatever it wrote between two of our writes stays.
TEST_F(IniFileTest, KeepsWhatTheOtherProgramWrote) {
    ASSERT_TRUE(ini.writeInteger(QStringLiteral("Misc"), QStringLiteral("Record_Inc_Index"), 41));
    IniFile other(path);
    ASSERT_TRUE(other.writeInteger(QStringLiteral("Jubilane"), QStringLiteral("0ColWidth"), 150));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Jubilane"), QStringLiteral("0ColWidth"), 200), 150);
    ASSERT_TRUE(ini.writeInteger(QStringLiteral("Misc"), QStringLiteral("Record_Inc_Index"), 42));
    EXPECT_EQ(folder.read(QStringLiteral("options/options.ini")),
              "[Misc]\r\nRecord_Inc_Index=42\r\n[Jubilane]\r\n0ColWidth=150\r\n");
}

// The write fails: the file stays as it was and the text names it.
void expectFailedWrite(const QString& file, const QByteArray& before) {
    QString error;
    EXPECT_FALSE(IniFile(file).writeBool(QStringLiteral("Misc"), QStringLiteral("BinShow"), false, &error));
    EXPECT_EQ(error, QStringLiteral("Unable to write to ") + file);
    QFile f(file);
    if (before.isNull()) {
        EXPECT_FALSE(f.exists()) << file.toStdString();
    } else {
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        EXPECT_EQ(f.readAll(), before);
    }
}

const QByteArray kBefore = "[Misc]\r\nBinShow=1\r\n";

TEST_F(IniFileTest, FailedWriteLeavesTheFileAndSaysWhere) {
    // No options folder: nothing creates it.
    expectFailedWrite(folder.file(QStringLiteral("missing/options.ini")), QByteArray());

    folder.write(QStringLiteral("options/options.ini"), kBefore);
    const testing_support::FileSizeLimit full;
    expectFailedWrite(folder.options() + QStringLiteral("options.ini"), kBefore);
}

// A read-only file is refused even by root; a folder that root could still write into is
// refused through the injected failure that its permission would cause.
TEST_F(IniFileTest, FailedWriteWhereWritingIsNotAllowed) {
    QDir(folder.path()).mkpath(QStringLiteral("locked"));
    folder.write(QStringLiteral("locked/options.ini"), kBefore);
    folder.write(QStringLiteral("options/options.ini"), kBefore);
    {
        const testing_support::ReadOnly file(folder.options() + QStringLiteral("options.ini"));
        expectFailedWrite(path, kBefore);
    }
    const testing_support::UnwritableFolder locked(folder.file(QStringLiteral("locked")),
                                                   QStringLiteral("options.ini"));
    expectFailedWrite(folder.file(QStringLiteral("locked/options.ini")), kBefore);
}

// What cannot be read gives the defaults and is never written over: a write would lose the
// keys it could not see.
TEST_F(IniFileTest, AFileThatCannotBeReadGivesDefaultsAndIsNotWrittenOver) {
    folder.write(QStringLiteral("options/options.ini"), kBefore);
    const testing_support::InjectedFaults faults;
    faults::failOn(faults::Op::Read, EIO, QStringLiteral("options.ini"));
    EXPECT_TRUE(ini.readBool(QStringLiteral("Misc"), QStringLiteral("BinShow"), true));
    EXPECT_FALSE(ini.readBool(QStringLiteral("Misc"), QStringLiteral("BinShow"), false));
    expectFailedWrite(path, kBefore);
    faults::clear();
    EXPECT_TRUE(ini.readBool(QStringLiteral("Misc"), QStringLiteral("BinShow"), false));
}

} // namespace
