// Finding, making and checking the per-user runtime folder.
#include "platform/RuntimeFolder.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Another user able to write here could plant a socket under a window's name.
bool madeSafe(const QByteArray& path) {
    ::mkdir(path.constData(), 0700);
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0)
        return false;
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    if (info.st_mode & (S_IWGRP | S_IWOTH))
        return false;
    return (info.st_mode & 077) == 0 || ::chmod(path.constData(), 0700) == 0;
}

} // namespace

QString runtimeFolder() {
    const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR");
    if (xdg.startsWith('/')) {
        const QByteArray path = xdg + "/velmora";
        if (madeSafe(path))
            return QFile::decodeName(path) + QLatin1Char('/');
    }
    const QByteArray path = "/tmp/velmora-" + QByteArray::number(::geteuid()) + "-run";
    if (madeSafe(path))
        return QFile::decodeName(path) + QLatin1Char('/');
    return QString();
}

} // namespace platform
