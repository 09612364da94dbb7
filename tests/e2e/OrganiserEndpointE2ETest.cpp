// The real Velmora's endpoint under pressure: callers that hold their connections beyond the
// files the organiser may open, and a runtime folder whose shared name another user took.
#include "E2EFixture.h"

#include "organiser/main/TQK_Main_Form.h"
#include "platform/LocalSocketIpc.h"

#include <QElapsedTimer>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>

namespace {

using e2e::waitUntil;
using organiser::WM_CLOSE;
using organiser::WM_TESTSELECTEDRECORD;
using platform::IpcMessage;

// Fixture whose send always addresses the organiser's window, and which can open raw connections
// to its socket to use up the organiser's file descriptors.
class OrganiserEndpointE2E : public e2e::ProgramFolderTest {
protected:
    // Shorthand for the base send aimed at organiser(); the tests check the result for a value to
    // tell whether an answer came back.
    static std::optional<qint64> send(const IpcMessage& message) {
        return ProgramFolderTest::send(organiser(), message);
    }

    // A connection to the organiser's endpoint that says nothing; -1 when none could be made.
    static int holdConnection(const QByteArray& path) {
        // The zero-initialised address leaves the bytes after the copied path zero, so they end
        // the path.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The path is copied without its terminator; the zeroed bytes after it supply one.
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // A five-second send timeout, so a connect to a listener whose queue is full gives up
        // instead of blocking the loop for good.
        timeval wait{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
        // On failure the descriptor is closed, so the retries do not pile up this process's own
        // files.
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
            return fd;
        ::close(fd);
        return -1;
    }
};

TEST_F(OrganiserEndpointE2E, CallersHoldingMoreConnectionsThanItHasFilesDoNotSilenceIt) {
    ASSERT_TRUE(options().write(records::keys::BinShow, false));
    writeTree({QStringLiteral("Книга"), QStringLiteral("\tДрузья")});
    writeGroup(QStringLiteral("Друзья"),
               {record(records::rkPerson, QStringLiteral("Петров"), QStringLiteral("7"))});
    QProcess& velmora = startVelmora();
    ASSERT_TRUE(waitUntil([] { return ipc().windowExists(organiser()); }));
    // The organiser is held to 1024 open files, so the 1100 connections held below outnumber what
    // it can keep.
    const rlimit files{1024, 1024};
    ASSERT_EQ(::prlimit(pid_t(velmora.processId()), RLIMIT_NOFILE, &files, nullptr), 0);

    // This process holds them all.
    rlimit own{};
    ::getrlimit(RLIMIT_NOFILE, &own);
    // The soft limit is raised to the hard one; 1200 leaves room for the 1100 sockets plus this
    // process's own files.
    own.rlim_cur = own.rlim_max;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &own), 0);
    ASSERT_GE(own.rlim_cur, rlim_t(1200));
    const QByteArray path = QFile::encodeName(platform::LocalSocketIpc::socketPath(organiser()));
    std::vector<int> held;
    // Failed connects are retried until 1100 are held or 60 seconds pass.
    QDeadlineTimer deadline(60000);
    while (held.size() < 1100 && !deadline.hasExpired())
        if (const int fd = holdConnection(path); fd >= 0)
            held.push_back(fd);
    EXPECT_EQ(held.size(), 1100u);

    // With more callers than it has files, the organiser must still answer a show request and
    // select record 7 of Друзья.
    const std::optional<qint64> shown =
        send({platform::WM_SHOWRECORD, 0, 0, {QStringLiteral("Друзья"), QStringLiteral("7")}});
    EXPECT_TRUE(shown);
    EXPECT_TRUE(waitUntil([] { return send({WM_TESTSELECTEDRECORD, 0, 0, {}}) == 7; }, 10000));
    // The held connections are closed before WM_CLOSE, so the close request reaches an organiser
    // no longer crowded.
    for (const int fd : held)
        ::close(fd);

    ASSERT_TRUE(send({WM_CLOSE, 0, 0, {}}));
    ASSERT_TRUE(velmora.waitForFinished(15000));
    EXPECT_EQ(velmora.exitCode(), 0);
}

TEST_F(OrganiserEndpointE2E, OneInstanceAlsoWhenAnotherUserTookTheRuntimeFolderName) {
    QTemporaryDir shared;
    ASSERT_TRUE(shared.isValid());
    // The taken name is built from the effective user id: for id 1000 it is "velmora-1000-run"
    // inside the shared folder.
    const QString squatted = shared.filePath(QStringLiteral("velmora-%1-run")).arg(::geteuid());
    ASSERT_TRUE(QDir().mkpath(squatted));
    // Another user's folder, or, where this user cannot give folders away, one anybody may change.
    if (::chown(QFile::encodeName(squatted).constData(), 65534, 65534) != 0)
        ::chmod(QFile::encodeName(squatted).constData(), 0777);
    // isNull later tells a variable that was unset from one set to an empty value, so each is put
    // back as it was.
    const QByteArray saved[] = {qgetenv("XDG_RUNTIME_DIR"), qgetenv("TMPDIR"), qgetenv("XDG_CACHE_HOME")};
    // With no runtime folder, TMPDIR points at the shared folder where the taken name already
    // stands.
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(shared.path()));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(shared.filePath(QStringLiteral("cache"))));

    QProcess& first = startVelmora();
    EXPECT_TRUE(waitUntil([] { return ipc().windowExists(organiser()); }));
    QElapsedTimer elapsed;
    elapsed.start();
    // The second start must end with code 1 in under 4 seconds while the first keeps running.
    QProcess& second = startVelmora();
    EXPECT_TRUE(second.waitForFinished(15000));
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_LT(elapsed.elapsed(), 4000);
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_TRUE(send({WM_CLOSE, 0, 0, {}}));
    EXPECT_TRUE(first.waitForFinished(15000));

    // Unset variables are unset again; the others get their saved values back.
    const char* names[] = {"XDG_RUNTIME_DIR", "TMPDIR", "XDG_CACHE_HOME"};
    for (int n = 0; n < 3; ++n)
        if (saved[n].isNull())
            qunsetenv(names[n]);
        else
            qputenv(names[n], saved[n]);
}

} // namespace
