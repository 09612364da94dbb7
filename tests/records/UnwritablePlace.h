// Places where a file cannot be written, for the tests of failed writes.
#pragma once

#include "records/FileFaults.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

namespace testing_support {

// Takes the owner's write permission from a file or folder while it lives. Rights that ignore
// permissions (root) still write there: writable() tells, so that a test can skip instead of
// passing for the wrong reason.
class ReadOnly {
public:
    explicit ReadOnly(QString path) : path_(std::move(path)), permissions_(QFile::permissions(path_)) {
        QFile::setPermissions(path_, permissions_ & ~(QFile::WriteOwner | QFile::WriteUser |
                                                      QFile::WriteGroup | QFile::WriteOther));
    }
    ~ReadOnly() { QFile::setPermissions(path_, permissions_); }
    ReadOnly(const ReadOnly&) = delete;
    ReadOnly& operator=(const ReadOnly&) = delete;

    bool writable() const { return ::access(QFile::encodeName(path_).constData(), W_OK) == 0; }

private:
    QString path_;
    QFile::Permissions permissions_;
};

// The system's words for an error number, as failures report them.
inline QString reasonOf(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Injected file failures last while it lives.
class InjectedFaults {
public:
    InjectedFaults() = default;
    ~InjectedFaults() { records::faults::clear(); }
    InjectedFaults(const InjectedFaults&) = delete;
    InjectedFaults& operator=(const InjectedFaults&) = delete;
};

// A folder where the file fileName cannot be written while it lives: the folder's write
// permission is taken and, for a user whom that does not bind (root), the save's opening of
// the file fails as the permission would make it fail.
class UnwritableFolder {
public:
    UnwritableFolder(const QString& folder, const QString& fileName) : readOnly_(folder) {
        if (readOnly_.writable())
            records::faults::failOn(records::faults::Op::Open, EACCES, folder + QLatin1Char('/') + fileName);
    }

private:
    ReadOnly readOnly_;
    InjectedFaults faults_;
};

// No file may grow past one byte while it lives, as on a full disk; binds root too.
class FileSizeLimit {
public:
    FileSizeLimit() {
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = 1;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, SIG_DFL);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
};

} // namespace testing_support
