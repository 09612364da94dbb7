// Attached files read and copied, the gallery's file list.
#include "organiser/export/ExportFiles.h"

#include "organiser/windows/CopyProgress.h"
#include "records/AtomicFile.h"
#include "records/Codec1251.h"
#include "records/FileRead.h"
#include "records/Folders.h"
#include "records/NameCollation.h"
#include "records/TextLines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <span>

namespace organiser {

// The folder is swept on every call, before the write, and the write's result and error come back
// as they are.
bool SaveExportFile(const QString& path, const QByteArray& bytes, QString* error) {
    records::removeStaleTemporaryCopies(QFileInfo(path).absolutePath());
    return records::writeFileAtomically(path, bytes, error);
}

bool ExportBatch::Add(const QString& path, QByteArray bytes) {
    return add({path, std::move(bytes)});
}

bool ExportBatch::Add(const QString& path, records::ContentProducer produce) {
    return add({path, {}, 0666, std::move(produce)});
}

// Once a flush has failed, every add is refused. A folder is swept only when its first file comes
// in. The new size is counted before a replaced file's size is taken off, and the replacement
// keeps the replaced file's place in the write order.
bool ExportBatch::add(records::FileToWrite file) {
    if (failed_)
        return false;
    const QString folder = QFileInfo(file.path).absolutePath();
    if (!sweptFolders_.contains(folder)) {
        sweptFolders_.insert(folder);
        records::removeStaleTemporaryCopies(folder);
    }
    pendingBytes_ += file.bytes.size();
    if (const auto known = pendingIndex_.constFind(file.path); known != pendingIndex_.cend()) {
        pendingBytes_ -= pending_[*known].bytes.size();
        pending_[*known] = std::move(file);
    } else {
        pendingIndex_.insert(file.path, pending_.size());
        pending_.push_back(std::move(file));
    }
    // Below the bound the file only waits; at or above it, all pending files are written. With the
    // default bound, files of 40 MiB then 30 MiB: 40 waits, 70 reaches 64 and both are written.
    return pendingBytes_ < pendingBound_ || Flush();
}

bool ExportBatch::Flush() {
    if (failed_)
        return false;
    // A short count of saved files marks the batch failed for good, with failedPath_ and error_
    // handed to the write for its report. The pending list is emptied even then, so nothing is
    // tried again.
    const int saved = records::writeFilesAtomically(pending_, &failedPath_, &error_);
    failed_ = saved != int(pending_.size());
    pending_.clear();
    pendingIndex_.clear();
    pendingBytes_ = 0;
    return !failed_;
}

QByteArray TextFileBytes(const QString& text) {
    return records::toCp1251(records::joinLinesCrLf(records::splitLines(text)));
}

namespace {

// Turns bytes into lines ended by CR LF as they come, a block at a time: CR LF, a lone CR and a
// lone LF each end a line, the text ends at its first NUL, and a line still open at the end is
// ended too, as splitting the whole text into lines and joining them again would.
class CrLfLines {
public:
    explicit CrLfLines(records::ContentSink& sink) : sink_(sink) {}

    // False once the text has ended (a NUL) or the sink failed.
    bool take(std::span<const char> bytes) {
        // out_ is refilled for each block, while afterCr_ and lineOpen_ carry over between blocks.
        // For blocks "a\r" and "\nb", the first writes "a\r\n", the LF opening the second is
        // dropped as the end of that CR LF, and finish ends the open "b".
        out_.clear();
        bool more = true;
        for (const char c : bytes) {
            // Bytes before the NUL in this block are still written; the false return stops the
            // reading.
            if (c == '\0') {
                more = false;
                break;
            }
            if (c == '\n' && afterCr_) {
                afterCr_ = false;
                continue;
            }
            afterCr_ = c == '\r';
            // Whether the last byte kept was text. finish ends the line only then, so an empty
            // text, or one that ends in a line end, gets no extra CR LF.
            lineOpen_ = c != '\r' && c != '\n';
            if (lineOpen_)
                out_ += c;
            else
                out_ += "\r\n";
        }
        return sink_.write({out_.constData(), std::size_t(out_.size())}) && more;
    }
    bool finish() { return !lineOpen_ || sink_.write({"\r\n", 2}); }

private:
    records::ContentSink& sink_;
    QByteArray out_;
    bool afterCr_ = false;
    bool lineOpen_ = false;
};

} // namespace

records::ContentProducer AttachedTextLines(const QString& source) {
    return [source](records::ContentSink& sink) {
        const QByteArray path = QFile::encodeName(source);
        const int fd = records::detail::openForReading(path);
        // A file that cannot be opened is no failure: the missing-file line is written instead,
        // and only the sink's result counts.
        if (fd < 0) {
            const QByteArray missing = TextFileBytes(QStringLiteral("Присоединённый файл не найден!"));
            return sink.write({missing.constData(), std::size_t(missing.size())});
        }
        const records::detail::ClosingFile closing{fd};
        constexpr qint64 blockBytes = 128 * 1024;
        const auto block = std::make_unique_for_overwrite<char[]>(std::size_t(blockBytes));
        CrLfLines lines(sink);
        for (;;) {
            const qint64 n = records::detail::readSome(fd, path, block.get(), blockBytes);
            if (n < 0) {
                sink.fail(source + QStringLiteral(": ") + records::detail::systemReason(errno));
                return false;
            }
            // Zero bytes read is the end of the file. take returns false at a NUL or after a
            // failed write, and either one ends the loop.
            if (n == 0 || !lines.take({block.get(), std::size_t(n)}))
                break;
        }
        return !sink.failed() && lines.finish();
    };
}

bool SaveGroupPeopleFiles(const records::TPeoples& peoples, const QString& folder, ExportBatch& files) {
    for (int i = 0; i < peoples.Count(); ++i) {
        // The name comes from the display name with the forbidden characters stripped. Two records
        // of one name give one path, so the batch keeps the later file.
        const QString name = records::StripFileNameChars(records::shortText(peoples.RecordAt(i)->nameid)) +
                             QStringLiteral(".peo");
        // The first refused file ends the loop and leaves later records unwritten; the final Flush
        // writes what is still pending.
        if (!files.Add(records::joinPath(folder, name), peoples.PeopleFileBytes(i)))
            return false;
    }
    return files.Flush();
}

namespace {

CopyOutcome outcomeOf(const records::CopyResult& copy, const QString& source, const QString& path,
                      QString* error) {
    // Stopped is tested before everything else, so a stopped copy fills no error. For a missing
    // source the reason is built from ENOENT; error may be null.
    if (copy.stopped)
        return CopyOutcome::Stopped;
    if (copy.ok())
        return CopyOutcome::Done;
    if (error) {
        if (copy.source.outcome == records::ReadOutcome::Missing)
            *error = source + QStringLiteral(": ") + records::detail::systemReason(ENOENT);
        else if (copy.source.unreadable())
            *error = source + QStringLiteral(": ") + copy.source.reason;
        else
            *error = path + QStringLiteral(": ") + copy.targetError;
    }
    return CopyOutcome::Failed;
}

} // namespace

CopyOutcome CopyExportFile(const QString& source, const QString& path, QString* error,
                           QWidget* progressOwner) {
    records::removeStaleTemporaryCopies(QFileInfo(path).absolutePath());
    return outcomeOf(CopyWithProgress(progressOwner, source, path), source, path, error);
}

CopyOutcome CopyAttachmentInto(const QString& attachedPath, const QString& folder, QString* error,
                               QWidget* progressOwner) {
    const QString source = records::AttachedFileLocation(attachedPath);
    const QString name = records::FileNameOnly(attachedPath);
    // An attachment with no location, or with no plain bare name, counts as done with nothing
    // copied.
    if (source.isEmpty() || name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return CopyOutcome::Done;
    const QString target = records::joinPath(folder, name);
    const QFileInfo targetInfo(target);
    // isSymLink also catches a dangling link, which exists() misses, so any name already taken
    // leaves the copy undone.
    if (targetInfo.exists() || targetInfo.isSymLink())
        return CopyOutcome::Done;
    const records::CopyResult copy = CopyWithProgress(progressOwner, source, target);
    // A missing attachment is passed over without a word, as the record exchange always did.
    if (copy.source.outcome == records::ReadOutcome::Missing)
        return CopyOutcome::Done;
    return outcomeOf(copy, source, target, error);
}

bool CopyRecordAttachment(const records::TPeopleRecord& rec, const QString& folder, QWidget* progressOwner,
                          const std::function<void(const QString& reason)>& report) {
    const QString attached = records::AttachedFilePath(records::commentText(rec));
    if (attached.isEmpty())
        return true;
    QString reason;
    const CopyOutcome copied = CopyAttachmentInto(attached, folder, &reason, progressOwner);
    // A failure is only reported and the command goes on; only a stop returns false.
    if (copied == CopyOutcome::Failed)
        report(reason);
    return copied != CopyOutcome::Stopped;
}

QStringList GalleryFileNames(const QString& folder) {
    static const QStringList masks{
        QStringLiteral(".bmp"), QStringLiteral(".gif"), QStringLiteral(".jpg"), QStringLiteral(".jpeg"),
        QStringLiteral(".ico"), QStringLiteral(".emf"), QStringLiteral(".wmf"),
    };
    const QStringList all = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    QStringList names;
    QSet<QString> taken;
    // Names are gathered mask by mask, each only once, then sorted; the stable sort keeps that
    // gathering order for names the collation counts as equal.
    for (const QString& mask : masks)
        for (const QString& name : all)
            if (name.endsWith(mask, Qt::CaseInsensitive) && !taken.contains(name)) {
                taken.insert(name);
                names << name;
            }
    std::stable_sort(names.begin(), names.end(), &records::NameCollation::less);
    return names;
}

} // namespace organiser
