// Reading a whole file and saying how it went: a missing file and one that exists but could not
// be read whole are different outcomes, since only the first may be written over.
#pragma once

#include <QByteArray>
#include <QString>

#include <cerrno>

#include <cstddef>
#include <limits>
#include <span>

namespace records {

enum class ReadOutcome {
    Read,      // read whole (an empty file included)
    Missing,   // no such file
    Unreadable // exists, or may exist, but was not read whole: never write over it
};

struct ReadStatus {
    ReadOutcome outcome = ReadOutcome::Read;
    QString reason; // the system's words when Unreadable

    bool unreadable() const { return outcome == ReadOutcome::Unreadable; }
};

struct FileRead : ReadStatus {
    QByteArray bytes;
};

// Reads the file at path whole, or its first limit bytes when it is longer (the outcome is then
// still Read). Goes through the injected failures of FileFaults.
FileRead readWholeFile(const QString& path, qint64 limit = std::numeric_limits<qint64>::max());

// The lower layer of readWholeFile and of the group reader: reads into memory the caller owns.
// Opens path (Missing when it does not exist), learns its size (at most limit), lets
// reserve(size) give the memory to read into as a std::span<char> (it may be shorter than size,
// to leave out a trailing piece), then reads until end of file or the span is full. The count
// read lands in *got. Any failure after the open is Unreadable.
template <typename Reserve>
ReadStatus readFileInto(const QByteArray& nativePath, qint64 limit, Reserve&& reserve, qint64* got);

namespace detail {
// Open, fstat, read: each returns -1 with errno set on failure, the injected ones included.
int openForReading(const QByteArray& nativePath);
qint64 sizeOfOpen(int fd);
qint64 readSome(int fd, const QByteArray& nativePath, char* into, qint64 wanted);
void closeFile(int fd);
QString systemReason(int errorNumber);
bool isMissingError(int errorNumber);
} // namespace detail

template <typename Reserve>
ReadStatus readFileInto(const QByteArray& nativePath, qint64 limit, Reserve&& reserve, qint64* got) {
    *got = 0;
    const int fd = detail::openForReading(nativePath);
    if (fd < 0) {
        const int error = errno;
        if (detail::isMissingError(error))
            return {ReadOutcome::Missing, {}};
        return {ReadOutcome::Unreadable, detail::systemReason(error)};
    }
    ReadStatus status;
    const qint64 size = detail::sizeOfOpen(fd);
    if (size < 0) {
        status = {ReadOutcome::Unreadable, detail::systemReason(errno)};
    } else {
        const std::span<char> memory = reserve(size < limit ? size : limit);
        char* into = memory.data();
        const auto wanted = static_cast<qint64>(memory.size());
        while (*got < wanted) {
            const qint64 n = detail::readSome(fd, nativePath, into + *got, wanted - *got);
            if (n < 0) {
                status = {ReadOutcome::Unreadable, detail::systemReason(errno)};
                break;
            }
            if (n == 0) // the file became shorter since its size was asked: what stands now is read
                break;
            *got += n;
        }
    }
    detail::closeFile(fd);
    return status;
}

} // namespace records
