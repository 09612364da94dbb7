// A throw-away program folder (with options/) that ProgramFolder answers while it lives.
#pragma once

#include "records/Folders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace testing_support {

// Creates an options subfolder in a fresh temporary folder and points the records layer's program
// folder at it. The destructor body resets that setting to an empty QString before the dir_ member
// is destroyed, so the folder stops being the program folder before it is deleted.
class TempProgramFolder {
public:
    TempProgramFolder() {
        QDir(dir_.path()).mkpath(QStringLiteral("options"));
        records::setProgramFolderForTesting(dir_.path());
    }
    ~TempProgramFolder() { records::setProgramFolderForTesting(QString()); }
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

    // Ends in '/'.
    QString path() const { return records::ProgramFolder(); }
    QString options() const { return records::OptionsFolder(); }
    // Plain concatenation, so it relies on path() ending in '/'; relativeName may name a file
    // under options/ as well.
    QString file(const QString& name) const { return path() + name; }

    void write(const QString& relativeName, const QByteArray& bytes) const {
        QFile f(file(relativeName));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }
    // A file that cannot be opened reads as empty bytes, the same as an empty file.
    QByteArray read(const QString& relativeName) const {
        QFile f(file(relativeName));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir dir_;
};

} // namespace testing_support
