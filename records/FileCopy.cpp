// The block copy of a file into an atomic save.
#include "records/FileCopy.h"

#include "records/AtomicFile.h"
#include "records/FileFaults.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <memory>

namespace records {

namespace {

// What the kernel is asked to copy at once: big enough that a copy of gigabytes takes few
// calls, small enough that a stop or a new figure of progress comes within a moment.
constexpr qint64 kKernelBlock = 8 * 1024 * 1024;
// The buffer of a copy the kernel cannot make (between two file systems, as a rule): small enough
// to stay in the processor's cache from its read to its write, as cp's does. A buffer of 1 MB
// costs the copy half as much CPU time again.
constexpr qint64 kBufferBytes = 128 * 1024;

// Copies the open source into the sink until the source ends, watch asks to stop, or a read or
// write fails; result learns which.
class BlockCopy {
public:
    BlockCopy(int source, const QByteArray& sourcePath, qint64 size, CopyWatch* watch, CopyResult* result)
        : source_(source), sourcePath_(sourcePath), size_(size), watch_(watch), result_(result) {}

    bool operator()(ContentSink& sink) {
        for (;;) {
            if (watch_ && watch_->stop.load(std::memory_order_relaxed)) {
                result_->stopped = true;
                sink.fail(QStringLiteral("stopped"));
                return false;
            }
            const bool byKernelNow = kernelCopies_;
            const qint64 n = byKernelNow ? byKernel(sink) : byBuffer(sink);
            if (n < 0)
                return false;
            if (n == 0 && byKernelNow)
                continue; // the buffer goes on, and finds the end if that is what came
            if (n == 0)
                return true;
            copied_ += n;
            if (watch_ && watch_->progress)
                watch_->progress(copied_, size_);
        }
    }

private:
    // A block copied by the kernel; 0 also when the kernel cannot copy these two, which then
    // leaves the rest to the buffer.
    qint64 byKernel(ContentSink& sink) {
        qint64 most = kKernelBlock;
        // The injected failures of the read loop, which the kernel's copy goes around.
        if (faults::injected(faults::Op::Read, sourcePath_))
            return sourceFailed();
        if (faults::injected(faults::Op::ShortRead, sourcePath_))
            most /= 2;
        const qint64 n = sink.appendFrom(source_, most);
        if (n > 0)
            return n;
        // The end, a file the kernel cannot copy from (another file system, a file of /proc
        // that says it is empty) or a failure it cannot say the side of: the buffer finds out.
        if (n < 0 && sink.failed())
            return -1;
        kernelCopies_ = false;
        return 0;
    }

    qint64 byBuffer(ContentSink& sink) {
        if (!buffer_)
            buffer_ = std::make_unique_for_overwrite<char[]>(std::size_t(kBufferBytes));
        const qint64 n = detail::readSome(source_, sourcePath_, buffer_.get(), kBufferBytes);
        if (n < 0)
            return sourceFailed();
        if (n > 0 && !sink.write({buffer_.get(), std::size_t(n)}))
            return -1;
        return n;
    }

    qint64 sourceFailed() {
        result_->source = {ReadOutcome::Unreadable, detail::systemReason(errno)};
        return -1;
    }

    const int source_;
    const QByteArray& sourcePath_;
    const qint64 size_;
    CopyWatch* const watch_;
    CopyResult* const result_;
    bool kernelCopies_ = true;
    qint64 copied_ = 0;
    std::unique_ptr<char[]> buffer_;
};

} // namespace

CopyResult copyFileAtomically(const QString& source, const QString& target, CopyWatch* watch) {
    CopyResult result;
    const QByteArray sourcePath = QFile::encodeName(source);
    const int fd = detail::openForReading(sourcePath);
    if (fd < 0) {
        result.source = detail::openFailure(errno);
        return result;
    }
    const detail::ClosingFile closing{fd};
    const qint64 size = detail::sizeOfOpen(fd);
    if (size < 0) {
        result.source = {ReadOutcome::Unreadable, detail::systemReason(errno)};
        return result;
    }
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    BlockCopy copy(fd, sourcePath, size, watch, &result);
    QString error;
    if (!writeFileAtomically(target, std::ref(copy), &error) && !result.stopped &&
        !result.source.unreadable())
        result.targetError = error;
    return result;
}

} // namespace records
