// Whole-file reads with their outcome, through the injected failures.
#include "records/FileRead.h"

#include "records/FileFaults.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace records {

namespace detail {

namespace {

int openRetryingOnSignals(const char* path, int flags, mode_t mode) {
    int fd;
    do
        fd = ::open(path, flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// A regular file under another process's lease (the kernel leases behind Samba's oplocks and the
// NFS server's delegations on a shared folder) refuses an open without blocking, and has its
// lease broken by that very open. An open that blocks waits for the break, as the kernel bounds
// it; it must not wait on a FIFO swapped in under the name meanwhile, so the file is looked at
// through a handle that opens nothing, and that very file, not the name, is opened again.
int openLeasedRegular(const QByteArray& nativePath, int flags) {
    const int handle = openRetryingOnSignals(nativePath.constData(), O_PATH | O_CLOEXEC, 0);
    if (handle < 0)
        return -1;
    struct stat st {};
    int fd = -1;
    int failure = EWOULDBLOCK;
    if (::fstat(handle, &st) != 0) {
        failure = errno;
    } else if (S_ISREG(st.st_mode)) {
        const QByteArray sameFile = "/proc/self/fd/" + QByteArray::number(handle);
        fd = openRetryingOnSignals(sameFile.constData(), (flags & ~(O_CREAT | O_EXCL)) | O_CLOEXEC, 0);
        // Without /proc the file cannot be opened again by its handle: still held by the lease.
        failure = fd < 0 && errno != ENOENT ? errno : EWOULDBLOCK;
    }
    ::close(handle);
    if (fd < 0)
        errno = failure;
    return fd;
}

} // namespace

int openRegular(const QByteArray& nativePath, int flags, mode_t mode) {
    // Without O_NONBLOCK the open of a FIFO waits for the other end, for ever if none comes.
    int fd = openRetryingOnSignals(nativePath.constData(), flags | O_CLOEXEC | O_NONBLOCK, mode);
    if (fd < 0 && (errno == EWOULDBLOCK || errno == EAGAIN))
        fd = openLeasedRegular(nativePath, flags);
    if (fd < 0) {
        // What a socket, a device with nothing behind it, or a FIFO nobody reads from when it is
        // opened for writing, answers to an open.
        if (errno == ENXIO)
            errno = NotRegularFile;
        return -1;
    }
    struct stat st {};
    int refusal = 0;
    if (::fstat(fd, &st) != 0)
        refusal = errno;
    else if (S_ISDIR(st.st_mode))
        refusal = EISDIR;
    else if (!S_ISREG(st.st_mode))
        refusal = NotRegularFile; // a FIFO, socket or device: its reads could wait for ever
    else if (const int status = ::fcntl(fd, F_GETFL);
             status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) < 0)
        refusal = errno;
    if (refusal != 0) {
        ::close(fd);
        errno = refusal;
        return -1;
    }
    return fd;
}

int openForReading(const QByteArray& nativePath) {
    if (faults::injected(faults::Op::Open, nativePath))
        return -1;
    return openRegular(nativePath, O_RDONLY);
}

qint64 sizeOfOpen(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return -1;
    return qint64(st.st_size);
}

qint64 readSome(int fd, const QByteArray& nativePath, char* into, qint64 wanted) {
    if (faults::injected(faults::Op::Read, nativePath))
        return -1;
    if (wanted > 1 && faults::injected(faults::Op::ShortRead, nativePath))
        wanted /= 2;
    ssize_t n;
    do
        n = ::read(fd, into, size_t(wanted));
    while (n < 0 && errno == EINTR);
    return n;
}

void closeFile(int fd) {
    ::close(fd);
}

QString systemReason(int errorNumber) {
    if (errorNumber == NotRegularFile)
        return notARegularFile();
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

bool isMissingError(int errorNumber) {
    return errorNumber == ENOENT || errorNumber == ENOTDIR;
}

ReadStatus openFailure(int errorNumber) {
    if (isMissingError(errorNumber))
        return {ReadOutcome::Missing, {}};
    return {ReadOutcome::Unreadable, systemReason(errorNumber)};
}

} // namespace detail

ReadStatus openRegularFile(QFile& file, const QString& path) {
    file.close();
    file.setFileName(path);
    const int fd = detail::openForReading(QFile::encodeName(path));
    if (fd < 0)
        return detail::openFailure(errno);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {ReadOutcome::Unreadable, file.errorString()};
    }
    return {};
}

FileRead readWholeFile(const QString& path, qint64 limit) {
    FileRead result;
    qint64 got = 0;
    try {
        static_cast<ReadStatus&>(result) = readFileInto(
            QFile::encodeName(path), limit,
            [&](qint64 size) {
                result.bytes.resize(size);
                return std::span<char>(result.bytes.data(), std::size_t(size));
            },
            &got);
    } catch (const std::bad_alloc&) {
        // A damaged or sparse file's size: a failed read like any other, whoever asked for it.
        static_cast<ReadStatus&>(result) = {ReadOutcome::Unreadable, notEnoughMemory()};
    }
    result.bytes.truncate(got);
    return result;
}

} // namespace records
