// The real Velmora started from a temporary program folder: a second start hands over to the
// first, and a request to show a record from another process opens the group and selects it.
#include "E2EFixture.h"

#include "organiser/main/TQK_Main_Form.h"

#include <QElapsedTimer>

namespace {

using e2e::waitUntil;
using organiser::WM_CLOSE;
using organiser::WM_TESTSELECTEDRECORD;
using platform::IpcMessage;

class VelmoraE2E : public e2e::ProgramFolderTest {
protected:
    static std::optional<qint64> send(const IpcMessage& message) {
        return ProgramFolderTest::send(organiser(), message);
    }
};

TEST_F(VelmoraE2E, ASecondStartHandsOverToTheFirstAndEndsWithOne) {
    QProcess& first = startVelmora();
    ASSERT_TRUE(waitUntil([] { return ipc().windowExists(organiser()); }));
    const QString sound = tempFolder() + QStringLiteral("/velmora-%1/openwin.wav").arg(::geteuid());
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(sound); }));

    QElapsedTimer elapsed;
    elapsed.start();
    QProcess& second = startVelmora();
    ASSERT_TRUE(second.waitForFinished(15000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 1);
    // Answered at once: a start that found nobody to hand over to would have waited its time out.
    EXPECT_LT(elapsed.elapsed(), 4000);
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_TRUE(ipc().windowExists(organiser()));

    ASSERT_TRUE(send({WM_CLOSE, 0, 0, {}}));
    ASSERT_TRUE(first.waitForFinished(15000));
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(sound));
}

TEST_F(VelmoraE2E, AShowRecordRequestOpensTheGroupAndSelectsTheRecord) {
    ASSERT_TRUE(options().write(records::keys::BinShow, false));
    writeTree({QStringLiteral("Книга"), QStringLiteral("\tДрузья"), QStringLiteral("\tРабота")});
    QList<records::TPeopleRecord> recs;
    for (const auto& [name, number] :
         {std::pair{"Иванов", "5"}, std::pair{"Петров", "7"}, std::pair{"Сидоров", "9"}})
        recs << record(records::rkPerson, QString::fromUtf8(name), QString::fromUtf8(number));
    writeGroup(QStringLiteral("Друзья"), recs);

    QProcess& velmora = startVelmora();
    ASSERT_TRUE(waitUntil([] { return ipc().windowExists(organiser()); }));
    EXPECT_EQ(send({WM_TESTSELECTEDRECORD, 0, 0, {}}), -1);
    ASSERT_TRUE(send({platform::WM_SHOWRECORD, 0, 0, {QStringLiteral("Друзья"), QStringLiteral("7")}}));
    EXPECT_TRUE(waitUntil([] { return send({WM_TESTSELECTEDRECORD, 0, 0, {}}) == 7; }));

    ASSERT_TRUE(send({WM_CLOSE, 0, 0, {}}));
    ASSERT_TRUE(velmora.waitForFinished(15000));
    EXPECT_EQ(velmora.exitCode(), 0);
    EXPECT_EQ(options().read(records::keys::ActiveGroup), QStringLiteral("Друзья"));
}

} // namespace
