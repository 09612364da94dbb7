// Finding a window's socket, sending it one framed request and reading its reply; stale sockets
// are removed; the single-instance lock is an flock on a file in the runtime folder.
#include "platform/LocalSocketIpc.h"

#include "platform/IpcEndpoint.h"
#include "platform/IpcFrame.h"
#include "platform/RuntimeFolder.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

// How often a second start looks again for the first start's window while it comes up.
constexpr int RetryIntervalMs = 50;

// The name is case-folded before hashing, so names differing only in case share a file; 32 hex
// characters keep every name the same length, e.g. "class-" plus 32 plus ".sock" is 43 characters.
QString digestName(const char* prefix, const QString& name, const char* extension) {
    const QByteArray digest =
        QCryptographicHash::hash(name.toCaseFolded().toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return QString::fromLatin1(prefix) + QString::fromLatin1(digest) + QString::fromLatin1(extension);
}

// Owns one descriptor and closes it on destruction or reset; copying is deleted so no descriptor
// is closed twice.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void reset(int fd) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

// Waits for the events until the deadline; a poll interrupted by a signal is retried with the time
// that then remains.
bool waitFor(int fd, short events, const QDeadlineTimer& deadline) {
    for (;;) {
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, int(qMin<qint64>(deadline.remainingTime(), INT_MAX)));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

// Live: a connection was made or the backlog was full; Stale: the file exists but nothing listens;
// Absent: any other failure.
enum class Reach { Live, Stale, Absent };

// Connects to the socket file; connection, when given, receives it while the window is live.
Reach connectTo(const QString& path, const QDeadlineTimer& deadline, Descriptor* connection = nullptr) {
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The zero-initialised address keeps one byte for the terminating zero, so the path must be
    // shorter than sun_path.
    if (native.isEmpty() || native.size() >= qsizetype(sizeof address.sun_path))
        return Reach::Absent;
    std::memcpy(address.sun_path, native.constData(), native.size());
    for (;;) {
        // Non-blocking, so connect reports a full backlog with EAGAIN at once instead of waiting.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0)
            return Reach::Absent;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            if (connection)
                connection->reset(fd);
            else
                ::close(fd);
            return Reach::Live;
        }
        const int error = errno;
        ::close(fd);
        if (error == ECONNREFUSED)
            return Reach::Stale;
        // A full backlog: the window is there but busy.
        if ((error != EAGAIN && error != EINTR) || deadline.hasExpired())
            return error == EAGAIN ? Reach::Live : Reach::Absent;
        QThread::msleep(5);
    }
}

// A partial send resumes where it stopped; MSG_NOSIGNAL makes a closed peer an error instead of a
// SIGPIPE.
bool sendAll(int fd, const QByteArray& bytes, const QDeadlineTimer& deadline) {
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n > 0)
            sent += n;
        else if (n < 0 && errno == EINTR)
            continue;
        else if (n < 0 && errno == EAGAIN && waitFor(fd, POLLOUT, deadline))
            continue;
        else
            return false;
    }
    return true;
}

// A zero return, the peer closing, fails the read before size bytes have arrived.
std::optional<QByteArray> receiveExactly(int fd, qsizetype size, const QDeadlineTimer& deadline) {
    QByteArray bytes(size, Qt::Uninitialized);
    qsizetype received = 0;
    while (received < size) {
        const ssize_t n = ::recv(fd, bytes.data() + received, size - received, 0);
        if (n > 0)
            received += n;
        else if (n < 0 && errno == EINTR)
            continue;
        else if (n < 0 && errno == EAGAIN && waitFor(fd, POLLIN, deadline))
            continue;
        else
            return std::nullopt;
    }
    return bytes;
}

// Serialises the cleaning of stale sockets with the binding of new ones, so that no process
// removes a socket another has just bound.
class FolderLock {
public:
    // O_NOFOLLOW refuses a symbolic link at the lock path; flock is retried while a signal
    // interrupts it.
    explicit FolderLock(const QString& folder)
        : fd_(::open(QFile::encodeName(folder + QStringLiteral("endpoints.lock")).constData(),
                     O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)) {
        if (fd_.valid())
            while (::flock(fd_.get(), LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    bool held() const { return fd_.valid(); }

private:
    Descriptor fd_;
};

// lstat, so a symbolic link is not taken for the socket it points to.
bool isSocketFile(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// Removes the socket file when nothing listens on it any more. Under the folder lock.
Reach cleanIfStale(const QString& path) {
    // A zero deadline allows a single connect attempt.
    const Reach reach = connectTo(path, QDeadlineTimer(0));
    if (reach == Reach::Stale && isSocketFile(path))
        ::unlink(QFile::encodeName(path).constData());
    return reach;
}

// Closing the descriptor when the claim is dropped releases the flock, letting the next start
// become first.
class InstanceLock : public IpcHandle {
public:
    explicit InstanceLock(int fd) : fd_(fd) {}

private:
    Descriptor fd_; // the lock lasts as long as the descriptor is open
};

} // namespace

QString LocalSocketIpc::socketPath(const WindowAddress& address) {
    const QString folder = runtimeFolder();
    if (folder.isEmpty())
        return QString();
    // Different prefixes keep a class and a caption of the same name on different files.
    const char* prefix = address.by == WindowAddress::By::Class ? "class-" : "caption-";
    return folder + digestName(prefix, address.name, ".sock");
}

bool LocalSocketIpc::windowExists(const WindowAddress& address) {
    const QString path = socketPath(address);
    if (path.isEmpty())
        return false;
    // A stale answer is checked again under the folder lock: another process may have bound a new
    // socket meanwhile.
    const Reach reach = connectTo(path, QDeadlineTimer(0));
    if (reach == Reach::Stale) {
        FolderLock lock(runtimeFolder());
        if (lock.held())
            return cleanIfStale(path) == Reach::Live;
    }
    return reach == Reach::Live;
}

std::optional<qint64> LocalSocketIpc::sendMessage(const WindowAddress& to, const IpcMessage& message,
                                                  int timeoutMs) {
    const QByteArray request = ipcframe::encodeRequest(message);
    const QString path = socketPath(to);
    if (request.isEmpty() || path.isEmpty())
        return std::nullopt;
    // The deadline is shared by connecting, sending and both reads, so timeoutMs bounds the whole
    // exchange; a negative timeout becomes zero.
    const QDeadlineTimer deadline(qMax(timeoutMs, 0));
    Descriptor connection;
    if (connectTo(path, deadline, &connection) != Reach::Live || !connection.valid())
        return std::nullopt;
    if (!sendAll(connection.get(), request, deadline))
        return std::nullopt;
    const std::optional<QByteArray> header = receiveExactly(connection.get(), ipcframe::HeaderSize, deadline);
    // A header announcing more than MaxPayload ends the exchange before the payload buffer is
    // allocated.
    const std::optional<quint32> length = header ? ipcframe::payloadLength(*header) : std::nullopt;
    if (!length)
        return std::nullopt;
    const std::optional<QByteArray> payload = receiveExactly(connection.get(), *length, deadline);
    return payload ? ipcframe::decodeReply(*payload) : std::nullopt;
}

std::unique_ptr<IpcHandle> LocalSocketIpc::openEndpoints(const QList<WindowAddress>& addresses,
                                                         IpcHandler handler) {
    const QString folder = runtimeFolder();
    if (folder.isEmpty())
        return nullptr;
    FolderLock lock(folder);
    if (!lock.held())
        return nullptr;
    // Each waiting caller holds an open file of this process.
    IpcEndpoint::raiseOpenFilesLimit();
    auto endpoint = std::make_unique<IpcEndpoint>(std::move(handler));
    for (const WindowAddress& address : addresses) {
        const QString path = socketPath(address);
        // A live socket at any address means another process serves it, and the whole set is
        // refused; the endpoint object, with any sockets it already listens on, is then destroyed.
        if (cleanIfStale(path) == Reach::Live || !endpoint->listen(path))
            return nullptr;
    }
    return endpoint;
}

InstanceClaim LocalSocketIpc::claimInstance(const QString& program, const WindowAddress& holder,
                                            const IpcMessage& message, int timeoutMs) {
    InstanceClaim claim;
    const QString folder = runtimeFolder();
    if (folder.isEmpty())
        return claim;
    // One lock file per program name, named by digest like the sockets.
    const QByteArray lockPath = QFile::encodeName(folder + digestName("instance-", program, ".lock"));
    const QDeadlineTimer deadline(qMax(timeoutMs, 0));
    for (;;) {
        // Tried again on every round: the holder may have ended while we waited for it.
        const int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            return claim;
        // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting for its
        // holder.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            claim.outcome = InstanceClaim::Outcome::First;
            claim.lock = std::make_unique<InstanceLock>(fd);
            return claim;
        }
        const int error = errno;
        ::close(fd);
        // Any other error means the lock cannot be taken, and the claim stays in its default
        // outcome.
        if (error != EWOULDBLOCK && error != EINTR)
            return claim;
        // The holder gets only the time left of the shared deadline.
        if (const std::optional<qint64> reply = sendMessage(holder, message, int(deadline.remainingTime()))) {
            claim.outcome = InstanceClaim::Outcome::Forwarded;
            claim.reply = *reply;
            return claim;
        }
        if (deadline.hasExpired()) {
            claim.outcome = InstanceClaim::Outcome::NotAnswered;
            return claim;
        }
        // The pause never outlasts the deadline, so the last round comes right at its end.
        QThread::msleep(qMin<qint64>(RetryIntervalMs, deadline.remainingTime()));
    }
}

} // namespace platform
