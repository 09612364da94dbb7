// The options.ini keys: their defaults, the keys with rules of their own, and the table of all keys.
#include "records/Settings.h"
#include "records/Folders.h"
#include "tests/common/TempProgramFolder.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace records;
using testing_support::TempProgramFolder;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    // settings is built before any store(), and the read tests still see what store() wrote, so
    // reads pick up whatever the file holds when they run; each loop pass below relies on that.
    void store(const QByteArray& bytes) { folder.write(QStringLiteral("options/options.ini"), bytes); }

    TempProgramFolder folder;
    // Declared after folder, so the temporary program folder exists first and defaultIniPath()
    // resolves inside it, as the first test checks.
    Settings settings{Settings::defaultIniPath()};
};

TEST_F(SettingsTest, MissingFileGivesTheDefaults) {
    // With no file, every read gives its default, and the last check shows that reading never
    // creates the file.
    EXPECT_EQ(settings.path(), folder.options() + QStringLiteral("options.ini"));
    // Sizes default to what the window shows at the time.
    EXPECT_EQ(settings.read(keys::DirHeight, 190), 190);
    // Size keys take their default from the second argument. JubilaneColWidth is a table of keys,
    // indexed here at 2.
    EXPECT_EQ(settings.read(keys::JubilaneColWidth[2], 100), 100);
    EXPECT_TRUE(settings.read(keys::BinShow));
    EXPECT_TRUE(settings.read(keys::MessageConfirm));
    EXPECT_TRUE(settings.read(keys::NotShowAllCounts));
    EXPECT_TRUE(settings.read(keys::QuickEdit));
    EXPECT_TRUE(settings.read(keys::Flat));
    EXPECT_TRUE(settings.read(keys::HowMuch));
    EXPECT_FALSE(settings.read(keys::SaveActive));
    EXPECT_FALSE(settings.read(keys::AutoTray));
    EXPECT_FALSE(settings.read(keys::RunJubilaan));
    EXPECT_EQ(settings.read(keys::TrayKey), 4);
    EXPECT_EQ(settings.read(keys::DirKey), 5);
    EXPECT_EQ(settings.read(keys::RecordIncIndex), 0);
    EXPECT_EQ(settings.read(keys::ActiveGroup), QString());
    EXPECT_EQ(settings.read(keys::StickerColor), 12639424);
    EXPECT_EQ(settings.read(keys::StickerTransparent), 150);
    EXPECT_EQ(settings.read(keys::ControlsColor), 16777215);
    EXPECT_EQ(settings.read(keys::ControlFontName), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(settings.read(keys::ControlFontSize), 8);
    EXPECT_EQ(settings.read(keys::ControlFontColor), -2147483640);
    EXPECT_EQ(settings.read(keys::ConnectFolder), ProgramFolder() + QStringLiteral("Connect/"));
    EXPECT_TRUE(settings.read(keys::CanLoad).isEmpty());
    EXPECT_FALSE(QFile::exists(settings.path()));
}

TEST_F(SettingsTest, StoredValues) {
    // Section names match regardless of case, so [sizes] and [fonts] are read like [Sizes] and
    // [Fonts]. Numbers and booleans accept hex with 0x, so MessageConfirm=0x0 reads as false.
    store("[Sizes]\r\nDirHeight=180\r\nLeftPanelWidth=240\r\n"
          "[sizes]\r\nListNameWidth=140\r\nListCommentWidth=90\r\n"
          "[Misc]\r\nBinShow=yes\r\nSaveGroup=yes\r\nMessageConfirm=0x0\r\nTrayKey=0x2\r\n"
          "Record_Inc_Index=41\r\n"
          "[Stickers]\r\nTransparent=300\r\nColor=0xFF4848\r\n"
          "[fonts]\r\nControlFontColor=-2147483640\r\n");
    EXPECT_EQ(settings.read(keys::DirHeight, 0), 180);
    EXPECT_EQ(settings.read(keys::LeftPanelWidth, 0), 240);
    EXPECT_EQ(settings.read(keys::ListNameWidth, 0), 140);
    EXPECT_EQ(settings.read(keys::ListCommentWidth, 0), 90);
    EXPECT_TRUE(settings.read(keys::BinShow));    // a word: the default, true
    EXPECT_FALSE(settings.read(keys::SaveGroup)); // a word: the default, false
    EXPECT_FALSE(settings.read(keys::MessageConfirm));
    EXPECT_EQ(settings.read(keys::TrayKey), 2); // F3
    // The next record number (42) is the counter's business; the file holds the last one given.
    EXPECT_EQ(settings.read(keys::RecordIncIndex), 41);
    // Only the low byte of the opacity is kept: 300 is 0x12C, whose low byte 0x2C is 44.
    EXPECT_EQ(settings.read(keys::StickerTransparent), 44);
    // The hex colour's low byte becomes rgbColor's first argument and its high byte the third, so
    // 0xFF4848 gives 0x48, 0x48, 0xFF.
    EXPECT_EQ(settings.read(keys::StickerColor), rgbColor(0x48, 0x48, 0xFF));
    // The stored value is negative and comes back unchanged, equal to clWindowText.
    EXPECT_EQ(settings.read(keys::ControlFontColor), clWindowText);
}

TEST_F(SettingsTest, OnlyTheLowByteOfTheOpacityCounts) {
    // 256 is 0x100, whose low byte is 0. -1 has all bits set, so its low byte is 255. 255 fits in
    // a byte and stays as it is.
    for (const auto& [stored, expected] : {std::pair{"300", 44}, {"255", 255}, {"256", 0}, {"-1", 255}}) {
        store(QByteArray("[Stickers]\r\nTransparent=") + stored + "\r\n");
        EXPECT_EQ(settings.read(keys::StickerTransparent), expected) << stored;
    }
}

TEST_F(SettingsTest, StoreFolderEndsInOneSlash) {
    const QString program = ProgramFolder();
    const struct {
        QByteArray stored;
        QString expected;
    } cases[] = {
        {"/data/store", QStringLiteral("/data/store/")},     {"/data/store/", QStringLiteral("/data/store/")},
        {"/data/store//", QStringLiteral("/data/store/")},   {"  ", program + QStringLiteral("Connect/")},
        {"Attached", program + QStringLiteral("Attached/")},
    };
    for (const auto& c : cases) {
        store("[Paths]\r\nConnectFolder=" + c.stored + "\r\n");
        const QString storeFolder = settings.read(keys::ConnectFolder);
        EXPECT_EQ(storeFolder, c.expected) << c.stored.constData();
        // An attached file goes into the folder, not beside it under a prefixed name.
        EXPECT_EQ(joinPath(storeFolder, QStringLiteral("a.txt")), c.expected + QStringLiteral("a.txt"));
    }
}

TEST_F(SettingsTest, WritesAsTheFileSpellsTheSection) {
    // The write keeps the file's [Sizes] section and adds ListNameWidth at its end. Keys whose
    // sections are absent get new sections, appended in the order of the writes and spelled as the
    // key table spells them.
    store("[Sizes]\r\nDirHeight=233\r\n");
    ASSERT_TRUE(settings.write(keys::ListNameWidth, 150));
    ASSERT_TRUE(settings.write(keys::StickerColor, clWhite));
    ASSERT_TRUE(settings.write(keys::AutoTray, true));
    ASSERT_TRUE(settings.write(keys::ControlFontName, QStringLiteral("Arial")));
    ASSERT_TRUE(settings.write(keys::CanLoad, QByteArray("a.epl\r\n")));
    // Colours are written in decimal, booleans as 1, strings as they are, and byte arrays as
    // uppercase hex per byte: "a.epl\r\n" becomes 61 2E 65 70 6C 0D 0A. Every line ends in CRLF.
    EXPECT_EQ(folder.read(QStringLiteral("options/options.ini")),
              "[Sizes]\r\nDirHeight=233\r\nListNameWidth=150\r\n"
              "[Stickers]\r\nColor=16777215\r\n"
              "[Misc]\r\nAutoTray=1\r\n"
              "[Fonts]\r\nControlFontName=Arial\r\n"
              "[Plugins]\r\nCanLoad=612E65706C0D0A\r\n");
}

TEST_F(SettingsTest, WriteFailureGivesTheTextToReport) {
    // Removing the options folder makes the write fail. The error text comes back only through the
    // optional pointer and names the full file path.
    QDir(folder.options()).removeRecursively();
    QString error;
    EXPECT_FALSE(settings.write(keys::RecordIncIndex, 42, &error));
    EXPECT_EQ(error,
              QStringLiteral("Unable to write to ") + folder.options() + QStringLiteral("options.ini"));
}

TEST_F(SettingsTest, NoKeyIsListedTwice) {
    QSet<QString> seen;
    for (const SettingInfo& info : allSettings()) {
        // Section and name are lowercased because sections match regardless of case, so two
        // spellings of one key would meet in the same place in the file.
        const QString id = (info.section + QLatin1Char('/') + info.name).toLower();
        EXPECT_FALSE(seen.contains(id)) << id.toStdString();
        seen.insert(id);
    }
}

} // namespace
