// Reading group files whole into an array of records, or a slice at a time.
#include "records/GroupFile.h"

#include "records/FileFaults.h"
#include "records/Peoples.h"

#include <QFile>

#include <limits>
#include <new>

namespace records {

QByteArray nativeGroupPath(const QString& groupName) {
    const QString path = groupFilePath(groupName);
    return path.isEmpty() ? QByteArray() : QFile::encodeName(path);
}

ReadStatus readGroupFile(const QString& groupName, RecordArray& records, FileIdentity* identity) {
    records.clear();
    FileIdentity learnt;
    const QByteArray native = nativeGroupPath(groupName);
    if (native.isEmpty()) {
        if (identity)
            *identity = FileIdentity::missing();
        return {ReadOutcome::Missing, {}};
    }
    qint64 got = 0;
    ReadStatus status;
    try {
        status = readFileInto(
            native, std::numeric_limits<qint64>::max(),
            [&records, &native](qint64 size) {
                faults::throwIfAllocationFails(native);
                return records.replaceWith(static_cast<std::size_t>(size) / kRecordSize);
            },
            &got, &learnt);
    } catch (const std::bad_alloc&) {
        // A damaged file's size, or a group larger than the memory this process may take: a
        // failed read like any other, on whichever thread it happens. The descriptor was
        // closed on the way out of the read.
        status = {ReadOutcome::Unreadable, notEnoughMemory()};
    }
    // Only whole records count; what could not be read whole gives nothing at all.
    records.truncate(status.unreadable() ? 0 : static_cast<std::size_t>(got) / kRecordSize);
    if (identity)
        *identity = status.outcome == ReadOutcome::Missing ? FileIdentity::missing() : learnt;
    return status;
}

ReadRoom GroupSlices::room(const QByteArray& nativePath, qint64 size, bool& noBuffer) {
    try {
        faults::throwIfAllocationFails(nativePath);
        if (!slice_)
            slice_.reset(static_cast<TPeopleRecord*>(::operator new[](kSliceBytes, kPage)));
    } catch (const std::bad_alloc&) {
        // Only the reader's own memory is caught here: what its callers' visits cannot have is
        // theirs to report.
        noBuffer = true;
        return {};
    }
    return {std::span<char>(reinterpret_cast<char*>(slice_.get()), kSliceBytes),
            size / kRecordBytes * kRecordBytes};
}

} // namespace records
