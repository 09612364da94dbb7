// Reading a group file whole into an array of records.
#include "records/GroupFile.h"

#include "records/Peoples.h"

#include <QFile>

#include <limits>

namespace records {

ReadStatus readGroupFile(const QString& groupName, RecordArray& records) {
    records.clear();
    const QString path = groupFilePath(groupName);
    if (path.isEmpty())
        return {ReadOutcome::Missing, {}};
    qint64 got = 0;
    const ReadStatus status = readFileInto(
        QFile::encodeName(path), std::numeric_limits<qint64>::max(),
        [&records](qint64 size) { return records.replaceWith(static_cast<std::size_t>(size) / kRecordSize); },
        &got);
    // Only whole records count; what could not be read whole gives nothing at all.
    records.truncate(status.unreadable() ? 0 : static_cast<std::size_t>(got) / kRecordSize);
    return status;
}

} // namespace records
