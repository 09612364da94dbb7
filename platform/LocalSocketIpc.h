// Messages between processes on local sockets in the per-user runtime folder.
#pragma once

#include "platform/Ipc.h"

namespace platform {

class LocalSocketIpc : public Ipc {
public:
    // The socket file that stands for the address: a digest of the name, so that no name is
    // ever used as a path. Empty when there is no safe runtime folder.
    static QString socketPath(const WindowAddress& address);

    bool windowExists(const WindowAddress& address) override;
    std::optional<qint64> sendMessage(const WindowAddress& to, const IpcMessage& message,
                                      int timeoutMs) override;
    std::unique_ptr<IpcHandle> openEndpoints(const QList<WindowAddress>& addresses,
                                             IpcHandler handler) override;
    InstanceClaim claimInstance(const QString& program, const WindowAddress& holder,
                                const IpcMessage& message, int timeoutMs) override;
};

} // namespace platform
