// Places where a file cannot be written, for the tests of failed writes.
#pragma once

#include <QFile>
#include <QFileInfo>
#include <QString>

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

// A file name so long that no temporary file beside it can be named, whoever runs the test.
inline QString nameTooLongForATemporaryFile() {
    return QString(250, QLatin1Char('n'));
}

} // namespace testing_support
