// Reading and copying attached files for the exports and the record exchange. Only existing
// regular files are read or copied: a pipe or a device could hang the program or fill the disk.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace organiser {

// The bytes of a regular file; nothing (and the reason, when asked) for anything else.
std::optional<QByteArray> ReadRegularFile(const QString& path, QString* error = nullptr);

// A text as the system writes text files: every line followed by CR LF, in Windows-1251.
QByteArray TextFileBytes(const QString& text);

// Copies the attached file (a "FILE:" path) into folder under its bare name. A file of that name
// already there is left untouched and nothing is copied, as when the attachment is no regular
// file or its bare name is no plain name. False, with the reason, only when a copy failed.
bool CopyAttachmentInto(const QString& attachedPath, const QString& folder, QString* error);

// The picture files of a folder for the gallery: the names that the masks "*.bmp", "*.gif",
// "*.jpg", "*.jpeg", "*.ico", "*.emf", "*.wmf" match in any letter case, hidden ones included,
// folders left out, each once, in name order with letter case ignored.
QStringList GalleryFileNames(const QString& folder);

} // namespace organiser
