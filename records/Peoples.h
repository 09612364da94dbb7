// One group in memory (TPeoples of TPeopleObject), its group file and single-record files.
#pragma once

#include "records/FileIdentity.h"
#include "records/NameCollation.h"
#include "records/PeopleRecord.h"
#include "records/RecordArray.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace records {

// One entry of a group: a copy of one record, with no behaviour of its own. TPeoples keeps its
// records side by side in one array rather than one object each; this is the form for code that
// wants a record as an object of its own.
struct TPeopleObject {
    TPeopleRecord record;
};

// What a file operation of the store reports. The store shows nothing itself: a caller that
// gets a failure shows the error box and writes "Error.log" with these texts.
struct FileResult {
    bool ok = true;
    QString message;  // the text of the error box
    QString procName; // the routine that failed, for "Error.log"

    explicit operator bool() const { return ok; }
    static FileResult failure(QString message, QString procName) {
        return {false, std::move(message), std::move(procName)};
    }
};

// The group file of a group: ProgramFolder() + name + ".pdb". Empty when the name can name no
// file of the program folder (empty, ".", "..", or holding '/' or '\\').
QString groupFilePath(const QString& groupName);

// One group: entries kept sorted by key, addressed by list position 0..Count()-1.
//
// The key is the record's nameid text when it was added; Put changes neither key nor
// position, so an edited entry moves only when the group is saved and loaded again. Keys
// compare through NameCollation; entries with equal keys keep the order they came in (file
// order when loaded), though callers are promised no order among them.
//
// Get, Put and Delete refuse a position outside 0..Count()-1: they return false and change
// nothing (also in release builds). Callers test positions first; the refusal only keeps a
// slip from touching memory.
//
// Records enter and leave only as copies.
class TPeoples {
public:
    TPeoples();
    ~TPeoples();
    TPeoples(const TPeoples&) = delete;
    TPeoples& operator=(const TPeoples&) = delete;
    TPeoples(TPeoples&&) noexcept;
    TPeoples& operator=(TPeoples&&) noexcept;

    // Adds a copy of rec under its nameid text, at its place in the order.
    void Add(const TPeopleRecord& rec);
    void Clear();
    // Removes entry i; the others keep their order.
    bool Delete(int i);
    int Count() const;
    // A plain copy of entry i's 4118 bytes.
    bool Get(int i, TPeopleRecord& rec) const;
    // Overwrites entry i's bytes; key and position stay. The same bytes again change nothing.
    bool Put(int i, const TPeopleRecord& rec);
    // Entry i's bytes where they lie, for readers of many entries that would otherwise copy
    // each one; nullptr outside 0..Count()-1. Valid until the group next changes.
    const TPeopleRecord* RecordAt(int i) const;
    // The keys in list order: row n of the record list shows List()[n].
    const QStringList& List() const;
    void Sort();

    // Replaces the entries with the records of the group's file, sorted. A missing file, or a
    // name that names no file, gives an empty group. A file that exists but could not be read
    // whole gives an empty group and a failure: its message names the file and the system's
    // reason, procName is "LoadFromFile". A trailing piece shorter than a record is ignored.
    // identity, when given, learns the file as it was read (readGroupFile).
    [[nodiscard]] FileResult LoadFromFile(const QString& groupName, FileIdentity* identity = nullptr);
    // Writes every entry in list order to the group's file, or deletes that file when the
    // group is empty. Atomic: a failure keeps the old file and is reported. A group whose file
    // could not be read by this list's last LoadFromFile is never written by it: such a save
    // fails and leaves the file as it stands.
    FileResult SaveToFile(const QString& groupName) const;

    // Adds the first record of the single-record file at path (a full path, no extension
    // added); what follows it is ignored. A file that is missing, unreadable or shorter than
    // one record adds nothing and fails with "Файл не существует!".
    FileResult LoadPeopleToFile(const QString& path);
    // Writes entry i alone to the file at path, atomically.
    FileResult SavePeopleToFile(int i, const QString& path) const;
    // The bytes of that file: entry i's record as it stands; empty when there is no entry i.
    QByteArray PeopleFileBytes(int i) const;

    // Whether the entries changed (added, put other bytes, deleted, cleared, sorted, or replaced by a move)
    // since the last LoadFromFile or ClearModified: a group that did not change need not be
    // written again. Saving does not clear it, since a save may go to another group's file;
    // whoever saved the group to its own file says so with ClearModified.
    bool Modified() const { return modified_; }
    void ClearModified() { modified_ = false; }

private:
    // A list position's record and sort key. The key's bytes lie in sortKeys_, all keys in one
    // block, so sorting compares bytes that sit together instead of chasing one allocation each.
    struct Entry {
        std::size_t keyStart;
        std::uint32_t keyLength;
        std::uint32_t slot; // in records_
    };

    bool isPosition(int i) const;
    const TPeopleRecord& recordAt(int i) const { return records_[order_[static_cast<std::size_t>(i)].slot]; }
    // The entry of the record in slot, its sort key appended to sortKeys_.
    Entry makeEntry(std::size_t slot, const QString& key);
    bool keyLess(const Entry& a, const Entry& b) const;
    // Puts the entries in key order; equal keys keep their order.
    void sortEntries();
    // Builds the order and keys of records_ just read; throws std::bad_alloc when memory fails.
    void indexLoadedRecords();

    // The records in the order they came (file order, then added ones). Slots never move while
    // the group changes: a deleted entry leaves its slot unused until the next load or Clear.
    RecordArray records_;
    // order_[n] and keys_[n] belong to list position n.
    std::vector<Entry> order_;
    QStringList keys_;
    QByteArray sortKeys_;
    bool modified_ = false;
    // The group whose file the last LoadFromFile could not read whole; empty after a read.
    QString unreadGroup_;
};

} // namespace records
