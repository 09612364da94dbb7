// The colour dialogs' sixteen custom colours in options.ini and in customColors.opt.
#include "records/CustomColors.h"
#include "tests/common/TempProgramFolder.h"
#include "tests/records/UnwritablePlace.h"

#include <gtest/gtest.h>

using namespace records;
using testing_support::TempProgramFolder;

namespace {

// Builds the file expected when all sixteen colours hold one value: a "ColorX=value" line with CR
// LF for each letter A to P, in order.
QByteArray sixteenLines(const QByteArray& value) {
    QByteArray lines;
    for (char letter = 'A'; letter <= 'P'; ++letter)
        lines += QByteArray("Color") + letter + '=' + value + "\r\n";
    return lines;
}

// Each test gets a fresh temporary program folder; iniPath names options.ini in its options
// folder, which exists only once a test writes it.
class CustomColorsTest : public ::testing::Test {
protected:
    TempProgramFolder folder;
    QString iniPath = folder.options() + QStringLiteral("options.ini");
};

TEST_F(CustomColorsTest, WithoutAFileNoneIsSetAndOkCreatesIt) {
    CustomColors colors = CustomColors::load(iniPath);
    // With no file, load gives the default CustomColors, where no colour is set; save then creates
    // the file with all sixteen lines.
    EXPECT_EQ(colors, CustomColors());
    for (int i = 0; i < CustomColors::kCount; ++i)
        colors.setColor(i, clWhite);
    ASSERT_TRUE(colors.save(iniPath));
    EXPECT_EQ(folder.read(QStringLiteral("options/options.ini")), sixteenLines("FFFFFF"));
    EXPECT_EQ(CustomColors::load(iniPath), colors);
}

// Names match whatever their case, with spaces around '=' and in any section. The six hex digits
// are read with red in the low byte, so 0000FF gives red. COLORD's eight digits give -1. "Colors"
// sets none of A to P.
TEST_F(CustomColorsTest, FoundAnywhereWhateverTheCase) {
    folder.write(QStringLiteral("options/options.ini"), "ColorA=0000FF\r\n"
                                                        "[Misc]\r\n"
                                                        "colorb = 00ff00\r\n"
                                                        "ColorC=\r\n"
                                                        "[Sizes]\r\n"
                                                        "ColorB=111111\r\n"
                                                        "COLORD=FFFFFFFF\r\n"
                                                        "ColorE=green\r\n"
                                                        "Colors=123456\r\n");
    const CustomColors colors = CustomColors::load(iniPath);
    EXPECT_EQ(colors.color(0), rgbColor(0xFF, 0, 0));
    EXPECT_EQ(colors.color(1), rgbColor(0, 0xFF, 0)); // the first line of the name counts
    EXPECT_EQ(colors.color(2), std::nullopt);         // empty
    EXPECT_EQ(colors.color(3), -1);
    EXPECT_EQ(colors.color(4), std::nullopt); // no number
    for (int i = 5; i < CustomColors::kCount; ++i)
        EXPECT_EQ(colors.color(i), std::nullopt) << i;
}

TEST_F(CustomColorsTest, LinesChangeWhereTheyStandAndMissingOnesGoAtTheEnd) {
    folder.write(QStringLiteral("options/options.ini"), "[Misc]\r\n"
                                                        "colorc = 000000\n"
                                                        "BinShow=1\r\n"
                                                        "[Fonts]\r\n"
                                                        "ColorA=FFFFFF\r\n"
                                                        "ControlFontSize=8");
    // Only colours 0, 2 and 3 are set; the rest stay unset and are saved as empty values.
    CustomColors colors;
    colors.setColor(0, 0x000001);
    colors.setColor(2, rgbColor(0x12, 0x34, 0x56));
    colors.setColor(3, clWindowText);
    ASSERT_TRUE(colors.save(iniPath));

    // An existing line is rewritten where it stands, keeping its own spelling and line ending,
    // with the spaces around '=' dropped. A final line without an ending gets CR LF. Missing names
    // are appended in A to P order. rgbColor(0x12, 0x34, 0x56) is written 563412, and clWindowText
    // is written with eight digits.
    QByteArray expected = "[Misc]\r\n"
                          "colorc=563412\n"
                          "BinShow=1\r\n"
                          "[Fonts]\r\n"
                          "ColorA=000001\r\n"
                          "ControlFontSize=8\r\n"
                          "ColorB=\r\n"
                          "ColorD=80000008\r\n";
    for (char letter = 'E'; letter <= 'P'; ++letter)
        expected += QByteArray("Color") + letter + "=\r\n";
    EXPECT_EQ(folder.read(QStringLiteral("options/options.ini")), expected);
    EXPECT_EQ(CustomColors::load(iniPath), colors);
}

TEST_F(CustomColorsTest, FontDialogKeepsThemInItsOwnFile) {
    // The font dialog's file sits beside options.ini in the options folder, and saving to it
    // leaves options.ini uncreated.
    EXPECT_EQ(CustomColors::fontDialogFile(), folder.options() + QStringLiteral("customColors.opt"));
    CustomColors colors;
    colors.setColor(15, rgbColor(1, 2, 3));
    ASSERT_TRUE(colors.save(CustomColors::fontDialogFile()));
    EXPECT_EQ(CustomColors::load(CustomColors::fontDialogFile()).color(15), rgbColor(1, 2, 3));
    EXPECT_FALSE(QFile::exists(iniPath));
}

TEST_F(CustomColorsTest, FailedSaveLeavesTheFileAndGivesTheReason) {
    CustomColors colors;
    colors.setColor(0, clBlack);
    const QString missing = folder.file(QStringLiteral("missing/options.ini"));
    QString error;
    EXPECT_FALSE(colors.save(missing, &error));
    // The error text is "Cannot create file" with the quoted path, a full stop and a space; the
    // reason follows.
    const QString text = QStringLiteral("Cannot create file \"") + missing + QStringLiteral("\". ");
    EXPECT_TRUE(error.startsWith(text)) << error.toStdString();
    EXPECT_GT(error.size(), text.size()); // the reason follows
    EXPECT_FALSE(QFile::exists(missing));

    const QByteArray before = "[Misc]\r\nColorA=FFFFFF\r\n";
    folder.write(QStringLiteral("options/options.ini"), before);
    {
        // While FileSizeLimit is in scope the write fails with "File too large", and options.ini
        // keeps its earlier bytes.
        const testing_support::FileSizeLimit full;
        EXPECT_FALSE(colors.save(folder.options() + QStringLiteral("options.ini"), &error));
    }
    EXPECT_TRUE(error.endsWith(QStringLiteral(". File too large"))) << error.toStdString();
    EXPECT_EQ(folder.read(QStringLiteral("options/options.ini")), before);
}

TEST_F(CustomColorsTest, FailedSaveWhereWritingIsNotAllowed) {
    CustomColors colors;
    colors.setColor(0, clBlack);
    const QByteArray before = "[Misc]\r\nColorA=FFFFFF\r\n";
    QDir(folder.path()).mkpath(QStringLiteral("locked"));
    folder.write(QStringLiteral("locked/options.ini"), before);
    // UnwritableFolder makes the folder refuse writes while it is in scope. The save fails with
    // the same opening text, and the old file is left as it was.
    const testing_support::UnwritableFolder locked(folder.file(QStringLiteral("locked")),
                                                   QStringLiteral("options.ini"));
    QString error;
    EXPECT_FALSE(colors.save(folder.file(QStringLiteral("locked/options.ini")), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot create file \"")));
    EXPECT_EQ(folder.read(QStringLiteral("locked/options.ini")), before);
}

} // namespace
