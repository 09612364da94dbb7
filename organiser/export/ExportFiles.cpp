// Attached files read and copied, the gallery's file list.
#include "organiser/export/ExportFiles.h"

#include "records/AtomicFile.h"
#include "records/Codec1251.h"
#include "records/Folders.h"
#include "records/NameCollation.h"
#include "records/TextLines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace organiser {

std::optional<QByteArray> ReadRegularFile(const QString& path, QString* error) {
    const QFileInfo info(path);
    if (!info.isFile()) {
        if (error)
            *error = info.exists() ? QStringLiteral("not a regular file") : QStringLiteral("no such file");
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return bytes;
}

QByteArray TextFileBytes(const QString& text) {
    return records::toCp1251(records::joinLinesCrLf(records::splitLines(text)));
}

bool CopyAttachmentInto(const QString& attachedPath, const QString& folder, QString* error) {
    const QString source = records::AttachedFileLocation(attachedPath);
    const QString name = records::FileNameOnly(attachedPath);
    if (source.isEmpty() || !QFileInfo(source).isFile() || name.isEmpty() || name == QStringLiteral(".") ||
        name == QStringLiteral(".."))
        return true;
    const QString target = records::joinPath(folder, name);
    const QFileInfo targetInfo(target);
    if (targetInfo.exists() || targetInfo.isSymLink())
        return true;
    QString reason;
    const std::optional<QByteArray> bytes = ReadRegularFile(source, &reason);
    if (!bytes || !records::writeFileAtomically(target, *bytes, &reason)) {
        if (error)
            *error = target + QStringLiteral(": ") + reason;
        return false;
    }
    return true;
}

QStringList GalleryFileNames(const QString& folder) {
    static const QStringList masks{
        QStringLiteral(".bmp"), QStringLiteral(".gif"), QStringLiteral(".jpg"), QStringLiteral(".jpeg"),
        QStringLiteral(".ico"), QStringLiteral(".emf"), QStringLiteral(".wmf"),
    };
    const QStringList all = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    QStringList names;
    QSet<QString> taken;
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
