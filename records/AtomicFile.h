// Files are never half-written: every file the system writes goes through here.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <span>
#include <vector>

namespace records {

// Where the content of a file being saved goes on its way into the temporary copy that will
// replace the file: its producer hands it over a piece at a time, so that no more of it than a
// piece need ever be in memory. Made by the atomic writer, which gives it to the producer.
class ContentSink {
public:
    ContentSink(int fd, const QByteArray& target) : fd_(fd), target_(target) {}
    ContentSink(const ContentSink&) = delete;
    ContentSink& operator=(const ContentSink&) = delete;

    // Appends piece to the copy. False when it could not be written: the save fails with the
    // system's reason, and the producer is to stop.
    bool write(std::span<const char> piece);
    // Appends up to most bytes that the open descriptor source holds from where it stands, copied
    // by the kernel without passing through this process (copy_file_range). Gives the count
    // appended, 0 at the source's end, or -1 with errno set. A failure the kernel reports cannot
    // be told from a failure of the source; failed() then stays false and the producer may carry
    // on reading and writing itself, which finds out which of the two it was.
    qint64 appendFrom(int source, qint64 most);
    // The producer's own failure, when what it hands over could not be had: the save fails with
    // reason.
    void fail(const QString& reason);
    // Whether the copy could not be written, or the producer gave up.
    bool failed() const { return errorNumber_ != 0 || producerFailed_; }

    // After a failure: the system's error number of a write, or 0 and the producer's reason.
    int errorNumber() const { return errorNumber_; }
    const QString& reason() const { return reason_; }

private:
    bool writeRefused();
    void appended(qint64 bytes);

    int fd_;
    const QByteArray& target_; // the file replaced, by which injected failures name it
    int errorNumber_ = 0;
    bool producerFailed_ = false;
    QString reason_;
    // Bytes appended; writeback started up to startedTo_ and waited for up to waitedTo_.
    qint64 written_ = 0;
    qint64 startedTo_ = 0;
    qint64 waitedTo_ = 0;
};

// Hands a file's content to the sink, piece after piece, in order; true once it is all there,
// false when the sink failed or the producer called its fail().
using ContentProducer = std::function<bool(ContentSink& sink)>;

// Writes bytes to a temporary file in the same folder and renames it over path while the copy is
// still locked; the folder is flushed too, so that a save reported done survives a power loss.
// On failure the old file stays as it was, false is returned and, when given, error receives
// the reason, the system's own words included. A path that is a symbolic link writes the file
// it points to. A file without write permission is refused as QSaveFile refuses it (for root,
// whom permissions do not bind: a file with no write bit). A file that exists keeps its
// permissions; a new one gets newFileMode (less the umask), and so does the temporary copy from
// its creation on, so nothing wider ever stands under the target's name.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                         int newFileMode = 0666);

// The same for content that a producer hands over piece by piece, for files whose content is
// not to be held whole in memory; the bytes form is the case of one piece. Memory that the
// producer cannot have (std::bad_alloc) fails the save as "недостаточно памяти".
bool writeFileAtomically(const QString& path, const ContentProducer& produce, QString* error = nullptr,
                         int newFileMode = 0666);

// One file of a batch save: its bytes, or, when produce is set, what that hands over.
struct FileToWrite {
    QString path;
    QByteArray bytes;
    int newFileMode = 0666;
    ContentProducer produce = {};
};

// Saves many files as writeFileAtomically saves one, each whole, but flushes them together:
// every copy is written, all are synced at once, then each is renamed over its target (still
// locked) and each folder is synced once. Stops at the first failure: the files renamed before it are saved,
// the others keep what they held. Returns how many were saved; on a failure *failedPath names the file that
// failed and *error the system's reason.
int writeFilesAtomically(const std::vector<FileToWrite>& files, QString* failedPath = nullptr,
                         QString* error = nullptr);

// Appends to a log-style file (opened for appending, created when missing). Logs only grow,
// so a partial append cannot damage what was there.
bool appendToFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Whether a file name (no folder) has the form of the temporary copies writeFileAtomically
// makes: "~velmora-" and six letters or digits, then ".tmp". The form does not depend on the
// target's name, so a target whose name is as long as a name may be still has its copy.
bool isTemporaryCopyName(const QString& fileName);

// Removes the temporary copies in folder that a save cut short left behind (a killed or crashed
// process): only regular files of that name form, and only those no running save holds.
// Returns how many were removed.
int removeStaleTemporaryCopies(const QString& folder);

// The same in every folder the programs save into: the program folder, its options folder and
// the temp folder. Each program runs it once as it starts.
void removeStaleTemporaryCopiesAtStart();

} // namespace records
