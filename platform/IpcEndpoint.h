// The receiving side of messages between processes: local servers for a window's addresses.
#pragma once

#include "platform/Ipc.h"

#include <QObject>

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

private:
    void acceptConnections(QLocalServer* server);
    void readRequest(QLocalSocket* socket, QTimer* deadline);

    IpcHandler handler_;
    QList<QLocalServer*> servers_;
};

} // namespace platform
