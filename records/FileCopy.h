// Copying a user's file in blocks through the atomic writer: memory does not grow with the file.
#pragma once

#include "records/FileRead.h"

#include <QString>

#include <atomic>
#include <functional>

namespace records {

// What another thread sees of a copy while it runs, and how it asks the copy to stop.
struct CopyWatch {
    // Set from any thread: the copy ends at its next block, and fails as stopped.
    std::atomic<bool> stop{false};
    // Called on the copying thread after every block: the bytes copied so far, and the source's
    // size when it was opened (a source that grows or shrinks meanwhile is copied as it reads).
    std::function<void(qint64 copied, qint64 size)> progress;
};

// How a copy went: only one of its failures is ever set.
struct CopyResult {
    // The source's read: Missing when there is no such file (nothing is written then);
    // Unreadable, with the reason, when it is no regular file or a read of it failed.
    ReadStatus source;
    // Why the copy could not be saved (the source was read): the system's words.
    QString targetError;
    // The copy was asked to stop before it was done.
    bool stopped = false;

    bool ok() const { return source.outcome == ReadOutcome::Read && targetError.isEmpty() && !stopped; }
};

// Copies the file at source to target: the source is opened by the one opening rule (so only a
// regular file is read, and nothing waits on a FIFO), and its content goes into the temporary
// copy that atomically replaces target, in blocks the kernel copies where it can, else through
// one buffer of fixed size. What is read until the source ends is copied, however long the file
// has become since it was opened. Any failure, a stop included, leaves target as it was and no
// temporary copy behind. Reads and writes go through the injected failures of FileFaults.
CopyResult copyFileAtomically(const QString& source, const QString& target, CopyWatch* watch = nullptr);

} // namespace records
