// GroupFile: the records of one group file, read whole and visited where they lie.
#pragma once

#include "records/FileRead.h"
#include "records/PeopleRecord.h"

#include <QString>

#include <cstddef>
#include <memory>
#include <span>

namespace records {

// The one reader of group files. One read brings the whole file into a buffer that the next
// group reuses, so a scan over many groups copies each record once and allocates little. The
// records come in file order; TPeoples puts them in display-name order.
class GroupFile {
public:
    // Replaces the records held with those of the group's file (groupFilePath). A missing file,
    // or a name that names no file, gives no records (Missing); a file that could not be read
    // whole gives none either and says so (Unreadable, with the system's reason). A trailing
    // piece shorter than a record is ignored.
    ReadStatus Read(const QString& groupName);

    int Count() const { return static_cast<int>(count_); }
    // In file order; valid until the next Read.
    std::span<const TPeopleRecord> Records() const { return {buffer_.get(), count_}; }

private:
    struct BufferDelete {
        void operator()(TPeopleRecord* records) const;
    };

    std::unique_ptr<TPeopleRecord[], BufferDelete> buffer_;
    std::size_t capacity_ = 0;
    std::size_t count_ = 0;
};

} // namespace records
