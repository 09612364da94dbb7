// The built Lumettra.epl as the host sees it: its description, its version, its picture, and
// being loaded, called and freed many times without leaving anything behind.
#include "tests/diary/DiaryFixture.h"

#include "organiser/plugins/TPlugins.h"
#include "platform/SharedLibrary.h"
#include "records/MiscFunctions.h"
#include "records/Peoples.h"
#include "tests/common/ProcessMaps.h"

#include <QDir>
#include <QImage>

using testing_support::DiaryTest;
using testing_support::isMapped;

namespace {

const QString Title = QStringLiteral("Личный дневник! Для анонимных записей!");

class LumettraPlugin : public DiaryTest {
protected:
    // The built library is copied into "plugins" so that pluginPath points at a file inside the
    // temp folder.
    void SetUp() override {
        DiaryTest::SetUp();
        QDir(folder_.path()).mkpath(QStringLiteral("plugins"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(LUMETTRA_PATH), pluginPath()));
    }
    QString pluginPath() const { return folder_.file(QStringLiteral("plugins/Lumettra.epl")); }
};

// The description is read from the file without running the diary. The numeric fields are compared
// as the raw values the plug-in exports.
TEST_F(LumettraPlugin, DescribesItselfAsAFileMenuCommandWithItsVersionAndPicture) {
    organiser::TPluginStr info;
    ASSERT_TRUE(organiser::ReadPluginInfo(pluginPath(), info));
    EXPECT_EQ(info.PluginTitle, Title);
    EXPECT_EQ(info.PluginFile, QStringLiteral("Lumettra.epl"));
    EXPECT_EQ(info.CallType, 4);
    EXPECT_EQ(info.ListKind, 1);
    EXPECT_EQ(info.Placement, 3);
    EXPECT_EQ(info.HasConfig, 0);
    EXPECT_TRUE(info.PluginAbout.isEmpty());
    EXPECT_EQ(records::FileVersionOf(pluginPath()), QStringLiteral("1.0.0.15"));

    auto library = platform::SharedLibrary::load(pluginPath());
    ASSERT_NE(library, nullptr);
    // There is no config export, which matches HasConfig being 0.
    EXPECT_EQ(library->symbol(VELMORA_PLUGIN_CONFIG_EXPORT), nullptr);
    const auto* bytes = static_cast<const char*>(library->symbol(VELMORA_PLUGIN_IMAGE_EXPORT));
    const auto* size = static_cast<const uint32_t*>(library->symbol(VELMORA_PLUGIN_IMAGE_SIZE_EXPORT));
    ASSERT_TRUE(bytes && size);
    // The bytes are copied into a QByteArray before library.reset(), because the symbol pointers
    // point into the library's memory.
    const QByteArray bmp(bytes, qsizetype(*size));
    library.reset();
    const QImage image = QImage::fromData(bmp, "BMP");
    EXPECT_EQ(image.size(), QSize(16, 16));
    EXPECT_EQ(image.format(), QImage::Format_Indexed8);
    EXPECT_EQ(image.colorCount(), 256);
    EXPECT_FALSE(organiser::ReadPluginImage(pluginPath()).isNull());
}

TEST_F(LumettraPlugin, TwoHundredCallsLeaveNoLibraryAndNoOpenFileBehind) {
    // The host is given the list of enabled plug-ins, and exactly one menu entry must result.
    organiser::TPlugins host({QStringLiteral("Lumettra.epl")});
    ASSERT_EQ(host.MenuList.size(), 1u);
    records::TPeoples peoples;
    const records::TPeopleRecord none = records::emptyRecord();
    // Warm up what Qt loads once per process (fonts, the style, the print support).
    dialogs_.nextText(QStringLiteral("k"));
    nextWindow([&](lumettra::TForm1& window) { exit(window); });
    host.RunMenuPlugin(peoples, none, 0, nullptr);
    const int openFiles = testing_support::openFileCount();
    int windows = 0;
    for (int cycle = 0; cycle < 200; ++cycle) {
        SCOPED_TRACE(cycle);
        // Cycles 0, 20, …, 180 open a window, which is ten windows in all. In every other cycle no
        // text is scripted, so the password box is cancelled.
        if (cycle % 20 == 0) {
            // Open the diary, write an entry, leave.
            dialogs_.nextText(QStringLiteral("k"));
            nextWindow([&](lumettra::TForm1& window) {
                ++windows;
                write(window, QStringLiteral("запись %1").arg(cycle));
                exit(window);
            });
        }
        // Otherwise the password box is cancelled.
        host.RunMenuPlugin(peoples, none, 0, nullptr);
        // After each call the library must be unmapped again, and reading its info must not leave
        // it mapped either. The open-file count may rise by at most two over the baseline.
        ASSERT_FALSE(isMapped(pluginPath()));
        organiser::TPluginStr info;
        ASSERT_TRUE(organiser::ReadPluginInfo(pluginPath(), info));
        ASSERT_EQ(info.PluginTitle, Title);
        ASSERT_FALSE(isMapped(pluginPath()));
        ASSERT_LE(testing_support::openFileCount(), openFiles + 2);
    }
    EXPECT_EQ(windows, 10);
    const std::optional<QByteArray> text = textUnder(QStringLiteral("k"));
    ASSERT_TRUE(text.has_value());
    // Each entry begins with "<br><br><b>", so ten matches mean one saved entry per window.
    EXPECT_EQ(text->count("<br><br><b>"), 10);
    EXPECT_TRUE(dialogs_.allAnswersUsed());
}

} // namespace
