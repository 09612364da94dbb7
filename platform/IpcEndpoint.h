// The receiving side of messages between processes: local servers for a window's addresses.
#pragma once

#include "platform/Ipc.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

class QLocalServer;
class QLocalSocket;
class QTimer;

namespace platform {

class IpcEndpoint : public QObject, public IpcHandle {
    Q_OBJECT
public:
    explicit IpcEndpoint(IpcHandler handler);
    ~IpcEndpoint() override;

    // Listens on the socket file path, which must not exist.
    bool listen(const QString& path);

    // A connection that has not delivered its request by then is dropped.
    static constexpr int RequestDeadlineMs = 5000;
    // Connections waiting for their requests at once; a newer one drops the oldest beyond it,
    // so that held connections cannot use up the process's open files.
    static constexpr int MaxWaitingPeers = 64;
    // How often a server that closed (accepting failed) and could not listen again at once
    // tries again.
    static constexpr int ListenCheckMs = 1000;

    // Raises the soft limit of open files to the hard one.
    static void raiseOpenFilesLimit();

private:
    bool listenOn(QLocalServer* server, const QString& path);
    void acceptConnections(QLocalServer* server);
    void readRequest(QLocalSocket* socket, QTimer* deadline);
    void listenAgainWhereClosed();
    void watchCallers(QLocalServer* server);
    void stopWatchingCallers(QLocalServer* server);

    IpcHandler handler_;
    QList<QLocalServer*> servers_;
    QStringList paths_;                     // paths_[n] is where servers_[n] listens
    QList<QPointer<QLocalSocket>> waiting_; // oldest first
    QTimer* listenCheck_ = nullptr;
};

} // namespace platform
