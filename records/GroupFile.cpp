// Reading a group file whole into a reused buffer of records.
#include "records/GroupFile.h"

#include "records/Peoples.h"

#include <QFile>

namespace records {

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
        // Every byte is read over before it is looked at, so nothing needs clearing first.
        buffer_ = std::make_unique_for_overwrite<TPeopleRecord[]>(wanted);
        capacity_ = wanted;
    }
    const qint64 got =
        file.read(reinterpret_cast<char*>(buffer_.get()), static_cast<qint64>(wanted * kRecordSize));
    // The file may have become shorter since its size was asked.
    count_ = got > 0 ? static_cast<std::size_t>(got) / kRecordSize : 0;
}

} // namespace records
