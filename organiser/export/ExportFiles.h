// Reading and copying attached files for the exports and the record exchange. Only existing
// regular files are read or copied: a pipe or a device could hang the program or fill the disk.
#pragma once

#include "records/AtomicFile.h"
#include "records/Peoples.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace organiser {

// The bytes of a regular file; nothing (and the reason, when asked) for anything else.
std::optional<QByteArray> ReadRegularFile(const QString& path, QString* error = nullptr);

// Saves one file of an export into a folder the user chose, whole. The temporary copies that a
// killed save left in that folder are removed first, since no start-up sweep reaches it.
bool SaveExportFile(const QString& path, const QByteArray& bytes, QString* error);

// The many files of one command, saved as SaveExportFile saves one but synced together: a file
// by file sync makes a command of thousands of files take seconds. Pending files are written
// once they reach a memory bound, and at Flush.
class ExportBatch {
public:
    static constexpr qint64 DefaultPendingBound = 64 * 1024 * 1024;
    explicit ExportBatch(qint64 pendingBound = DefaultPendingBound) : pendingBound_(pendingBound) {}

    // A later file of a path replaces an earlier one, as writing one after the other would.
    // False once a write failed; nothing more is written then.
    bool Add(const QString& path, QByteArray bytes);
    bool Flush();

    // After a failure: the file that failed and the system's reason.
    const QString& FailedPath() const { return failedPath_; }
    const QString& Error() const { return error_; }

private:
    std::vector<records::FileToWrite> pending_;
    QHash<QString, std::size_t> pendingIndex_;
    QSet<QString> sweptFolders_;
    qint64 pendingBytes_ = 0;
    qint64 pendingBound_;
    bool failed_ = false;
    QString failedPath_;
    QString error_;
};

// A text as the system writes text files: every line followed by CR LF, in Windows-1251.
QByteArray TextFileBytes(const QString& text);

// Every record of the group as a single-record file in folder, named after its display name
// without the characters no file name may hold; of two records of one name the later one's file
// stands. False when a file failed, which files tells.
bool SaveGroupPeopleFiles(const records::TPeoples& peoples, const QString& folder, ExportBatch& files);

// Copies the attached file (a "FILE:" path) into folder under its bare name. A file of that name
// already there is left untouched and nothing is copied, as when the attachment is no regular
// file or its bare name is no plain name. False only when a copy failed, with the path of the
// file that failed (the attachment when it could not be read, else the copy) and the reason.
bool CopyAttachmentInto(const QString& attachedPath, const QString& folder, QString* error);

// The picture files of a folder for the gallery: the names that the masks "*.bmp", "*.gif",
// "*.jpg", "*.jpeg", "*.ico", "*.emf", "*.wmf" match in any letter case, hidden ones included,
// folders left out, each once, in name order with letter case ignored.
QStringList GalleryFileNames(const QString& folder);

} // namespace organiser
