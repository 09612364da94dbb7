// Learning and comparing the identity of a file.
#include "records/FileIdentity.h"

#include "records/FileRead.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>

namespace records {

namespace {

// The nanoseconds of the modification time catch a change made within the same second as the read.
FileIdentity identityOf(const struct stat& st) {
    FileIdentity identity;
    identity.kind = FileIdentity::Kind::Present;
    identity.device = st.st_dev;
    identity.inode = st.st_ino;
    identity.size = qint64(st.st_size);
    identity.modifiedSeconds = qint64(st.st_mtim.tv_sec);
    identity.modifiedNanoseconds = qint64(st.st_mtim.tv_nsec);
    return identity;
}

} // namespace

// A failed fstat leaves the default, Unknown.
FileIdentity FileIdentity::ofOpen(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return {};
    return identityOf(st);
}

// An empty path is Missing without asking the system. ENOENT or ENOTDIR also give Missing; any
// other error, such as EACCES, gives Unknown.
FileIdentity FileIdentity::ofPath(const QString& path) {
    if (path.isEmpty())
        return missing();
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        return identityOf(st);
    return detail::isMissingError(errno) ? missing() : FileIdentity{};
}

// Unknown matches nothing, not even itself, so a file that could not be learnt always counts as
// changed. Two Missing identities match.
bool FileIdentity::sameAs(const FileIdentity& other) const {
    if (kind == Kind::Unknown || kind != other.kind)
        return false;
    return kind == Kind::Missing ||
           (device == other.device && inode == other.inode && size == other.size &&
            modifiedSeconds == other.modifiedSeconds && modifiedNanoseconds == other.modifiedNanoseconds);
}

} // namespace records
