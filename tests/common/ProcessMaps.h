// What the process holds: the files mapped into it and its open file descriptors. Tests of
// libraries loaded and freed look here to see them gone.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace testing_support {

// True when a file of that name (the whole path or the name after the last '/') is mapped.
inline bool isMapped(const QString& fileName) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    const QByteArray name = QFile::encodeName(QFileInfo(fileName).fileName());
    for (const QByteArray& line : maps.readAll().split('\n'))
        if (line.endsWith("/" + name))
            return true;
    return false;
}

inline int openFileCount() {
    return int(QDir(QStringLiteral("/proc/self/fd"))
                   .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)
                   .size());
}

} // namespace testing_support
