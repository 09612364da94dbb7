// The real Velmora runs an enabled start-up plug-in from its plug-in folder while it starts.
#include "E2EFixture.h"

#include "organiser/main/TQK_Main_Form.h"

namespace {

using e2e::waitUntil;

// Fixture that drops the plug-in log variable after each test, so later programs started in this
// process do not write to it.
class PluginsE2E : public e2e::ProgramFolderTest {
protected:
    void TearDown() override {
        ProgramFolderTest::TearDown();
        qunsetenv("VELMORA_PLUGIN_LOG");
    }
};

TEST_F(PluginsE2E, AnEnabledStartUpPluginRunsOnceAtStart) {
    // The fixture plug-in goes into the plugins folder as start.epl, the name CanLoad lists with a
    // CRLF ending.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_PLUGIN_FIXTURE_DIR "/fx_start.epl"),
                            file(QStringLiteral("plugins/start.epl"))));
    ASSERT_TRUE(options().write(records::keys::CanLoad, QByteArray("start.epl\r\n")));
    const QString log = tempFolder() + QStringLiteral("/plugins.log");
    qputenv("VELMORA_PLUGIN_LOG", log.toLocal8Bit());
    // Reads the whole log on each call and gives an empty string while the file is missing, so
    // waitUntil can poll it.
    const auto logged = [&] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };

    QProcess& velmora = startVelmora();
    ASSERT_TRUE(waitUntil([] { return ipc().windowExists(organiser()); }));
    EXPECT_TRUE(waitUntil([&] { return logged().contains(QStringLiteral("execute Start null")); }));
    ASSERT_TRUE(send(organiser(), {organiser::WM_CLOSE, 0, 0, {}}));
    ASSERT_TRUE(velmora.waitForFinished(15000));
    EXPECT_EQ(velmora.exitCode(), 0);
    // After the close the log must hold exactly these two lines: the start-up plug-in ran once and
    // nothing else was logged.
    EXPECT_EQ(logged(), QStringLiteral("info Start\nexecute Start null\n"));
}

} // namespace
