// Which file a path named when it was read, so that what was read can be told from what stands
// there later.
#pragma once

#include <QString>
#include <QtGlobal>

#include <sys/types.h>

namespace records {

// A file as the system tells it apart: its device and inode, its size and modification time.
// Every save of the store puts a new file in place of the old one, and a change in place moves
// the size or the modification time, so two identities that match name the same, unchanged file.
struct FileIdentity {
    enum class Kind {
        Unknown, // could not be learnt: matches nothing, not even itself
        Missing, // no file stood there
        Present
    };
    Kind kind = Kind::Unknown;
    dev_t device = 0;
    ino_t inode = 0;
    qint64 size = 0;
    qint64 modifiedSeconds = 0;
    qint64 modifiedNanoseconds = 0;

    // What fstat tells of an open descriptor; Unknown when it fails.
    static FileIdentity ofOpen(int fd);
    // What stat tells of path now, following links as an open does: Missing when nothing stands
    // there, Unknown when the system cannot say.
    static FileIdentity ofPath(const QString& path);
    static FileIdentity missing() { return {Kind::Missing}; }

    // Whether both name the same file unchanged, or both found none.
    bool sameAs(const FileIdentity& other) const;
};

} // namespace records
