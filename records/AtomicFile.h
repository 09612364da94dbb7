// Files are never half-written: every file the system writes goes through here.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace records {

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

// One file of a batch save.
struct FileToWrite {
    QString path;
    QByteArray bytes;
    int newFileMode = 0666;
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
