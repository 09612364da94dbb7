// Where the program lives, where its settings and temporary files go, and file names.
#include "records/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace records {

namespace {

QString& programFolderOverride() {
    static QString folder;
    return folder;
}

QString withTrailingSlash(QString folder) {
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// Where the private temp folder goes: a relative value would depend on the current folder.
QString tempBase() {
    for (const char* name : {"tmp", "temp", "TMPDIR"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty() && QDir::isAbsolutePath(value))
            return value;
    }
    return QStringLiteral("/tmp");
}

// A folder (not a link to one) of this user that no one else may enter or change.
bool isPrivateFolder(const QByteArray& path) {
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 0777) == 0700;
}

// The umask may have taken the owner's own bits; the mode is set through the folder itself so
// that a name swapped for a link in the meantime is not followed.
void ensureOwnerMode(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fchmod(fd, 0700);
    ::close(fd);
}

// The process's own folder for when the shared name is taken by something unsafe, so that
// someone planting a link there cannot turn the temp folder off either.
QString fallbackTempFolder(const QByteArray& sharedPath) {
    static QMutex mutex;
    static QHash<QByteArray, QByteArray> made;
    const QMutexLocker lock(&mutex);
    const auto found = made.constFind(sharedPath);
    if (found != made.constEnd() && isPrivateFolder(*found))
        return QFile::decodeName(*found) + QLatin1Char('/');
    QByteArray pattern = sharedPath + "-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        return {};
    ensureOwnerMode(pattern);
    if (!isPrivateFolder(pattern))
        return {};
    made.insert(sharedPath, pattern);
    return QFile::decodeName(pattern) + QLatin1Char('/');
}

bool canEnter(const QByteArray& folder) {
    struct stat st {};
    return ::stat(folder.constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           ::access(folder.constData(), X_OK) == 0;
}

} // namespace

QString ProgramFolder() {
    if (!programFolderOverride().isEmpty())
        return programFolderOverride();
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return QStringLiteral("./");
    return withTrailingSlash(QFileInfo(QString::fromStdString(exe.string())).absolutePath());
}

QString OptionsFolder() { return ProgramFolder() + QStringLiteral("options/"); }

void setProgramFolderForTesting(const QString& folder) {
    programFolderOverride() = folder.isEmpty() ? QString() : withTrailingSlash(folder);
}

QString joinPath(const QString& folder, const QString& name) {
    if (folder.isEmpty())
        return name;
    QString left = folder;
    while (left.size() > 1 && left.endsWith(QLatin1Char('/')))
        left.chop(1);
    qsizetype start = 0;
    while (start < name.size() && name[start] == QLatin1Char('/'))
        ++start;
    if (left == QLatin1String("/"))
        return left + name.mid(start);
    return left + QLatin1Char('/') + name.mid(start);
}

QString TempFolder() {
    const QString shared = joinPath(tempBase(), QStringLiteral("velmora-%1").arg(::geteuid()));
    const QByteArray path = QFile::encodeName(shared);
    if (::mkdir(path.constData(), 0700) == 0)
        ensureOwnerMode(path);
    if (isPrivateFolder(path))
        return shared + QLatin1Char('/');
    return fallbackTempFolder(path);
}

bool FileNameFits(const QString& fileName) {
    return QFile::encodeName(fileName).size() <= NAME_MAX;
}

QString FileNameOnly(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

QString StripFileNameChars(const QString& s) {
    QString kept;
    kept.reserve(s.size());
    for (const QChar c : s)
        if (!InvalidNameChars.contains(c))
            kept += c;
    return kept;
}

QString AttachedFilePath(const QString& comment) {
    static const QString marker = QStringLiteral("FILE:");
    return comment.startsWith(marker, Qt::CaseSensitive) ? comment.mid(marker.size()) : QString();
}

QString AttachedFileLocation(const QString& path) {
    if (path.isEmpty())
        return {};
    if (path.startsWith(QLatin1Char('/')))
        return path;
    return ProgramFolder() + path;
}

QString MakePath(const QString& path) {
    const QString cleaned = QDir::cleanPath(path.trimmed());
    if (!cleaned.startsWith(QLatin1Char('/')))
        return {};
    QString current = QStringLiteral("/");
    for (const QString& name : cleaned.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (name.trimmed().isEmpty())
            continue;
        const QString next = current + name + QLatin1Char('/');
        const QByteArray native = QFile::encodeName(next);
        // Whether it was made now or stood there already, entering it is what counts.
        ::mkdir(native.constData(), 0777);
        if (canEnter(native))
            current = next;
    }
    return current;
}

} // namespace records
