// Messages between processes: frames, the runtime folder, requests within one process and from
// a child process, stale and oversized traffic, and the single-instance lock.
#include "platform/Ipc.h"
#include "platform/IpcFrame.h"
#include "platform/LocalSocketIpc.h"
#include "platform/RuntimeFolder.h"
#include "tests/common/FakeIpc.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <future>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::InstanceClaim;
using platform::IpcMessage;
using platform::WindowAddress;

namespace {

constexpr char ChildRoleVariable[] = "VELMORA_IPC_CHILD_ROLE";

platform::Ipc& ipc() {
    return platform::Ipc::current();
}

WindowAddress mainByClass() {
    return WindowAddress::byClass(platform::MainWindowClass);
}
WindowAddress mainByCaption() {
    return WindowAddress::byCaption(platform::MainWindowCaption);
}

// Polls the condition every 5 ms through QTest::qWait, which also runs the event loop, so
// endpoints served on this thread keep answering while a test waits. It returns false once
// timeoutMs passes with the condition still false. The default is 5000 ms.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(5);
    }
    return true;
}

// Runs a blocking call on another thread while this thread serves the endpoints.
template <typename F> auto whileServing(F call) {
    // std::launch::async forces a new thread. A deferred launch would run the call inside get() on
    // this thread, and no one would be left to serve the endpoints.
    auto result = std::async(std::launch::async, call);
    // The result of waitUntil is ignored. If 20 s pass, get() below still waits for the call, but
    // the event loop no longer runs.
    waitUntil([&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 20000);
    // get() also rethrows any exception the call threw.
    return result.get();
}

// A null QByteArray is what qgetenv returns when the variable was absent. In that case the
// variable is removed rather than set to an empty value.
void restoreVariable(const char* name, const QByteArray& value) {
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

// Every test gets a runtime folder of its own, shared with the child processes it starts.
class IpcTest : public ::testing::Test {
protected:
    // Because qputenv changes the process environment, runtimeFolder resolves under this temporary
    // directory. Child processes started by runChild inherit the same setting through
    // systemEnvironment.
    void SetUp() override {
        ASSERT_TRUE(runtimeParent_.isValid());
        savedRuntime_ = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeParent_.path()));
    }
    // Restores the runner's value so later tests start from it. Tests that change TMPDIR or
    // XDG_CACHE_HOME restore those themselves.
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", savedRuntime_); }

    // A handler that records what it got and answers 100 + the number of strings.
    platform::IpcHandler recorder() {
        // The handler captures this, so it must not outlive the fixture. Worked examples: a
        // message with two strings is answered 102, and one with no strings is answered 100.
        return [this](const IpcMessage& message) {
            received_.append(message);
            return qint64(100 + message.strings.size());
        };
    }

    // Runs this test program as a child in the given role; returns its "child:" output lines.
    QStringList runChild(const QString& role, int* exitCode = nullptr) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The role travels in an environment variable, where IpcChildRole.Run reads it.
        environment.insert(QString::fromLatin1(ChildRoleVariable), role);
        child.setProcessEnvironment(environment);
        // Restarts this same test binary with a filter, so the child runs only IpcChildRole.Run.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=IpcChildRole.Run")});
        EXPECT_TRUE(child.waitForStarted());
        // Waits by pumping events rather than calling waitForFinished. The child may be talking to
        // endpoints served on this thread, and a blocking wait would stall them.
        EXPECT_TRUE(waitUntil([&] { return child.state() == QProcess::NotRunning; }, 30000));
        if (exitCode)
            *exitCode = child.exitCode();
        QStringList lines;
        // Keeps only lines with the "child:" prefix, so gtest's own output is ignored. mid(6)
        // strips the six-character prefix, so "child:reply 102" becomes "reply 102".
        for (const QString& line : QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("child:")))
                lines << line.mid(6);
        return lines;
    }

    // QTemporaryDir removes the directory and its contents when the fixture is destroyed.
    QTemporaryDir runtimeParent_;
    QByteArray savedRuntime_;
    // Filled by recorder() handlers in the order the messages arrive.
    QList<IpcMessage> received_;
};

TEST(IpcFrame, MessagesTravelWholeAndMalformedPayloadsAreRefused) {
    // The second and third fields test a negative value and a 64-bit value above 32 bits. The
    // strings mix non-Latin text, a null QString and one built from a char literal.
    const IpcMessage message{
        platform::WM_SHOWRECORD, -1, 1LL << 40, {QStringLiteral("Друзья"), QString(), "12"}};
    const QByteArray frame = platform::ipcframe::encodeRequest(message);
    // A frame is a four-byte length prefix followed by the payload, so the announced length must
    // equal the size minus four.
    ASSERT_EQ(platform::ipcframe::payloadLength(frame), quint32(frame.size() - 4));
    EXPECT_EQ(platform::ipcframe::decodeRequest(frame.mid(4)), message);
    // Replies must carry negative values intact.
    EXPECT_EQ(platform::ipcframe::decodeReply(platform::ipcframe::encodeReply(-7).mid(4)), -7);

    const QByteArray payload = frame.mid(4);
    QByteArray badMagic = payload;
    badMagic[0] = 'X';
    QByteArray hugeCount = payload;
    // Offset 24 (4+4+8+8) lies past four leading fields. Setting those four bytes to all ones must
    // make decoding refuse rather than trust the value.
    hugeCount.replace(4 + 4 + 8 + 8, 4, QByteArray("\xff\xff\xff\xff", 4));
    // The refused cases are: one byte short, one trailing extra byte, a wrong first byte, the huge
    // value, an empty payload, and a reply payload, which must not parse as a request.
    for (const QByteArray& bad : {payload.left(payload.size() - 1), payload + "x", badMagic, hugeCount,
                                  QByteArray(), platform::ipcframe::encodeReply(1).mid(4)})
        EXPECT_FALSE(platform::ipcframe::decodeRequest(bad)) << bad.toHex().toStdString();

    EXPECT_FALSE(platform::ipcframe::payloadLength(QByteArray("\x01\x00\x01\x00", 4))); // 64 KiB + 1
    // 70000 characters encode to more than the 65537 bytes the length check refuses. encodeRequest
    // signals that refusal with an empty array.
    EXPECT_TRUE(platform::ipcframe::encodeRequest({1, 0, 0, {QString(70000, QLatin1Char('a'))}}).isEmpty());
}

TEST_F(IpcTest, RuntimeFolderIsPrivateAndRefusesLinksAndFoldersOthersCanWrite) {
    const QString expected = runtimeParent_.path() + QStringLiteral("/velmora/");
    ASSERT_EQ(platform::runtimeFolder(), expected);
    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(expected).constData(), &info), 0);
    // Masks the permission bits. Only the owner may read, write or enter the folder.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // The folder is removed and replaced by a symbolic link at the same name. chopped(1) drops the
    // trailing slash so the link name is a plain path.
    QDir(expected).removeRecursively();
    QDir(runtimeParent_.path()).mkdir(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QFile::link(runtimeParent_.filePath(QStringLiteral("elsewhere")), expected.chopped(1)));
    EXPECT_NE(platform::runtimeFolder(), expected);

    QFile::remove(expected.chopped(1));
    // A real directory with mode 0777 at that name must be refused as well.
    QDir(runtimeParent_.path()).mkdir(QStringLiteral("velmora"));
    ::chmod(QFile::encodeName(expected).constData(), 0777);
    EXPECT_NE(platform::runtimeFolder(), expected);

    // With neither variable set, the fallback is a folder under /tmp named with the effective uid.
    // XDG_RUNTIME_DIR itself is restored by TearDown.
    qunsetenv("XDG_RUNTIME_DIR");
    const QByteArray savedTemp = qgetenv("TMPDIR");
    qunsetenv("TMPDIR");
    EXPECT_EQ(platform::runtimeFolder(), QStringLiteral("/tmp/velmora-%1-run/").arg(::geteuid()));
    restoreVariable("TMPDIR", savedTemp);
}

TEST_F(IpcTest, ARuntimeFolderNameTakenByAnotherUserGivesWayToOneInTheUsersCache) {
    qunsetenv("XDG_RUNTIME_DIR");
    const QByteArray savedTemp = qgetenv("TMPDIR");
    const QByteArray savedCache = qgetenv("XDG_CACHE_HOME");
    qputenv("TMPDIR", QFile::encodeName(runtimeParent_.path()));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(runtimeParent_.filePath(QStringLiteral("cache"))));
    // The uid-named folder under TMPDIR is created first, so runtimeFolder finds the name already
    // taken.
    const QString shared = runtimeParent_.filePath(QStringLiteral("velmora-%1-run")).arg(::geteuid());
    ASSERT_TRUE(QDir().mkpath(shared));
    // Another user's folder, or, where this user cannot give folders away, one anybody may change.
    // "nobody" unless that is who runs the test.
    const uid_t otherUser = ::geteuid() == 65534 ? 65533 : 65534;
    // Giving a folder to another uid needs privilege. When chown fails, the folder is made
    // writable by anyone instead, a state the previous test shows is also refused.
    if (::chown(QFile::encodeName(shared).constData(), otherUser, otherUser) != 0)
        ::chmod(QFile::encodeName(shared).constData(), 0777);

    const QString fallback =
        runtimeParent_.filePath(QStringLiteral("cache/velmora-%1-run/")).arg(::geteuid());
    EXPECT_EQ(platform::runtimeFolder(), fallback);
    // A second call must land on the same folder, not create another.
    EXPECT_EQ(platform::runtimeFolder(), fallback) << "every start finds the same one";
    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(fallback).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(info.st_uid, ::geteuid());

    restoreVariable("TMPDIR", savedTemp);
    restoreVariable("XDG_CACHE_HOME", savedCache);
}

TEST_F(IpcTest, WindowNamesNeverBecomePaths) {
    const QString folder = platform::runtimeFolder();
    // A caption containing ../ segments must still map to a file directly inside the runtime
    // folder.
    const QString dangerous =
        platform::LocalSocketIpc::socketPath(WindowAddress::byCaption(u"../../etc/x/y"));
    EXPECT_EQ(QFileInfo(dangerous).absolutePath() + QLatin1Char('/'), folder);
    // A 5000-character caption yields a path as long as the short one, so every name maps to a
    // fixed-length file name.
    EXPECT_EQ(platform::LocalSocketIpc::socketPath(WindowAddress::byCaption(QString(5000, QLatin1Char('w'))))
                  .size(),
              dangerous.size());
    // The same text used as a class and as a caption must give two different sockets.
    EXPECT_NE(platform::LocalSocketIpc::socketPath(WindowAddress::byClass(u"TQK_Main_Form")),
              platform::LocalSocketIpc::socketPath(WindowAddress::byCaption(u"TQK_Main_Form")));
    // Class names map without regard to case.
    EXPECT_EQ(platform::LocalSocketIpc::socketPath(WindowAddress::byClass(u"TQK_Main_Form")),
              platform::LocalSocketIpc::socketPath(WindowAddress::byClass(u"tqk_main_form")));
}

TEST_F(IpcTest, RequestAndReplyBetweenTwoEndpointsOfOneProcess) {
    // One handle opens both addresses, both served by the same recorder.
    auto endpoints = ipc().openEndpoints({mainByClass(), mainByCaption()}, recorder());
    ASSERT_TRUE(endpoints);
    EXPECT_TRUE(ipc().windowExists(mainByClass()));
    // These two lines fix how captions match against MainWindowCaption: the all-capitals spelling
    // with a trailing space is found, the mixed-case one without it is not.
    EXPECT_TRUE(ipc().windowExists(WindowAddress::byCaption(u"TOVREN VELMORA 1.0 ")));
    EXPECT_FALSE(ipc().windowExists(WindowAddress::byCaption(u"Tovren Velmora 1.0")));

    const IpcMessage showRecord{
        platform::WM_SHOWRECORD, 0, 0, {QStringLiteral("Друзья"), QStringLiteral("12")}};
    // sendMessage blocks until the reply arrives, so it runs on another thread while this one
    // serves. Two strings give 100 + 2 = 102.
    EXPECT_EQ(whileServing([&] { return ipc().sendMessage(mainByClass(), showRecord, 5000); }), 102);
    const IpcMessage activate{platform::WM_ACTIVATEINSTANCE, 0, 0, {}};
    EXPECT_EQ(whileServing([&] { return ipc().sendMessage(mainByCaption(), activate, 5000); }), 100);
    EXPECT_EQ(received_, (QList{showRecord, activate}));

    const QString socket = platform::LocalSocketIpc::socketPath(mainByClass());
    // Destroying the handle must delete the socket file. After that, a send yields an empty
    // optional.
    endpoints.reset();
    EXPECT_FALSE(QFileInfo::exists(socket));
    EXPECT_FALSE(ipc().windowExists(mainByClass()));
    EXPECT_FALSE(ipc().sendMessage(mainByClass(), activate, 1000));
}

TEST_F(IpcTest, AServerThatRanOutOfFilesListensAgain) {
    auto endpoints = ipc().openEndpoints({mainByClass()}, recorder());
    ASSERT_TRUE(endpoints);
    const QString socket = platform::LocalSocketIpc::socketPath(mainByClass());
    const QByteArray native = QFile::encodeName(socket);

    // The caller takes the last file this process may open, so accepting it fails.
    const int caller = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    ASSERT_GE(caller, 0);
    rlimit saved{};
    ::getrlimit(RLIMIT_NOFILE, &saved);
    rlimit tight = saved;
    // With caller as descriptor 9, for example, the limit becomes 10 and allows descriptors 0
    // through 9 only.
    tight.rlim_cur = rlim_t(caller + 1);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path is copied without a terminator and relies on the zeroed address to end it, so it
    // must be shorter than sun_path.
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    ::connect(caller, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // The test expects the server to react to the failed accept by removing its socket file within
    // 2 s.
    const bool closed = waitUntil([&] { return !QFileInfo::exists(socket); }, 2000);
    ::setrlimit(RLIMIT_NOFILE, &saved);
    ::close(caller);
    ASSERT_TRUE(closed) << "accepting did not fail";

    // The server must then create the socket again and answer as before.
    EXPECT_TRUE(waitUntil([&] { return QFileInfo::exists(socket); }, 5000));
    EXPECT_EQ(whileServing([&] { return ipc().sendMessage(mainByClass(), {1, 0, 0, {}}, 5000); }), 100);
}

TEST_F(IpcTest, AHandlerMayCloseItsOwnWindow) {
    std::unique_ptr<platform::IpcHandle> endpoints;
    // The handler destroys the handle that owns the endpoint now calling it. The test expects the
    // reply 1 to arrive anyway and the handle to be empty afterwards.
    endpoints = ipc().openEndpoints({mainByClass()}, [&](const IpcMessage&) {
        endpoints.reset();
        return qint64(1);
    });
    ASSERT_TRUE(endpoints);
    EXPECT_EQ(whileServing([&] { return ipc().sendMessage(mainByClass(), {1, 0, 0, {}}, 2000); }), 1);
    EXPECT_FALSE(endpoints);
    EXPECT_FALSE(ipc().windowExists(mainByClass()));
}

TEST_F(IpcTest, AnAddressALiveWindowHoldsIsRefused) {
    auto first = ipc().openEndpoints({mainByClass()}, recorder());
    ASSERT_TRUE(first);
    // The free caption address is listed before the taken class address, and the whole call must
    // fail.
    EXPECT_FALSE(ipc().openEndpoints({mainByCaption(), mainByClass()}, recorder()));
    EXPECT_FALSE(ipc().windowExists(mainByCaption())); // the refused endpoints were closed again
    // The first holder keeps serving after the refused attempt.
    EXPECT_EQ(whileServing([&] { return ipc().sendMessage(mainByClass(), {1, 0, 0, {}}, 5000); }), 100);
}

TEST_F(IpcTest, AStaleSocketIsCleanedAndItsAddressReused) {
    const QString path = platform::LocalSocketIpc::socketPath(mainByClass());
    const auto makeStale = [&] {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, QFile::encodeName(path).constData());
        // bind creates the socket file. Closing the descriptor without listening leaves a file no
        // one accepts on.
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd); // the file stays, with nobody listening
    };

    makeStale();
    // Asking for a window over a stale file must report false and, as checked next, remove the
    // file.
    EXPECT_FALSE(ipc().windowExists(mainByClass()));
    EXPECT_FALSE(QFileInfo::exists(path));

    // A fresh stale file must not stop openEndpoints from taking the address.
    makeStale();
    auto endpoints = ipc().openEndpoints({mainByClass()}, recorder());
    ASSERT_TRUE(endpoints);
    EXPECT_EQ(whileServing([&] { return ipc().sendMessage(mainByClass(), {1, 0, 0, {"a"}}, 5000); }), 101);
}

TEST_F(IpcTest, OversizedAndMalformedFramesAreDroppedUnanswered) {
    auto endpoints = ipc().openEndpoints({mainByClass()}, recorder());
    ASSERT_TRUE(endpoints);
    const QByteArray valid = platform::ipcframe::encodeRequest({1, 0, 0, {"a"}});
    QByteArray badMagic = valid;
    // Here the length prefix comes first, so the payload's leading byte sits at index 4 rather
    // than 0.
    badMagic[4] = 'X';
    // The first frame sends only 1000 of its announced bytes, so it must be rejected from the
    // header alone. The second announces a length far beyond the limit.
    const QByteArray frames[] = {
        QByteArray("\x01\x00\x01\x00", 4) + QByteArray(1000, 'a'), // announces 64 KiB + 1
        QByteArray("\xff\xff\xff\xff", 4),
        badMagic,
    };
    for (const QByteArray& frame : frames) {
        QLocalSocket socket;
        socket.connectToServer(platform::LocalSocketIpc::socketPath(mainByClass()));
        ASSERT_TRUE(socket.waitForConnected(1000));
        socket.write(frame);
        // Each connection must be closed by the server without a single reply byte.
        EXPECT_TRUE(waitUntil([&] { return socket.state() == QLocalSocket::UnconnectedState; }));
        EXPECT_EQ(socket.bytesAvailable(), 0);
    }
    // The oversized request is already refused on the sending side.
    EXPECT_FALSE(ipc().sendMessage(mainByClass(), {1, 0, 0, {QString(70000, QLatin1Char('a'))}}, 1000));
    EXPECT_TRUE(received_.isEmpty());
}

TEST_F(IpcTest, PeersOfAnotherUserAreDroppedUnanswered) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs to start a process as another user";
    auto endpoints = ipc().openEndpoints({mainByClass()}, recorder());
    ASSERT_TRUE(endpoints);
    // Open the way for the other user, so that only the peer check stands in its way.
    const QByteArray socket = QFile::encodeName(platform::LocalSocketIpc::socketPath(mainByClass()));
    const QByteArray folder = QFile::encodeName(platform::runtimeFolder());
    ::chmod(QFile::encodeName(runtimeParent_.path()).constData(), 0711);
    ::chmod(folder.constData(), 0711);
    ::chmod(socket.constData(), 0777);
    const QByteArray request = platform::ipcframe::encodeRequest({1, 0, 0, {"a"}});

    const pid_t child = ::fork();
    if (child == 0) {
        // setgid must come first, because once the uid is dropped the process may no longer change
        // its group.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, socket.constData());
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            ::_exit(2);
        // A failed send means the server already dropped the connection, which counts as the
        // expected outcome.
        if (::send(fd, request.constData(), request.size(), MSG_NOSIGNAL) != request.size())
            ::_exit(0); // already dropped
        char reply[16];
        ::_exit(::recv(fd, reply, sizeof reply, 0) > 0 ? 1 : 0);
    }
    int status = -1;
    // Polling with WNOHANG instead of a blocking waitpid keeps the event loop serving the
    // endpoint.
    EXPECT_TRUE(waitUntil([&] { return ::waitpid(child, &status, WNOHANG) == child; }));
    ::chmod(folder.constData(), 0700);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: answered, 2: could not connect, 3: could not change user";
    EXPECT_TRUE(received_.isEmpty());
}

TEST_F(IpcTest, RequestFromAChildProcessIsHandledAndAnswered) {
    auto endpoints = ipc().openEndpoints({mainByClass()}, recorder());
    ASSERT_TRUE(endpoints);
    int exitCode = -1;
    // The child prints the reply it got: 100 + two strings = 102.
    EXPECT_EQ(runChild(QStringLiteral("send"), &exitCode), QStringList{QStringLiteral("reply 102")});
    EXPECT_EQ(exitCode, 0);
    ASSERT_EQ(received_.size(), 1);
    EXPECT_EQ(received_[0].id, platform::WM_SHOWRECORD);
    EXPECT_EQ(received_[0].strings, (QStringList{QStringLiteral("Друзья"), QStringLiteral("12")}));
}

TEST_F(IpcTest, SingleInstanceLockHeldByOneProcessIsRefusedToASecond) {
    const IpcMessage activate{platform::WM_ACTIVATEINSTANCE, 0, 0, {}};
    // The first claim takes the lock. With no window at that caption, nothing is sent.
    InstanceClaim first = ipc().claimInstance(QStringLiteral("Velmora"), mainByCaption(), activate, 1000);
    ASSERT_EQ(first.outcome, InstanceClaim::Outcome::First);
    EXPECT_TRUE(received_.isEmpty());

    // The first start's window comes up only after the second start has begun asking.
    std::unique_ptr<platform::IpcHandle> endpoints;
    // The timer fires while runChild pumps events. The window therefore appears 300 ms into the
    // child's 10000 ms wait, and the child must keep retrying until it is answered.
    QTimer::singleShot(300, [&] { endpoints = ipc().openEndpoints({mainByCaption()}, recorder()); });
    EXPECT_EQ(runChild(QStringLiteral("claim 10000")), QStringList{QStringLiteral("forwarded 100")});
    EXPECT_EQ(received_, QList{activate});

    // The lock is still held but no window listens, so a child waiting 300 ms gets no answer.
    endpoints.reset();
    EXPECT_EQ(runChild(QStringLiteral("claim 300")), QStringList{QStringLiteral("not answered")});

    // Releasing the lock lets the next start become the first.
    first.lock.reset();
    EXPECT_EQ(runChild(QStringLiteral("claim 300")), QStringList{QStringLiteral("first")});
}

TEST(FakeIpc, ASecondStartIsForwardedToTheFakeWindow) {
    testing_support::FakeIpc fake;
    fake.holdInstance(QStringLiteral("Velmora"));
    auto window = fake.addWindow(mainByCaption(), 1);
    const IpcMessage activate{platform::WM_ACTIVATEINSTANCE, 0, 0, {}};
    const InstanceClaim claim =
        ipc().claimInstance(QStringLiteral("Velmora"), mainByCaption(), activate, 100);
    // While the fake lives, claimInstance through Ipc::current() reaches it instead of real
    // sockets.
    EXPECT_EQ(claim.outcome, InstanceClaim::Outcome::Forwarded);
    ASSERT_EQ(fake.sent().size(), 1);
    EXPECT_EQ(fake.sent()[0].message, activate);
    EXPECT_TRUE(fake.sent()[0].answered);
    // Resetting the returned window handle removes the fake window.
    window.reset();
    EXPECT_FALSE(ipc().windowExists(mainByCaption()));
}

// The other end of the tests above, run in a child process.
TEST(IpcChildRole, Run) {
    // Splitting on a space turns, for example, "claim 300" into ["claim", "300"]. An empty
    // variable gives one empty element, so first() is always valid.
    const QStringList role = qEnvironmentVariable(ChildRoleVariable).split(QLatin1Char(' '));
    if (role.first().isEmpty())
        GTEST_SKIP() << "runs only as a child of the process tests";
    if (role.first() == QLatin1String("send")) {
        const IpcMessage showRecord{
            platform::WM_SHOWRECORD, 0, 0, {QStringLiteral("Друзья"), QStringLiteral("12")}};
        // An empty optional is printed as -1.
        const std::optional<qint64> reply = ipc().sendMessage(mainByClass(), showRecord, 10000);
        std::printf("child:reply %lld\n", reply ? static_cast<long long>(*reply) : -1LL);
    } else if (role.first() == QLatin1String("claim")) {
        const InstanceClaim claim =
            ipc().claimInstance(QStringLiteral("Velmora"), mainByCaption(),
                                {platform::WM_ACTIVATEINSTANCE, 0, 0, {}}, role.value(1).toInt());
        // Indexed by the integer value of the outcome, so this order must follow the enum's order.
        const char* outcomes[] = {"first", "forwarded", "not answered", "unavailable"};
        if (claim.outcome == InstanceClaim::Outcome::Forwarded)
            std::printf("child:forwarded %lld\n", static_cast<long long>(claim.reply));
        else
            std::printf("child:%s\n", outcomes[int(claim.outcome)]);
    }
    // stdout to a pipe is fully buffered. Flushing makes the lines reach the parent's
    // readAllStandardOutput.
    std::fflush(stdout);
}

} // namespace
