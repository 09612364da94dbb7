// Reading group files: whole into an array of records, or a slice of records at a time for those
// who only look at the records.
#pragma once

#include "records/FileRead.h"
#include "records/PeopleRecord.h"
#include "records/RecordArray.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <limits>
#include <memory>
#include <new>
#include <span>

namespace records {

// Replaces what records holds with the records of the group's file (groupFilePath), in file
// order, with one read straight into the array. A missing file, or a name that names no file,
// gives no records (Missing); a file that could not be read whole gives none either and says so
// (Unreadable, with the system's reason), as does a file larger than the memory the process can
// have (Unreadable, "недостаточно памяти"): nothing is thrown. A trailing piece shorter than a
// record is ignored. identity, when given, learns the file read (Missing when there was none,
// Unknown when it could not be opened).
ReadStatus readGroupFile(const QString& groupName, RecordArray& records, FileIdentity* identity = nullptr);

// Reads group files a slice of records at a time into one buffer that every slice and every group
// reuses: each record is looked at while the processor's cache still holds it, and a scan needs
// no memory the size of its largest group. Only whole records count, as when a group is loaded.
class GroupSlices {
public:
    // Hands every whole record of the group's file to visit(record, position), in file order,
    // until visit returns false. A missing file, or a name that names no file, has none (Missing);
    // Unreadable when the file exists but could not be read whole, and whatever was handed over
    // of it is then to be dropped. Memory that cannot be had for the buffer (taken at the first
    // read; faults::Op::Allocate on the group's file injects it) makes the read Unreadable
    // ("недостаточно памяти"), never an exception. What visit throws, std::bad_alloc included, is passed
    // on to the caller with the file closed: the memory visit could not have is the caller's
    // own failure, not the file's.
    template <typename Visit> ReadStatus read(const QString& groupName, const Visit& visit);

private:
    // The room for a file of size bytes: the buffer, and the file's whole records. Without memory
    // for the buffer, no room at all and noBuffer set.
    ReadRoom room(const QByteArray& nativePath, qint64 size, bool& noBuffer);

    static constexpr qint64 kRecordBytes = qint64(kRecordSize);
    // 256 records, about 1 MB: few reads, and a slice still in the processor's cache when its
    // records are looked at (smaller slices cost more in reads than they save).
    static constexpr std::size_t kSliceBytes = 256 * kRecordSize;
    static constexpr std::align_val_t kPage{4096};
    struct Free {
        void operator()(TPeopleRecord* p) const { ::operator delete[](p, kPage); }
    };
    std::unique_ptr<TPeopleRecord[], Free> slice_;
};

// The native path of a group's file; empty for a name that names no file.
QByteArray nativeGroupPath(const QString& groupName);

template <typename Visit> ReadStatus GroupSlices::read(const QString& groupName, const Visit& visit) {
    const QByteArray native = nativeGroupPath(groupName);
    if (native.isEmpty())
        return {ReadOutcome::Missing, {}};
    int position = 0;
    bool noBuffer = false;
    const ReadStatus status = readFileInSlices(
        native, std::numeric_limits<qint64>::max(),
        [this, &native, &noBuffer](qint64 size) { return room(native, size, noBuffer); },
        [this, &visit, &position](std::span<const char> piece) {
            const auto wholeRecords = static_cast<qint64>(piece.size()) / kRecordBytes;
            for (qint64 i = 0; i < wholeRecords; ++i) {
                if (!visit(slice_[std::size_t(i)], position++))
                    return false;
            }
            return true;
        });
    if (noBuffer)
        return {ReadOutcome::Unreadable, notEnoughMemory()};
    return status;
}

} // namespace records
