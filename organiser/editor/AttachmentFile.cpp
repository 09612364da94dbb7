// Attachment captions and store file names.
#include "organiser/editor/AttachmentFile.h"

#include "records/AtomicFile.h"
#include "records/FileRead.h"
#include "records/Folders.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace organiser {

namespace {

const QString kMarker = QStringLiteral("FILE:");

// Whether path (a link itself, not what it names) and folder are known to lie on different file
// systems, where no rename can move the one into the other.
bool onDifferentFileSystems(const QString& path, const QString& folder) {
    struct stat file {};
    struct stat store {};
    return ::lstat(QFile::encodeName(path).constData(), &file) == 0 &&
           ::stat(QFile::encodeName(folder).constData(), &store) == 0 && file.st_dev != store.st_dev;
}

} // namespace

QString AttachmentFile::Caption(const QString& comment) {
    if (!comment.startsWith(kMarker))
        return QString();
    return QStringLiteral("Присоединённый файл:\n\r") + records::AttachedFilePath(comment);
}

QString AttachmentFile::EnsureTxtExtension(const QString& name) {
    // The extension is what follows the last dot of the name itself, as the original took it.
    if (name.isEmpty() || records::FileNameOnly(name).contains(u'.'))
        return name;
    return name + QStringLiteral(".txt");
}

QString AttachmentFile::StoreFilePath(const QString& folder, const QString& name) {
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'/') || name.contains(u'\\'))
        return QString();
    return records::joinPath(folder, name);
}

QString AttachmentFile::CommentFor(const QString& path) {
    return kMarker + path;
}

std::optional<QString> AttachmentFile::MoveIntoStore(const QString& path, const QString& store,
                                                     QString* error) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"htm" || suffix == u"html")
        return path;
    const QString target = records::joinPath(store, records::FileNameOnly(path));
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(path).absoluteFilePath())
        return path;
    if (QFileInfo::exists(target)) {
        if (error)
            *error = QStringLiteral("Файл с таким именем уже существует в хранилище!");
        return std::nullopt;
    }
    if (!QFileInfo(store).isDir())
        records::MakePath(store);
    const auto refused = [&](const QString& reason) -> std::optional<QString> {
        if (error)
            *error = QStringLiteral("Cannot move file \"%1\" to \"%2\". %3").arg(path, target, reason);
        return std::nullopt;
    };
    // Across file systems QFile::rename copies the file, through an open that would wait on a
    // FIFO put there since it looked: the copy is read by the one opening rule instead, and the
    // original removed once the copy stands.
    if (onDifferentFileSystems(path, store)) {
        const records::FileRead read = records::readWholeFile(path);
        if (read.outcome != records::ReadOutcome::Read)
            return refused(read.unreadable() ? read.reason : QString::fromLocal8Bit(std::strerror(ENOENT)));
        QString reason;
        if (!records::writeFileAtomically(target, read.bytes, &reason))
            return refused(reason);
        QFile original(path);
        if (!original.remove()) {
            QFile::remove(target);
            return refused(original.errorString());
        }
        return target;
    }
    QFile file(path);
    if (!file.rename(target))
        return refused(file.errorString());
    return target;
}

} // namespace organiser
