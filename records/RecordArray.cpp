// The page-aligned block of records that group files are read into.
#include "records/RecordArray.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include <sys/mman.h>

namespace records {

namespace {

// The kernel copies a file fastest into memory that starts on a page, as the file's pages do.
constexpr std::align_val_t kBlockAlignment{4096};

// From this size on a block is mapped on its own, in large pages where the system offers them,
// and its pages are made at once: taking them one fault at a time costs more than the read.
constexpr std::size_t kMappedBlockBytes = std::size_t(1) << 20;

// A large block more than this many times larger than the records read into it is given back,
// so that a small group opened after a huge one does not keep the huge one's memory; smaller
// blocks stay, so a scan over groups of many sizes takes memory once.
constexpr std::size_t kKeptOversize = 4;
constexpr std::size_t kAlwaysKeptBytes = std::size_t(64) << 20;

// Making pages holds the process's memory-map lock, which every other thread needs to take or
// give back memory: a group read on another thread makes its pages a piece at a time, so that
// the window's thread, allocating to paint, never waits longer than one piece.
constexpr std::size_t kPopulatePiece = std::size_t(2) << 20;

void populate(char* block, std::size_t bytes) {
    for (std::size_t done = 0; done < bytes; done += kPopulatePiece) {
        if (::madvise(block + done, std::min(kPopulatePiece, bytes - done), MADV_POPULATE_WRITE) != 0)
            return;
    }
}

} // namespace

TPeopleRecord* RecordArray::newBlock(std::size_t capacity) {
    const std::size_t bytes = capacity * sizeof(TPeopleRecord);
    // A record is plain bytes, so raw storage serves as records; every byte of it is written
    // before it is read.
    if (bytes < kMappedBlockBytes)
        return static_cast<TPeopleRecord*>(::operator new(bytes, kBlockAlignment));
    void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        throw std::bad_alloc();
    // Both are hints: where they are refused, the pages come one fault at a time.
    ::madvise(block, bytes, MADV_HUGEPAGE);
    populate(static_cast<char*>(block), bytes);
    return static_cast<TPeopleRecord*>(block);
}

void RecordArray::freeBlock(TPeopleRecord* block, std::size_t capacity) {
    if (!block)
        return;
    const std::size_t bytes = capacity * sizeof(TPeopleRecord);
    if (bytes < kMappedBlockBytes)
        ::operator delete(block, kBlockAlignment);
    else
        ::munmap(block, bytes);
}

RecordArray::~RecordArray() {
    freeBlock(block_, capacity_);
}

RecordArray::RecordArray(RecordArray&& other) noexcept
    : block_(std::exchange(other.block_, nullptr)), capacity_(std::exchange(other.capacity_, 0)),
      size_(std::exchange(other.size_, 0)) {}

RecordArray& RecordArray::operator=(RecordArray&& other) noexcept {
    if (this != &other) {
        freeBlock(block_, capacity_);
        block_ = std::exchange(other.block_, nullptr);
        capacity_ = std::exchange(other.capacity_, 0);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

std::span<char> RecordArray::replaceWith(std::size_t count) {
    size_ = 0;
    const bool oversized =
        capacity_ * sizeof(TPeopleRecord) > kAlwaysKeptBytes && capacity_ / kKeptOversize > count;
    if (count > capacity_ || oversized) {
        freeBlock(block_, capacity_);
        block_ = nullptr;
        capacity_ = 0;
        if (count > 0) {
            block_ = newBlock(count);
            capacity_ = count;
        }
    }
    size_ = count;
    return {reinterpret_cast<char*>(block_), count * sizeof(TPeopleRecord)};
}

void RecordArray::truncate(std::size_t count) {
    size_ = std::min(size_, count);
}

void RecordArray::append(const TPeopleRecord& rec) {
    if (size_ == capacity_) {
        const std::size_t capacity = std::max<std::size_t>(16, capacity_ + capacity_ / 2);
        TPeopleRecord* grown = newBlock(capacity);
        if (size_ > 0)
            std::memcpy(static_cast<void*>(grown), block_, size_ * sizeof(TPeopleRecord));
        freeBlock(block_, capacity_);
        block_ = grown;
        capacity_ = capacity;
    }
    std::memcpy(static_cast<void*>(block_ + size_), &rec, sizeof rec);
    ++size_;
}

} // namespace records
