// GroupFile: the records of one group file, read whole and visited where they lie.
#pragma once

#include "records/FileRead.h"
#include "records/PeopleRecord.h"
#include "records/RecordArray.h"

#include <QString>

#include <span>

namespace records {

// Replaces what records holds with the records of the group's file (groupFilePath), in file
// order, with one read straight into the array. A missing file, or a name that names no file,
// gives no records (Missing); a file that could not be read whole gives none either and says so
// (Unreadable, with the system's reason), as does a file larger than the memory the process can
// have (Unreadable, "not enough memory"): nothing is thrown. A trailing piece shorter than a
// record is ignored.
ReadStatus readGroupFile(const QString& groupName, RecordArray& records);

// The one reader of group files for those who only look at the records. The array is reused,
// so a scan over many groups copies each record once and allocates little. The records come
// in file order; TPeoples puts them in display-name order.
class GroupFile {
public:
    // As readGroupFile.
    ReadStatus Read(const QString& groupName) { return readGroupFile(groupName, records_); }

    int Count() const { return static_cast<int>(records_.size()); }
    // In file order; valid until the next Read.
    std::span<const TPeopleRecord> Records() const { return records_.records(); }

private:
    RecordArray records_;
};

} // namespace records
