// Reading a group file whole into a reused buffer of records.
#include "records/GroupFile.h"

#include "records/Peoples.h"

#include <QFile>

#include <new>

namespace records {

namespace {

// The kernel copies a file fastest into memory that starts on a page, as the file's pages do.
constexpr std::align_val_t kBufferAlignment{4096};

} // namespace

void GroupFile::BufferDelete::operator()(TPeopleRecord* records) const {
    ::operator delete[](records, kBufferAlignment);
}

void GroupFile::Read(const QString& groupName) {
    count_ = 0;
    const QString path = groupFilePath(groupName);
    if (path.isEmpty())
        return;
    QFile file(path);
    // Unbuffered: the records go straight from the file into the buffer.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return;
    const auto wanted = static_cast<std::size_t>(file.size()) / kRecordSize;
    if (wanted > capacity_) {
        // A record is plain bytes, so raw storage serves as records; every byte of it is read
        // over before it is looked at.
        const std::size_t bytes = wanted * kRecordSize;
        buffer_.reset(static_cast<TPeopleRecord*>(::operator new[](bytes, kBufferAlignment)));
        capacity_ = wanted;
    }
    const qint64 got =
        file.read(reinterpret_cast<char*>(buffer_.get()), static_cast<qint64>(wanted * kRecordSize));
    // The file may have become shorter since its size was asked.
    count_ = got > 0 ? static_cast<std::size_t>(got) / kRecordSize : 0;
}

} // namespace records
