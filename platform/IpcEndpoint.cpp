// Accepting connections from the same user, reading one bounded request from each, and
// answering it with the handler's result.
#include "platform/IpcEndpoint.h"

#include "platform/IpcFrame.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <QFile>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool peerIsThisUser(qintptr descriptor) {
    struct ucred peer {};
    socklen_t size = sizeof peer;
    if (::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return false;
    return peer.uid == ::geteuid();
}

void drop(QLocalSocket* socket) {
    socket->abort();
    socket->deleteLater();
}

} // namespace

IpcEndpoint::IpcEndpoint(IpcHandler handler) : handler_(std::move(handler)) {
    // Runs only while a server is closed and cannot listen again at once.
    listenCheck_ = new QTimer(this);
    listenCheck_->setSingleShot(true);
    connect(listenCheck_, &QTimer::timeout, this, &IpcEndpoint::listenAgainWhereClosed);
}

void IpcEndpoint::raiseOpenFilesLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

IpcEndpoint::~IpcEndpoint() {
    // Closing a server removes its socket file at once. The servers and their connections go
    // later: a handler may be closing the window while one of them is delivering its request.
    for (QLocalServer* server : servers_) {
        stopWatchingCallers(server);
        server->close();
        server->setParent(nullptr);
        server->deleteLater();
    }
}

bool IpcEndpoint::listen(const QString& path) {
    auto* server = new QLocalServer(this);
    if (!listenOn(server, path)) {
        delete server;
        return false;
    }
    servers_.append(server);
    paths_.append(path);
    connect(server, &QLocalServer::newConnection, this, [this, server] { acceptConnections(server); });
    watchCallers(server);
    return true;
}

// A server whose accepting failed (no file left to accept with) closes and removes its socket
// file, and nothing tells. Failing takes a caller, so every caller is watched on a second
// descriptor of the listening socket: each one is followed by a look at whether the server still
// listens. Watching the server's own descriptor would displace Qt's notifier on it; a copy keeps
// the idle program free of wake-ups.
void IpcEndpoint::watchCallers(QLocalServer* server) {
    const int copy = ::fcntl(int(server->socketDescriptor()), F_DUPFD_CLOEXEC, 0);
    if (copy < 0) {
        // No descriptor to spare: the server is looked at on the timer instead.
        listenCheck_->start(ListenCheckMs);
        return;
    }
    auto* callers = new QSocketNotifier(copy, QSocketNotifier::Read, server);
    callers->setObjectName(QStringLiteral("callers"));
    connect(callers, &QSocketNotifier::activated, this,
            [this] { QTimer::singleShot(0, this, &IpcEndpoint::listenAgainWhereClosed); });
}

void IpcEndpoint::stopWatchingCallers(QLocalServer* server) {
    if (auto* callers = server->findChild<QSocketNotifier*>(QStringLiteral("callers"))) {
        callers->setEnabled(false);
        ::close(int(callers->socket()));
        delete callers;
    }
}

bool IpcEndpoint::listenOn(QLocalServer* server, const QString& path) {
    // The default backlog of a few dozen would turn callers away while the window is busy.
    server->setListenBacklogSize(128);
    return server->listen(path);
}

void IpcEndpoint::listenAgainWhereClosed() {
    bool allListening = true;
    for (qsizetype n = 0; n < servers_.size(); ++n) {
        QLocalServer* server = servers_[n];
        if (server->isListening())
            continue;
        // The copy would keep the closed socket and its waiting callers alive.
        stopWatchingCallers(server);
        // The closed server removed its socket file; a socket file there now is someone's
        // else: the runtime folder is the user's own, so it is left for the next round.
        struct stat info {};
        if (::lstat(QFile::encodeName(paths_[n]).constData(), &info) != 0 && listenOn(server, paths_[n]))
            watchCallers(server);
        else
            allListening = false;
    }
    if (!allListening)
        listenCheck_->start(ListenCheckMs);
}

void IpcEndpoint::acceptConnections(QLocalServer* server) {
    while (QLocalSocket* socket = server->nextPendingConnection()) {
        if (!peerIsThisUser(socket->socketDescriptor())) {
            drop(socket);
            continue;
        }
        waiting_.removeIf([](const QPointer<QLocalSocket>& gone) { return gone.isNull(); });
        while (waiting_.size() >= MaxWaitingPeers)
            drop(waiting_.takeFirst());
        waiting_.append(socket);
        socket->setReadBufferSize(ipcframe::HeaderSize + ipcframe::MaxPayload);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto* deadline = new QTimer(socket);
        deadline->setSingleShot(true);
        connect(deadline, &QTimer::timeout, socket, [socket] { drop(socket); });
        deadline->start(RequestDeadlineMs);
        connect(socket, &QLocalSocket::readyRead, this,
                [this, socket, deadline] { readRequest(socket, deadline); });
    }
}

void IpcEndpoint::readRequest(QLocalSocket* socket, QTimer* deadline) {
    if (socket->bytesAvailable() < ipcframe::HeaderSize)
        return;
    const std::optional<quint32> length = ipcframe::payloadLength(socket->peek(ipcframe::HeaderSize));
    if (!length) {
        drop(socket);
        return;
    }
    if (socket->bytesAvailable() < ipcframe::HeaderSize + qint64(*length))
        return;
    socket->skip(ipcframe::HeaderSize);
    const std::optional<IpcMessage> message = ipcframe::decodeRequest(socket->read(*length));
    // One request per connection: whatever follows it is not read.
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    waiting_.removeAll(socket);
    deadline->stop();
    if (!message) {
        drop(socket);
        return;
    }
    // The handler may close the window and with it this endpoint: nothing of it is used after.
    QPointer<QLocalSocket> guarded(socket);
    const IpcHandler handler = handler_;
    const qint64 result = handler(*message);
    if (!guarded)
        return;
    guarded->write(ipcframe::encodeReply(result));
    guarded->flush();
    guarded->disconnectFromServer();
}

} // namespace platform
