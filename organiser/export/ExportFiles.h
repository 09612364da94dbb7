// Reading and copying attached files for the exports and the record exchange. Only existing
// regular files are read or copied: a pipe or a device could hang the program or fill the disk.
// Copies go in blocks: memory does not grow with the size of the file.
#pragma once

#include "records/AtomicFile.h"
#include "records/Peoples.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace organiser {

// What became of a copy: done (or, for an attachment, nothing to copy), failed (with a reason
// to report), or stopped as the program ends: the command then ends too, reporting nothing.
enum class CopyOutcome { Done, Failed, Stopped };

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
    // The same for a file whose content produce hands over when the batch is written; it takes
    // no memory of the batch's bound.
    bool Add(const QString& path, records::ContentProducer produce);
    bool Flush();

    // After a failure: the file that failed and the system's reason.
    const QString& FailedPath() const { return failedPath_; }
    const QString& Error() const { return error_; }

private:
    bool add(records::FileToWrite file);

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

// The lines of an attached text file as the system writes text files: its bytes as they are,
// every line followed by CR LF, up to its first NUL, read and written a block at a time. An
// attachment that cannot be opened (missing, or no regular file) gives the single line
// "Присоединённый файл не найден!"; one whose read fails part-way fails the file's save.
records::ContentProducer AttachedTextLines(const QString& source);

// Every record of the group as a single-record file in folder, named after its display name
// without the characters no file name may hold; of two records of one name the later one's file
// stands. False when a file failed, which files tells.
bool SaveGroupPeopleFiles(const records::TPeoples& peoples, const QString& folder, ExportBatch& files);

// Copies the file at source over path, a file of an export in a folder the user chose, in
// blocks, as CopyWithProgress copies over progressOwner; the temporary copies a killed save left
// in that folder go first, as SaveExportFile removes them. On failure error names the file that
// failed (the source when it could not be read, a missing one too, else path) and the reason.
CopyOutcome CopyExportFile(const QString& source, const QString& path, QString* error,
                           QWidget* progressOwner = nullptr);

// Copies the attached file (a "FILE:" path) into folder under its bare name, as CopyExportFile
// copies, but without the sweep: the commands save their record files into that folder too,
// which sweeps it once. A file of that name already there is left untouched and nothing is
// copied, as when the attachment is missing or its bare name is no plain name. An attachment that
// is there but is no regular file (a FIFO, a device, a link to one, a folder) fails as one that
// cannot be read.
CopyOutcome CopyAttachmentInto(const QString& attachedPath, const QString& folder, QString* error,
                               QWidget* progressOwner = nullptr);

// The attached file of rec, when its comment names one, copied into folder as CopyAttachmentInto
// copies it; a copy that failed is handed to report, with its reason. False when the copy was
// stopped as the program ends: the command is then to end without a word.
bool CopyRecordAttachment(const records::TPeopleRecord& rec, const QString& folder, QWidget* progressOwner,
                          const std::function<void(const QString& reason)>& report);

// The picture files of a folder for the gallery: the names that the masks "*.bmp", "*.gif",
// "*.jpg", "*.jpeg", "*.ico", "*.emf", "*.wmf" match in any letter case, hidden ones included,
// folders left out, each once, in name order with letter case ignored.
QStringList GalleryFileNames(const QString& folder);

} // namespace organiser
