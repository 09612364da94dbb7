// Reading a group file whole into a reused buffer of records.
#include "records/GroupFile.h"

#include "records/Peoples.h"

#include <QFile>

#include <limits>
#include <new>

namespace records {

namespace {

// The kernel copies a file fastest into memory that starts on a page, as the file's pages do.
constexpr std::align_val_t kBufferAlignment{4096};

} // namespace

void GroupFile::BufferDelete::operator()(TPeopleRecord* records) const {
    ::operator delete[](records, kBufferAlignment);
}

ReadStatus GroupFile::Read(const QString& groupName) {
    count_ = 0;
    const QString path = groupFilePath(groupName);
    if (path.isEmpty())
        return {ReadOutcome::Missing, {}};
    qint64 got = 0;
    const ReadStatus status = readFileInto(
        QFile::encodeName(path), std::numeric_limits<qint64>::max(),
        [this](qint64 size) {
            const auto wanted = static_cast<std::size_t>(size) / kRecordSize;
            if (wanted > capacity_) {
                // A record is plain bytes, so raw storage serves as records; every byte of it
                // is read over before it is looked at.
                buffer_.reset(
                    static_cast<TPeopleRecord*>(::operator new[](wanted* kRecordSize, kBufferAlignment)));
                capacity_ = wanted;
            }
            return std::span<char>(reinterpret_cast<char*>(buffer_.get()), wanted * kRecordSize);
        },
        &got);
    // Only whole records count; what could not be read whole gives nothing at all.
    count_ = status.unreadable() ? 0 : static_cast<std::size_t>(got) / kRecordSize;
    return status;
}

} // namespace records
