// Libraries loaded by full path, called and always freed, also when the call throws a type of
// the library's own.
#include "platform/SharedLibrary.h"
#include "platform/PluginInterface.h"
#include "tests/common/ProcessMaps.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::SharedLibrary;
using testing_support::isMapped;

namespace {

// A private copy, so that no other test has the same file mapped. Empty, after a failure is
// reported, when the copy cannot be made.
QString copyOfFixture(const QTemporaryDir& dir, const char* name) {
    // The directory macro and the "/%1.epl" literal join into one pattern at compile time, and %1
    // becomes the fixture's name, as in "fx_help.epl".
    const QString source = QStringLiteral(VELMORA_PLUGIN_FIXTURE_DIR "/%1.epl").arg(QLatin1String(name));
    const QString target = dir.filePath(QString::fromLatin1(name) + QStringLiteral(".epl"));
    // QFile::copy does not overwrite an existing target, so each temporary directory holds one
    // fresh copy per fixture name.
    if (!dir.isValid() || !QFile::copy(source, target)) {
        ADD_FAILURE() << "cannot copy the fixture " << source.toStdString() << " into "
                      << dir.path().toStdString();
        return {};
    }
    return target;
}

// Four kinds of refusal: two relative paths, an empty path and an absolute path that names no
// file. Each must return null and also fill in a reason.
TEST(SharedLibrary, RelativeAndMissingPathsAreRefusedWithAReason) {
    for (const QString& path : {QStringLiteral("fx_menu_a.epl"), QStringLiteral("plugins/x.epl"), QString(),
                                QStringLiteral("/nonexistent/x.epl")}) {
        QString error;
        EXPECT_EQ(SharedLibrary::load(path, &error), nullptr) << path.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(SharedLibrary, ExportsAreFoundByNameAndTheLibraryGoesWhenFreed) {
    QTemporaryDir dir;
    const QString path = copyOfFixture(dir, "fx_help");
    auto library = SharedLibrary::load(path);
    ASSERT_NE(library, nullptr);
    // While the handle lives, the copy must show among the files the process has mapped. Once
    // reset() drops it, the copy must be gone again.
    EXPECT_TRUE(isMapped(path));
    EXPECT_NE(library->symbol(VELMORA_PLUGIN_INFO_EXPORT), nullptr);
    EXPECT_NE(library->symbol(VELMORA_PLUGIN_CONFIG_EXPORT), nullptr);
    // Looking up an unknown export gives null rather than failing the load.
    EXPECT_EQ(library->symbol("NoSuchExport"), nullptr);
    library.reset();
    EXPECT_FALSE(isMapped(path));
}

TEST(SharedLibrary, AnExceptionOfTheLibrarysOwnTypeComesOutAsOursAfterTheFree) {
    QTemporaryDir dir;
    const QString path = copyOfFixture(dir, "fx_throws");
    // Three rounds load, throw and free the same path, so a free that left the library behind
    // would show up on the next load.
    for (int round = 0; round < 3; ++round) {
        auto library = SharedLibrary::load(path);
        ASSERT_NE(library, nullptr);
        bool reached = false;
        try {
            // CallThenFree takes the library over. The test expects the library's own exception to
            // come out as platform::LibraryCallError, and the library to be freed either way.
            platform::CallThenFree(std::move(library), [&](SharedLibrary& loaded) {
                reached = true;
                // The execute export is called with a null argument, and this fixture throws from
                // it.
                loaded.function<TPluginExecuteProc>(VELMORA_PLUGIN_EXECUTE_EXPORT)(nullptr);
            });
            // Reached only if CallThenFree returned normally.
            ADD_FAILURE() << "nothing was thrown";
        } catch (const platform::LibraryCallError& e) {
            // Reading the copy after the free is what must not crash.
            EXPECT_STREQ(e.what(), "fixture failure");
        }
        EXPECT_TRUE(reached);
        // The free must happen on the throwing path as well.
        EXPECT_FALSE(isMapped(path));
    }
}

TEST(SharedLibrary, ACallThatReturnsFreesTheLibraryToo) {
    QTemporaryDir dir;
    const QString path = copyOfFixture(dir, "fx_menu_b");
    auto library = SharedLibrary::load(path);
    ASSERT_NE(library, nullptr);
    TPluginInfo info{};
    platform::CallThenFree(std::move(library), [&](SharedLibrary& loaded) {
        loaded.function<TPluginInfoProc>(VELMORA_PLUGIN_INFO_EXPORT)(&info);
        // This check runs inside the call, before CallThenFree frees the library.
        EXPECT_STREQ(info.PluginTitle, "Menu B");
    });
    EXPECT_FALSE(isMapped(path));
}

} // namespace
