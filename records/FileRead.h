// Reading a whole file and saying how it went: a missing file and one that exists but could not
// be read whole are different outcomes, since only the first may be written over.
#pragma once

#include "records/FileIdentity.h"

#include <QByteArray>
#include <QString>

#include <cerrno>

#include <cstddef>
#include <limits>
#include <span>
#include <sys/types.h>

class QFile;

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

// The reason of a read whose memory could not be had.
inline QString notEnoughMemory() {
    return QStringLiteral("недостаточно памяти");
}

// The reason a FIFO, socket or device is not read: its reads could wait for ever.
inline QString notARegularFile() {
    return QStringLiteral("это не обычный файл");
}

// Reads the file at path whole, or its first limit bytes when it is longer (the outcome is then
// still Read). A file larger than the memory the process can have is Unreadable, "not enough
// memory": nothing is thrown. Goes through the injected failures of FileFaults.
FileRead readWholeFile(const QString& path, qint64 limit = std::numeric_limits<qint64>::max());

// The one way a file is opened for reading: without blocking, so that a FIFO with no writer
// cannot hold the caller, and only when it is a regular file. A folder is refused as EISDIR,
// a FIFO, socket or device as "это не обычный файл" (Unreadable). On success file is open
// read-only on the file that was checked, and closes it itself. Goes through FileFaults.
ReadStatus openRegularFile(QFile& file, const QString& path);

// What a read takes of a file and where it goes: memory that is filled from the file again and
// again until `bytes` of it have been read.
struct ReadRoom {
    std::span<char> memory;
    qint64 bytes = 0;
};

// The one read loop of the store, beneath every whole-file and group read. Opens path (Missing
// when it does not exist), learns its size (at most limit) and asks plan(size) for the ReadRoom;
// then fills the room's memory from the file and hands each filling to take(std::span<const
// char>) before filling it again, until the room's bytes are read (a plan may leave out a
// trailing piece) or the file ends sooner (it became shorter since its size was asked: what
// stood is taken), or take returns false. Memory as large as the bytes reads the file in one
// piece; smaller memory reads it a slice at a time. Any failure after the open is Unreadable,
// and what was taken before it is for the caller to drop. An exception of plan or take leaves the
// read with the file closed.
// identity, when given, learns the file that was opened, from its descriptor before its size is
// asked, so that any change since shows; it is left as it was when the open fails.
template <typename Plan, typename Take>
ReadStatus readFileInSlices(const QByteArray& nativePath, qint64 limit, Plan&& plan, Take&& take,
                            FileIdentity* identity = nullptr);

// The whole-file form of the loop, the lower layer of readWholeFile and of the group reader: lets
// reserve(size) give the memory to read into as a std::span<char> (it may be shorter than size,
// to leave out a trailing piece) and reads the file into it in one piece. The count read lands
// in *got; identity as for readFileInSlices.
template <typename Reserve>
ReadStatus readFileInto(const QByteArray& nativePath, qint64 limit, Reserve&& reserve, qint64* got,
                        FileIdentity* identity = nullptr);

namespace detail {
// The error number openForReading gives for what is neither a regular file nor a folder; no
// system error has it, and systemReason words it.
inline constexpr int NotRegularFile = 0x10000;

// The one opening rule, for reading and for appending: opens nativePath with flags (plus
// O_CLOEXEC) without blocking, so that a FIFO cannot hold the open, and gives the descriptor, in
// blocking mode again, only for a regular file; a folder is refused as EISDIR, a FIFO, socket or
// device as NotRegularFile. -1 with errno set on failure.
int openRegular(const QByteArray& nativePath, int flags, mode_t mode = 0);

// Open, fstat, read: each returns -1 with errno set on failure, the injected ones included.
// openForReading is openRegular for reading.
int openForReading(const QByteArray& nativePath);
qint64 sizeOfOpen(int fd);
qint64 readSome(int fd, const QByteArray& nativePath, char* into, qint64 wanted);
void closeFile(int fd);
QString systemReason(int errorNumber);
bool isMissingError(int errorNumber);
// What an open that failed with errorNumber means for the read: Missing or Unreadable.
ReadStatus openFailure(int errorNumber);
struct ClosingFile {
    int fd;
    ~ClosingFile() { closeFile(fd); }
};
} // namespace detail

template <typename Plan, typename Take>
ReadStatus readFileInSlices(const QByteArray& nativePath, qint64 limit, Plan&& plan, Take&& take,
                            FileIdentity* identity) {
    const int fd = detail::openForReading(nativePath);
    if (fd < 0)
        return detail::openFailure(errno);
    // plan and take may throw (std::bad_alloc): the descriptor is closed on that way out too.
    const detail::ClosingFile closing{fd};
    if (identity)
        *identity = FileIdentity::ofOpen(fd);
    const qint64 size = detail::sizeOfOpen(fd);
    if (size < 0)
        return {ReadOutcome::Unreadable, detail::systemReason(errno)};
    const ReadRoom room = plan(size < limit ? size : limit);
    char* into = room.memory.data();
    const auto capacity = static_cast<qint64>(room.memory.size());
    for (qint64 left = capacity > 0 ? room.bytes : 0; left > 0;) {
        const qint64 wanted = left < capacity ? left : capacity;
        qint64 got = 0;
        while (got < wanted) {
            const qint64 n = detail::readSome(fd, nativePath, into + got, wanted - got);
            if (n < 0)
                return {ReadOutcome::Unreadable, detail::systemReason(errno)};
            if (n == 0)
                break;
            got += n;
        }
        if (!take(std::span<const char>(into, static_cast<std::size_t>(got))) || got < wanted)
            break;
        left -= got;
    }
    return {};
}

template <typename Reserve>
ReadStatus readFileInto(const QByteArray& nativePath, qint64 limit, Reserve&& reserve, qint64* got,
                        FileIdentity* identity) {
    *got = 0;
    return readFileInSlices(
        nativePath, limit,
        [&reserve](qint64 size) {
            const std::span<char> memory = reserve(size);
            return ReadRoom{memory, static_cast<qint64>(memory.size())};
        },
        [got](std::span<const char> piece) {
            *got += static_cast<qint64>(piece.size());
            return true;
        },
        identity);
}

} // namespace records
