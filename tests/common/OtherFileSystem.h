// A folder of its own on a second file system (tmpfs under /dev/shm), for moves and copies that
// cannot be a rename; where there is none, the tests and benchmarks that need one say they skip.
#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace testing_support {

class OtherFileSystem {
public:
    // A folder under /dev/shm, usable when it lies on another file system than here.
    explicit OtherFileSystem(const QString& here) {
        struct stat ours {};
        struct stat theirs {};
        usable_ = dir_.isValid() && ::stat(QFile::encodeName(here).constData(), &ours) == 0 &&
                  ::stat(QFile::encodeName(dir_.path()).constData(), &theirs) == 0 &&
                  ours.st_dev != theirs.st_dev;
    }

    bool usable() const { return usable_; }
    // Why a test that needs the folder is skipped.
    static const char* missing() { return "no second file system (/dev/shm) here: every move is a rename"; }
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_{QStringLiteral("/dev/shm/velmora-test-XXXXXX")};
    bool usable_ = false;
};

} // namespace testing_support
