// RecordArray: records side by side in one page-aligned block, the memory group files are read into.
#pragma once

#include "records/PeopleRecord.h"

#include <cstddef>
#include <span>

namespace records {

// A growable array of plain records. The block is kept across uses, so reading group after group
// into one array takes memory from the system once; records are copied only when the array grows.
class RecordArray {
public:
    RecordArray() = default;
    ~RecordArray();
    RecordArray(RecordArray&& other) noexcept;
    RecordArray& operator=(RecordArray&& other) noexcept;
    RecordArray(const RecordArray&) = delete;
    RecordArray& operator=(const RecordArray&) = delete;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    TPeopleRecord& operator[](std::size_t i) { return block_[i]; }
    const TPeopleRecord& operator[](std::size_t i) const { return block_[i]; }
    std::span<const TPeopleRecord> records() const { return {block_, size_}; }

    // Drops every record and makes room for count new ones, whose bytes the caller writes before
    // anyone reads them; returns that room, the bytes of the array from its start. A block too
    // small, or far larger than needed, is given back before a new one is taken, so the two
    // never stand together.
    std::span<char> replaceWith(std::size_t count);
    // Keeps the first count records (count at most size()).
    void truncate(std::size_t count);
    void clear() { size_ = 0; }
    // Appends a copy; a full block is replaced by one half as large again.
    void append(const TPeopleRecord& rec);

private:
    static TPeopleRecord* newBlock(std::size_t capacity);
    static void freeBlock(TPeopleRecord* block, std::size_t capacity);

    TPeopleRecord* block_ = nullptr;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
};

} // namespace records
