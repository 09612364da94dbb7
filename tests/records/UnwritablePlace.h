// Places where a file cannot be written, for the tests of failed writes.
#pragma once

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <csignal>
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
