// The per-user folder that holds the sockets and locks of messages between processes.
#pragma once

#include <QString>

namespace platform {

// $XDG_RUNTIME_DIR/velmora/, else /tmp/velmora-<uid>-run/, created when missing. Only a folder
// that is owned by the user, not a symbolic link and writable by nobody else is used; its mode
// is made 0700. Ends in '/'; empty when neither place is safe.
QString runtimeFolder();

} // namespace platform
