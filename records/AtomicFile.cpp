// Atomic file writes, whole or streamed (temporary copy, rename, flushed folder), appends, and the
// removal of copies that a killed save left behind.
#include "records/AtomicFile.h"

#include "records/FileFaults.h"
#include "records/FileRead.h"
#include "records/Folders.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <new>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace records {

namespace {

constexpr char kCopyPrefix[] = "~velmora-";
constexpr char kCopySuffix[] = ".tmp";
constexpr int kCopyLetters = 6;

QString systemReason(int error) {
    return detail::systemReason(error);
}

QByteArray randomCopyName() {
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray name(kCopyPrefix);
    for (int n = 0; n < kCopyLetters; ++n)
        name += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return name + kCopySuffix;
}

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// The file a save replaces: a link is kept and its target written, as it always was.
QByteArray targetOf(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(native.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
        const QString target = QFileInfo(path).symLinkTarget();
        if (!target.isEmpty())
            return QFile::encodeName(target);
    }
    return native;
}

bool writeAll(int fd, const char* data, qsizetype size) {
    qsizetype written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, data + written, size_t(size - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        written += n;
    }
    return true;
}

// A copy is held locked from its creation until it has been renamed over its target, so that
// removing stale copies never takes one that a running save still needs. The lock is taken
// after the name exists: a copy unlinked in between is noticed (no links left) and made again.
int createLockedCopy(const QByteArray& folder, mode_t mode, QByteArray* copyPath, dev_t* device) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray candidate = folder + '/' + randomCopyName();
        const int fd =
            ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        struct stat st {};
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        if (::fstat(fd, &st) == 0 && st.st_nlink > 0) {
            *copyPath = candidate;
            *device = st.st_dev;
            return fd;
        }
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

void syncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    // Some file systems cannot flush a folder; the file itself is on the disk already.
    ::fsync(fd);
    ::close(fd);
}

// Whether the caller may write the file a save would replace; 0, or the reason it may not. A
// file its owner made read-only is left alone, as QSaveFile leaves it, even though renaming
// over it would work. Root passes every permission check, so for root a file with no write bit
// at all counts as read-only too.
int writeRefusal(const QByteArray& target, const struct stat& st) {
    if (::geteuid() == 0)
        return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 ? 0 : EACCES;
    return ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

// One temporary copy on its way to replacing its target: written, still open and locked.
struct Copy {
    QByteArray target; // the file replaced: a link's target, not the link
    QByteArray folder;
    QByteArray path; // the copy's own name
    dev_t device = 0;
    int fd = -1;
};

// Gives the copy up: unlinked while still locked, so that no sweep can mistake what is left.
void discard(Copy& copy) {
    if (copy.fd < 0)
        return;
    ::unlink(copy.path.constData());
    ::close(copy.fd);
    copy.fd = -1;
}

// Why a copy could not be made or saved: the system's error number, or the producer's reason.
struct Failure {
    int errorNumber = 0;
    QString reason;

    bool any() const { return errorNumber != 0 || !reason.isNull(); }
    QString text() const { return reason.isNull() ? systemReason(errorNumber) : reason; }
    static Failure ofErrno() { return {errno, {}}; }
};

// Makes and fills the copy that is to replace file.path; false and the failure, nothing left
// behind. The target is named by the failures injected for tests.
bool prepareCopy(const FileToWrite& file, Copy* copy, Failure* failure) {
    copy->target = targetOf(file.path);
    copy->folder = folderOf(copy->target);
    // The new file keeps the old one's permissions; a new one gets the usual ones (umask).
    struct stat old {};
    const bool replacing = ::stat(copy->target.constData(), &old) == 0;
    const mode_t mode = replacing ? old.st_mode & 07777 : mode_t(file.newFileMode);
    if (replacing) {
        if (const int refusal = writeRefusal(copy->target, old)) {
            *failure = {refusal, {}};
            return false;
        }
    }
    if (faults::injected(faults::Op::Open, copy->target)) {
        *failure = Failure::ofErrno();
        return false;
    }
    copy->fd = createLockedCopy(copy->folder, mode, &copy->path, &copy->device);
    if (copy->fd < 0) {
        *failure = Failure::ofErrno();
        return false;
    }
    if (replacing)
        ::fchmod(copy->fd, mode); // the umask applied when the copy was made
    ContentSink sink(copy->fd, copy->target);
    bool written = false;
    try {
        written = file.produce ? file.produce(sink) && !sink.failed() : sink.write(file.bytes);
    } catch (const std::bad_alloc&) {
        sink.fail(notEnoughMemory());
    }
    if (!written) {
        // A producer that gave up without a word has still not handed over the file.
        *failure = sink.errorNumber() != 0                    ? Failure{sink.errorNumber(), {}}
                   : sink.failed() && !sink.reason().isNull() ? Failure{0, sink.reason()}
                                                              : Failure{EIO, {}};
        discard(*copy);
        return false;
    }
    return true;
}

// Renames a synced copy over its target while it is still locked, then lets it go.
bool commitCopy(Copy& copy) {
    faults::beforeRename(copy.path);
    if (faults::injected(faults::Op::Rename, copy.target) ||
        ::rename(copy.path.constData(), copy.target.constData()) != 0) {
        const int failure = errno;
        discard(copy);
        errno = failure;
        return false;
    }
    ::close(copy.fd);
    copy.fd = -1;
    return true;
}

// Up to this many copies a batch syncs one by one; more are synced by one flush of their file
// system, which waits for the disk once instead of once for every file (2,000 files: well under
// a second against many seconds).
constexpr std::size_t kSyncOneByOne = 8;

// Syncs the copies; returns how many from the first are on the disk: all, unless one failed,
// errno then telling why.
std::size_t syncCopies(const std::vector<Copy>& copies) {
    std::size_t whole = copies.size();
    int failure = 0;
    for (std::size_t k = 0; k < copies.size(); ++k) {
        if (faults::injected(faults::Op::Fsync, copies[k].target)) {
            whole = k;
            failure = errno;
            break;
        }
    }
    bool flushed = false;
    if (whole > kSyncOneByOne) {
        flushed = true;
        std::vector<dev_t> devices;
        for (std::size_t k = 0; k < whole && flushed; ++k) {
            if (std::find(devices.begin(), devices.end(), copies[k].device) != devices.end())
                continue;
            devices.push_back(copies[k].device);
            flushed = ::syncfs(copies[k].fd) == 0;
        }
        // A flush that failed does not say whose data it lost: each copy is then asked alone.
    }
    if (!flushed) {
        for (std::size_t k = 0; k < whole; ++k)
            if (::fsync(copies[k].fd) != 0)
                return k;
    }
    errno = failure;
    return whole;
}

// How many copies a batch holds open at once: each holds a file descriptor until its rename.
std::size_t copiesAtOnce() {
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY)
        return 1024;
    return std::clamp<std::size_t>(files.rlim_cur / 2, 16, 4096);
}

} // namespace

// The writeback of a long save is started as it goes and waited for a step behind, so that what
// is not yet on the disk stays within two steps: the closing fsync then takes a moment, also for
// a file of gigabytes, and a save stopped part-way leaves the system no pile of dirty pages.
constexpr qint64 kWritebackStep = 8 * 1024 * 1024;

bool ContentSink::writeRefused() {
    if (failed())
        return true;
    if (faults::injected(faults::Op::Write, target_)) {
        errorNumber_ = errno;
        return true;
    }
    return false;
}

void ContentSink::appended(qint64 bytes) {
    written_ += bytes;
    if (written_ - startedTo_ < kWritebackStep)
        return;
    // Failures here are the fsync's to report.
    ::sync_file_range(fd_, startedTo_, written_ - startedTo_, SYNC_FILE_RANGE_WRITE);
    if (startedTo_ > waitedTo_)
        ::sync_file_range(fd_, waitedTo_, startedTo_ - waitedTo_,
                          SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
    waitedTo_ = startedTo_;
    startedTo_ = written_;
}

bool ContentSink::write(std::span<const char> piece) {
    if (writeRefused())
        return false;
    if (!writeAll(fd_, piece.data(), qsizetype(piece.size()))) {
        errorNumber_ = errno;
        return false;
    }
    appended(qint64(piece.size()));
    return true;
}

qint64 ContentSink::appendFrom(int source, qint64 most) {
    if (writeRefused())
        return -1;
    ssize_t n;
    do
        n = ::copy_file_range(source, nullptr, fd_, nullptr, std::size_t(most), 0);
    while (n < 0 && errno == EINTR);
    if (n > 0)
        appended(qint64(n));
    return qint64(n);
}

void ContentSink::fail(const QString& reason) {
    if (producerFailed_ || errorNumber_ != 0)
        return;
    producerFailed_ = true;
    reason_ = reason;
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error, int newFileMode) {
    QString failedPath;
    return writeFilesAtomically({{path, bytes, newFileMode}}, &failedPath, error) == 1;
}

bool writeFileAtomically(const QString& path, const ContentProducer& produce, QString* error,
                         int newFileMode) {
    QString failedPath;
    return writeFilesAtomically({{path, {}, newFileMode, produce}}, &failedPath, error) == 1;
}

int writeFilesAtomically(const std::vector<FileToWrite>& files, QString* failedPath, QString* error) {
    const std::size_t batch = copiesAtOnce();
    std::vector<Copy> copies;
    std::vector<QByteArray> folders;
    int saved = 0;

    // Syncs the copies held and renames them in their order; at the first that fails, those
    // before it are saved and the rest given up. Returns the failure, if any.
    const auto commitHeld = [&]() {
        Failure failure;
        const std::size_t whole = syncCopies(copies);
        if (whole < copies.size())
            failure = Failure::ofErrno();
        for (std::size_t k = 0; k < whole; ++k) {
            if (!commitCopy(copies[k])) {
                failure = Failure::ofErrno();
                break;
            }
            if (std::find(folders.begin(), folders.end(), copies[k].folder) == folders.end())
                folders.push_back(copies[k].folder);
            ++saved;
        }
        for (Copy& copy : copies)
            discard(copy);
        copies.clear();
        return failure;
    };

    Failure failure;
    for (const FileToWrite& file : files) {
        Copy copy;
        Failure own;
        bool prepared = prepareCopy(file, &copy, &own);
        // Out of file descriptors: the copies held so far go first.
        if (!prepared && (own.errorNumber == EMFILE || own.errorNumber == ENFILE) && !copies.empty()) {
            if ((failure = commitHeld()).any())
                break;
            prepared = prepareCopy(file, &copy, &own);
        }
        if (!prepared) {
            // The files before this one are written whole: they are still saved.
            failure = commitHeld();
            if (!failure.any())
                failure = own;
            break;
        }
        copies.push_back(std::move(copy));
        if (copies.size() >= batch && (failure = commitHeld()).any())
            break;
    }
    if (!failure.any())
        failure = commitHeld();

    for (const QByteArray& folder : folders)
        syncFolder(folder);
    if (failure.any()) {
        if (failedPath)
            *failedPath = files[std::size_t(saved)].path;
        if (error)
            *error = failure.text();
    }
    return saved;
}

bool appendToFile(const QString& path, const QByteArray& bytes, QString* error) {
    const QByteArray native = QFile::encodeName(path);
    int fd = -1;
    // A FIFO under the log's name would hold whoever reports an error until something reads it:
    // only a regular file is appended to.
    if (!faults::injected(faults::Op::Open, native))
        fd = detail::openRegular(native, O_WRONLY | O_APPEND | O_CREAT, 0666);
    bool done = fd >= 0 && !faults::injected(faults::Op::Write, native) &&
                writeAll(fd, bytes.constData(), bytes.size());
    int failure = done ? 0 : errno;
    if (fd >= 0 && ::close(fd) != 0 && done) {
        done = false;
        failure = errno;
    }
    if (!done && error)
        *error = systemReason(failure);
    return done;
}

bool isTemporaryCopyName(const QString& fileName) {
    static const QRegularExpression form(
        QStringLiteral("\\A~velmora-[A-Za-z0-9]{%1}\\.tmp\\z").arg(kCopyLetters));
    return form.match(fileName).hasMatch();
}

int removeStaleTemporaryCopies(const QString& folder) {
    const QByteArray native = QFile::encodeName(folder);
    DIR* dir = ::opendir(native.constData());
    if (!dir)
        return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!isTemporaryCopyName(QFile::decodeName(name)))
            continue;
        const QByteArray path = native + '/' + name;
        struct stat named {};
        if (::lstat(path.constData(), &named) != 0 || !S_ISREG(named.st_mode))
            continue;
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened {};
        // Unlinked while locked, and only when the name still stands for the file that was
        // locked: a save that made its copy in the meantime is left alone.
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::lstat(path.constData(), &named) == 0 && named.st_ino == opened.st_ino &&
            named.st_dev == opened.st_dev && ::unlink(path.constData()) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(dir);
    return removed;
}

void removeStaleTemporaryCopiesAtStart() {
    for (const QString& folder : {ProgramFolder(), OptionsFolder(), TempFolder()})
        if (!folder.isEmpty())
            removeStaleTemporaryCopies(folder);
}

} // namespace records
