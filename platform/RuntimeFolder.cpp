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

QByteArray absoluteVariable(const char* name) {
    const QByteArray value = qgetenv(name);
    return value.startsWith('/') ? value : QByteArray();
}

QByteArray folderName() {
    return "velmora-" + QByteArray::number(::geteuid()) + "-run";
}

// The user's own cache folder, made when missing: no one else can take a name there first.
QByteArray cacheFolder() {
    QByteArray path = absoluteVariable("XDG_CACHE_HOME");
    if (path.isEmpty()) {
        const QByteArray home = absoluteVariable("HOME");
        if (home.isEmpty())
            return {};
        path = home + "/.cache";
    }
    ::mkdir(path.constData(), 0700);
    return path;
}

} // namespace

QString runtimeFolder() {
    const QByteArray xdg = absoluteVariable("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty() && madeSafe(xdg + "/velmora"))
        return QFile::decodeName(xdg + "/velmora/");
    QByteArray temp = absoluteVariable("TMPDIR");
    if (temp.isEmpty())
        temp = "/tmp";
    if (madeSafe(temp + '/' + folderName()))
        return QFile::decodeName(temp + '/' + folderName() + '/');
    const QByteArray cache = cacheFolder();
    if (!cache.isEmpty() && madeSafe(cache + '/' + folderName()))
        return QFile::decodeName(cache + '/' + folderName() + '/');
    return QString();
}

} // namespace platform
