// The real Festivue at a session's end: a termination signal ends it as a close does, with its
// settings written, and a write it cannot make goes to "Error.log" with no box to wait on.
#include "E2EFixture.h"

#include "viewer/TForm20.h"

#include <QDir>

namespace {

using e2e::waitUntil;

class FestivueSessionEndE2E : public e2e::ProgramFolderTest {
protected:
    // Festivue started hidden beside a group, once its first scan is done and it has shown its
    // window.
    QProcess& startShown() {
        writeTree({QStringLiteral("Книга"), QStringLiteral("\tДрузья")});
        writeGroup(QStringLiteral("Друзья"), {record(records::rkPerson, QStringLiteral("Иванов"),
                                                     QStringLiteral("5"), QDate(1990, 1, 1))});
        QProcess& festivue = startFestivue({QStringLiteral("#NOSHOW")});
        const platform::WindowAddress window = platform::WindowAddress::byClass(viewer::FestivueWindowClass);
        EXPECT_TRUE(waitUntil([&] { return send(window, {viewer::WM_TESTWINDOWSHOWN, 0, 0, {}}) == 1; }));
        return festivue;
    }

    static void expectEndedByItself(QProcess& festivue) {
        ASSERT_TRUE(festivue.waitForFinished(15000)) << "Festivue did not end";
        EXPECT_EQ(festivue.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(festivue.exitCode(), 0);
    }
};

TEST_F(FestivueSessionEndE2E, ATerminationSignalWritesTheSettingsAsACloseDoes) {
    ASSERT_TRUE(options().write(records::keys::Navigation, false));
    QProcess& festivue = startShown();

    festivue.terminate();
    expectEndedByItself(festivue);
    EXPECT_EQ(options().read(records::keys::JubilaneColWidth[1], -1), 200);
    EXPECT_FALSE(options().read(records::keys::Navigation));
}

TEST_F(FestivueSessionEndE2E, ATerminationSignalWhoseSettingsCannotBeWrittenLogsItAndEnds) {
    QProcess& festivue = startShown();
    // A folder in the file's place cannot be replaced, whoever runs the tests.
    QFile::remove(file(QStringLiteral("options/options.ini")));
    ASSERT_TRUE(QDir(file(QStringLiteral("options"))).mkdir(QStringLiteral("options.ini")));

    festivue.terminate();
    expectEndedByItself(festivue);
    QFile log(file(QStringLiteral("Error.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(records::fromCp1251(log.readAll()).contains(file(QStringLiteral("options/options.ini"))));
}

} // namespace
