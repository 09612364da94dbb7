// A file copy that runs while the window answers: the copy on a thread of its own, the window's
// thread painting and, once the copy has taken longer than a moment, showing its progress.
#pragma once

#include "records/FileCopy.h"

#include <QString>

#include <atomic>
#include <functional>

class QWidget;

namespace organiser {

// How long a copy runs before the progress window shows: a copy that ends sooner shows none.
inline constexpr int CopyProgressAfterMs = 400;

// Copies source to target as records::copyFileAtomically does, on a thread of its own, and
// returns its result when it is done. Meanwhile this thread runs a local event loop: the windows
// keep painting, input to them (keys, mouse, a close from the window manager) is dropped, since
// the command is still running, and after CopyProgressAfterMs the progress window "Подождите..."
// shows over owner how far the copy got. When the application is told to end meanwhile (a
// termination signal ends every event loop), the copy is stopped at its next block and gives
// stopped, so the close is not kept waiting: the command is then to end without a word. Without
// an owner the copy runs on this thread, with no window. afterCopy, when given, runs on the copy's
// thread once the copy is saved, still under the progress window: what the command does next with
// a file as large (a move removes the original).
records::CopyResult CopyWithProgress(QWidget* owner, const QString& source, const QString& target,
                                     const std::function<void()>& afterCopy = {});

// Whether a copy of CopyWithProgress runs: requests from other processes wait for it, as they
// wait for a modal dialog.
bool CopyRunning();

// Tests only: runs on the thread of CopyWithProgress's copy after every block it copied, with the
// flag that asks the copy to stop; a test holds the copy there. Empty: none.
void setCopyBlockHookForTesting(std::function<void(const std::atomic<bool>& stop)> hook);

} // namespace organiser
