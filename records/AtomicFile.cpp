// Atomic whole-file writes (temporary copy, rename, flushed folder), appends, and the removal of
// copies that a killed save left behind.
#include "records/AtomicFile.h"

#include "records/FileFaults.h"
#include "records/Folders.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace records {

namespace {

constexpr char kCopyPrefix[] = "~velmora-";
constexpr char kCopySuffix[] = ".tmp";
constexpr int kCopyLetters = 6;

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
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

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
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

// A copy is held locked while it is written, so that removing stale copies never takes one
// that another program is saving right now. The lock is taken after the name exists: a copy
// unlinked in between is noticed (no links left) and made again.
int createLockedCopy(const QByteArray& folder, mode_t mode, QByteArray* copyPath) {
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

} // namespace

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error, int newFileMode) {
    const QByteArray target = targetOf(path);
    const QByteArray folder = folderOf(target);
    // The new file keeps the old one's permissions; a new one gets the usual ones (umask).
    struct stat old {};
    const bool replacing = ::stat(target.constData(), &old) == 0;
    const mode_t mode = replacing ? old.st_mode & 07777 : mode_t(newFileMode);

    QByteArray copy;
    const int fd = createLockedCopy(folder, mode, &copy);
    if (fd < 0) {
        if (error)
            *error = systemReason(errno);
        return false;
    }
    if (replacing)
        ::fchmod(fd, mode); // the umask applied when the copy was made
    bool done = writeAll(fd, bytes) && ::fsync(fd) == 0;
    int failure = done ? 0 : errno;
    if (::close(fd) != 0 && done) {
        done = false;
        failure = errno;
    }
    if (done) {
        faults::beforeRename(copy);
        if (faults::injected(faults::Op::Rename, target) ||
            ::rename(copy.constData(), target.constData()) != 0) {
            done = false;
            failure = errno;
        }
    }
    if (!done) {
        ::unlink(copy.constData());
        if (error)
            *error = systemReason(failure);
        return false;
    }
    syncFolder(folder);
    return true;
}

int writeFilesAtomically(const std::vector<FileToWrite>& files, QString* failedPath, QString* error) {
    int saved = 0;
    for (const FileToWrite& file : files) {
        if (!writeFileAtomically(file.path, file.bytes, error)) {
            if (failedPath)
                *failedPath = file.path;
            return saved;
        }
        ++saved;
    }
    return saved;
}

bool appendToFile(const QString& path, const QByteArray& bytes, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(bytes) != bytes.size() ||
        !file.flush()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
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
