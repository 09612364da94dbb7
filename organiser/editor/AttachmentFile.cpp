// Attachment captions and store file names.
#include "organiser/editor/AttachmentFile.h"

#include "organiser/windows/CopyProgress.h"
#include "records/AtomicFile.h"
#include "records/FileRead.h"
#include "records/Folders.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace organiser {

namespace {

const QString kMarker = QStringLiteral("FILE:");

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
                                                     QString* error, QWidget* progressOwner) {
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
    // A move on one file system is a rename (of a link itself, when path is one), and never
    // replaces a file that came into the store since it was looked for.
    const QByteArray from = QFile::encodeName(path);
    const QByteArray to = QFile::encodeName(target);
    int renamed = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    // A file system that cannot promise it: the look for the name above has to do.
    if (renamed != 0 && (errno == EINVAL || errno == ENOSYS))
        renamed = ::rename(from.constData(), to.constData());
    if (renamed == 0)
        return target;
    if (errno != EXDEV)
        return refused(records::detail::systemReason(errno));
    // From another file system the file is copied in blocks by the one opening rule (a FIFO put
    // there since it was chosen holds nothing), and the original removed once the copy stands.
    // A copy a killed move left in the store goes first, as no sweep at start reaches the store.
    // Removing a file of gigabytes takes its moment too: it is done on the copy's thread.
    records::removeStaleTemporaryCopies(store);
    QString notRemoved;
    const records::CopyResult copy = CopyWithProgress(progressOwner, path, target, [&] {
        if (::unlink(from.constData()) != 0) {
            notRemoved = records::detail::systemReason(errno);
            QFile::remove(target);
        }
    });
    if (copy.stopped) {
        if (error)
            error->clear();
        return std::nullopt;
    }
    if (copy.source.outcome != records::ReadOutcome::Read)
        return refused(copy.source.unreadable() ? copy.source.reason : records::detail::systemReason(ENOENT));
    if (!copy.ok())
        return refused(copy.targetError);
    if (!notRemoved.isNull())
        return refused(notRemoved);
    return target;
}

} // namespace organiser
