// Which layer carries messages between processes: local sockets, or a test's fake.
#include "platform/Ipc.h"

#include "platform/LocalSocketIpc.h"

namespace platform {

namespace {
Ipc* installed = nullptr;
}

Ipc& Ipc::current() {
    static LocalSocketIpc real;
    return installed ? *installed : real;
}

void Ipc::setCurrent(Ipc* ipc) {
    installed = ipc;
}

} // namespace platform
