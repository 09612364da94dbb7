// The per-user folder that holds the sockets and locks of messages between processes.
#pragma once

#include <QString>

namespace platform {

// $XDG_RUNTIME_DIR/velmora/, else velmora-<uid>-run/ in TMPDIR (an absolute path) or /tmp,
// created when missing. Only a folder that is owned by the user, not a symbolic link and
// writable by nobody else is used; its mode is made 0700. When that name in the shared temp
// folder is taken by anything else (another user may create it first), velmora-<uid>-run/ in
// the user's cache folder ($XDG_CACHE_HOME, else ~/.cache) serves instead: every start of
// either program finds the same one, so one instance and the hand-over keep working. Ends in
// '/'; empty when no place is safe.
QString runtimeFolder();

} // namespace platform
