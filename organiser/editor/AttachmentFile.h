// Attached files of the editor's comment: the caption that names one, and file names in the store.
#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace organiser {

class AttachmentFile {
public:
    // "Присоединённый файл:", a line feed, a carriage return and the path, for a comment that
    // begins with "FILE:"; the empty text for any other comment.
    static QString Caption(const QString& comment);

    // ".txt" appended to a name that is not empty and has no extension.
    static QString EnsureTxtExtension(const QString& name);

    // The path of a file called name in folder, or the empty text when name cannot name a file
    // inside that folder: empty, "." or "..", or holding a folder separator.
    static QString StoreFilePath(const QString& folder, const QString& name);

    // The comment that attaches the file at path.
    static QString CommentFor(const QString& path);

    // Moves the file at path into the store folder under its own name, creating the folder when
    // missing, and gives its new path. HTML pages stay where they are (their pictures lie beside
    // them) and give their own path. A file of that name in the store is never replaced: then, and
    // when the move fails, nothing is moved and error receives the text to report. On one file
    // system the move is a rename; from another it is a copy in blocks, of a regular file only,
    // made as CopyWithProgress makes it over progressOwner, and the original's removal once the
    // copy is saved. A copy stopped as the program ends moves nothing and leaves error empty:
    // there is nothing to report.
    static std::optional<QString> MoveIntoStore(const QString& path, const QString& store, QString* error,
                                                QWidget* progressOwner = nullptr);
};

} // namespace organiser
