// Attachment captions and store file names.
#include "organiser/editor/AttachmentFile.h"

#include "records/Folders.h"

#include <QFile>
#include <QFileInfo>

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
    QFile file(path);
    if (!file.rename(target)) {
        if (error)
            *error =
                QStringLiteral("Cannot move file \"%1\" to \"%2\". %3").arg(path, target, file.errorString());
        return std::nullopt;
    }
    return target;
}

} // namespace organiser
