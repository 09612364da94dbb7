// Attached files read and copied, the gallery's file list.
#include "organiser/export/ExportFiles.h"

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

namespace organiser {

std::optional<QByteArray> ReadRegularFile(const QString& path, QString* error) {
    records::FileRead read = records::readWholeFile(path);
    if (read.outcome != records::ReadOutcome::Read) {
        if (error)
            *error = read.unreadable() ? read.reason : QStringLiteral("no such file");
        return std::nullopt;
    }
    return std::move(read.bytes);
}

bool SaveExportFile(const QString& path, const QByteArray& bytes, QString* error) {
    records::removeStaleTemporaryCopies(QFileInfo(path).absolutePath());
    return records::writeFileAtomically(path, bytes, error);
}

bool ExportBatch::Add(const QString& path, QByteArray bytes) {
    if (failed_)
        return false;
    const QString folder = QFileInfo(path).absolutePath();
    if (!sweptFolders_.contains(folder)) {
        sweptFolders_.insert(folder);
        records::removeStaleTemporaryCopies(folder);
    }
    pendingBytes_ += bytes.size();
    if (const auto known = pendingIndex_.constFind(path); known != pendingIndex_.cend()) {
        pendingBytes_ -= pending_[*known].bytes.size();
        pending_[*known].bytes = std::move(bytes);
    } else {
        pendingIndex_.insert(path, pending_.size());
        pending_.push_back({path, std::move(bytes)});
    }
    return pendingBytes_ < pendingBound_ || Flush();
}

bool ExportBatch::Flush() {
    if (failed_)
        return false;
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

bool SaveGroupPeopleFiles(const records::TPeoples& peoples, const QString& folder, ExportBatch& files) {
    for (int i = 0; i < peoples.Count(); ++i) {
        const QString name = records::StripFileNameChars(records::shortText(peoples.RecordAt(i)->nameid)) +
                             QStringLiteral(".peo");
        if (!files.Add(records::joinPath(folder, name), peoples.PeopleFileBytes(i)))
            return false;
    }
    return files.Flush();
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
    if (!bytes) {
        if (error)
            *error = source + QStringLiteral(": ") + reason;
        return false;
    }
    if (!records::writeFileAtomically(target, *bytes, &reason)) {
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
