// Whole-file reads with their outcome, through the injected failures.
#include "records/FileRead.h"

#include "records/FileFaults.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace records {

namespace detail {

int openForReading(const QByteArray& nativePath) {
    if (faults::injected(faults::Op::Open, nativePath))
        return -1;
    int fd;
    do
        fd = ::open(nativePath.constData(), O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    struct stat st {};
    // A folder opens for reading but is not a file that can be read.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        errno = EISDIR;
        return -1;
    }
    return fd;
}

qint64 sizeOfOpen(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return -1;
    return S_ISREG(st.st_mode) ? qint64(st.st_size) : 0;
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
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

bool isMissingError(int errorNumber) {
    return errorNumber == ENOENT || errorNumber == ENOTDIR;
}

} // namespace detail

FileRead readWholeFile(const QString& path, qint64 limit) {
    FileRead result;
    qint64 got = 0;
    static_cast<ReadStatus&>(result) = readFileInto(
        QFile::encodeName(path), limit,
        [&](qint64 size) {
            result.bytes.resize(size);
            return std::span<char>(result.bytes.data(), std::size_t(size));
        },
        &got);
    result.bytes.truncate(got);
    return result;
}

} // namespace records
