// The real programs remove what saves cut short by a kill left behind, and nothing else.
#include "E2EFixture.h"

#include "organiser/main/TQK_Main_Form.h"

namespace {

using e2e::waitUntil;

// No setup beyond the program folder: each test lays out its own files.
class StaleCopiesE2E : public e2e::ProgramFolderTest {};

TEST_F(StaleCopiesE2E, VelmoraRemovesItsStaleCopiesAtStartAndKeepsLookAlikes) {
    // Names that must go: "~velmora-", six characters and ".tmp", both in the program folder and
    // in options.
    const QStringList stale = {QStringLiteral("~velmora-Ab12Cd.tmp"),
                               QStringLiteral("options/~velmora-Ef34Gh.tmp")};
    // Look-alikes that must stay: a group file with a suffix after ".pdb", and a stale-looking
    // name ending ".pdb" instead of ".tmp".
    const QStringList kept = {QStringLiteral("Друзья.pdb.Ab12Cd"), QStringLiteral("~velmora-Ab12Cd.tmp.pdb")};
    for (const QString& name : stale + kept) {
        QFile copy(file(name));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write("a copy of the user's data");
    }
    QProcess& velmora = startVelmora();
    // The checks wait until the main window exists, by which time the start-up removal is expected
    // to have run.
    ASSERT_TRUE(waitUntil([] { return ipc().windowExists(organiser()); }));
    for (const QString& name : stale)
        EXPECT_FALSE(QFile::exists(file(name))) << name.toStdString();
    for (const QString& name : kept)
        EXPECT_TRUE(QFile::exists(file(name))) << name.toStdString();
    ASSERT_TRUE(send(organiser(), {organiser::WM_CLOSE, 0, 0, {}}));
    EXPECT_TRUE(velmora.waitForFinished(15000));
}

} // namespace
