// The real Velmora ends when it is told to, whatever it would otherwise wait for: a read of the
// remembered group that never comes in, or a box at the session's end that nobody would answer.
#include "E2EFixture.h"

#include "organiser/main/StartGroupRead.h"
#include "organiser/main/TQK_Main_Form.h"
#include "tests/common/WriterlessFifo.h"

#include <QDir>

#include <fcntl.h>
#include <unistd.h>

namespace {

using e2e::waitUntil;
using platform::IpcMessage;

class EndWithoutWaitingE2E : public e2e::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        writeTree({QStringLiteral("Книга"), QStringLiteral("\tДрузья")});
        writeGroup(QStringLiteral("Друзья"),
                   {record(records::rkPerson, QStringLiteral("Иванов"), QStringLiteral("5")),
                    record(records::rkPerson, QStringLiteral("Петров"), QStringLiteral("7"))});
    }

    void TearDown() override {
        releaseStartRead();
        ProgramFolderTest::TearDown();
    }

    // From now on Velmora's read of the remembered group waits at its test hook, a FIFO.
    void holdStartReads() {
        startReadFifo_ = file(QStringLiteral("start-read.fifo"));
        ASSERT_TRUE(testing_support::makeFifo(startReadFifo_));
        setEnvironment(organiser::TestHoldStartReadVariable, QFile::encodeName(startReadFifo_));
    }
    // The FIFO's writing end opens only while the read waits at it; held open, it keeps the read
    // waiting for a byte.
    bool startReadHeld() {
        if (startReadWriter_ < 0)
            startReadWriter_ =
                ::open(QFile::encodeName(startReadFifo_).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        return startReadWriter_ >= 0;
    }
    void releaseStartRead() {
        if (startReadWriter_ >= 0)
            ::close(startReadWriter_);
        startReadWriter_ = -1;
    }

    static std::optional<qint64> send(const IpcMessage& message) {
        return ProgramFolderTest::send(organiser(), message);
    }

private:
    QString startReadFifo_;
    int startReadWriter_ = -1;
};

TEST_F(EndWithoutWaitingE2E, ACloseOrATerminationSignalWhileTheStartsReadIsHeldEndsTheProcess) {
    holdStartReads();
    const std::pair<const char*, std::function<void(QProcess&)>> ends[] = {
        {"close",
         [](QProcess&) {
             ASSERT_TRUE(send({organiser::WM_CLOSE, 0, 0, {}}));
         }},
        {"SIGTERM", [](QProcess& velmora) { velmora.terminate(); }},
    };
    for (const auto& [name, end] : ends) {
        SCOPED_TRACE(name);
        QFile::remove(file(QStringLiteral("options/options.ini")));
        ASSERT_TRUE(options().write(records::keys::BinShow, false));
        ASSERT_TRUE(options().write(records::keys::SaveGroup, true));
        ASSERT_TRUE(options().write(records::keys::ActiveGroup, QStringLiteral("Друзья")));
        QProcess& velmora = startVelmora();
        ASSERT_TRUE(waitUntil([] { return ipc().windowExists(organiser()); }));
        ASSERT_TRUE(waitUntil([&] { return startReadHeld(); }));

        end(velmora);
        ASSERT_TRUE(velmora.waitForFinished(15000));
        EXPECT_EQ(velmora.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(velmora.exitCode(), 0);
        EXPECT_EQ(options().read(records::keys::ActiveGroup), QStringLiteral("Друзья"));
        EXPECT_GT(options().read(records::keys::WindowWidth, -1), 0);
        releaseStartRead();
    }
}

TEST_F(EndWithoutWaitingE2E, ATerminationSignalWhoseCloseCannotWriteEndsTheProcessAndLogsIt) {
    ASSERT_TRUE(options().write(records::keys::BinShow, false));
    QProcess& velmora = startVelmora();
    ASSERT_TRUE(waitUntil([] { return ipc().windowExists(organiser()); }));
    // Answered once the deferred start has run, with a group open.
    ASSERT_TRUE(send({platform::WM_SHOWRECORD, 0, 0, {QStringLiteral("Друзья"), QStringLiteral("7")}}));
    ASSERT_TRUE(waitUntil([] { return send({organiser::WM_TESTSELECTEDRECORD, 0, 0, {}}) == 7; }));
    // A folder in the file's place cannot be replaced, whoever runs the tests.
    ASSERT_TRUE(QFile::remove(file(QStringLiteral("options/options.ini"))));
    ASSERT_TRUE(QDir(file(QStringLiteral("options"))).mkdir(QStringLiteral("options.ini")));

    velmora.terminate();
    ASSERT_TRUE(velmora.waitForFinished(15000));
    EXPECT_EQ(velmora.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(velmora.exitCode(), 0);
    QFile log(file(QStringLiteral("Error.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(records::fromCp1251(log.readAll()).contains(file(QStringLiteral("options/options.ini"))));
}

} // namespace
