// The group list and the group and single-record files.
#include "records/Peoples.h"

#include "records/AtomicFile.h"
#include "records/FileFaults.h"
#include "records/FileRead.h"
#include "records/Folders.h"
#include "records/GroupFile.h"
#include "records/NameCollation.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace records {

namespace {

constexpr auto kRecordBytes = static_cast<qint64>(kRecordSize);
// Records a save writes at once: about 1 MB, whatever the size of the group.
constexpr std::size_t kSaveBlockRecords = 256;

const QString& loadPeopleProcName() {
    static const QString name = QStringLiteral("LoadPeopleToFile");
    return name;
}

// What a single-record file that cannot give a whole record reports, missing or not: the
// caller's box is the same either way.
FileResult noPeopleFile() {
    return FileResult::failure(QStringLiteral("Файл не существует!"), loadPeopleProcName());
}

FileResult writeFailure(const QString& path, const QString& reason, const QString& procName) {
    return FileResult::failure(path + QStringLiteral(": ") + reason, procName);
}

} // namespace

QString groupFilePath(const QString& groupName) {
    // Windows could not have made a file of such a name in the program folder either; here
    // it would name a file elsewhere or none.
    if (groupName.isEmpty() || groupName == QLatin1String(".") || groupName == QLatin1String("..") ||
        groupName.contains(QLatin1Char('/')) || groupName.contains(QLatin1Char('\\')))
        return {};
    return ProgramFolder() + groupName + QStringLiteral(".pdb");
}

TPeoples::TPeoples() = default;
TPeoples::~TPeoples() = default;
TPeoples::TPeoples(TPeoples&&) noexcept = default;
// The entries are replaced wholesale: whatever they were, they are not the file's any more.
TPeoples& TPeoples::operator=(TPeoples&& other) noexcept {
    records_ = std::move(other.records_);
    order_ = std::move(other.order_);
    keys_ = std::move(other.keys_);
    sortKeys_ = std::move(other.sortKeys_);
    unreadGroup_ = std::move(other.unreadGroup_);
    modified_ = true;
    return *this;
}

TPeoples::Entry TPeoples::makeEntry(std::size_t slot, const QString& key) {
    const auto start = static_cast<std::size_t>(sortKeys_.size());
    NameCollation::appendSortKey(key, &sortKeys_);
    return {start, static_cast<std::uint32_t>(static_cast<std::size_t>(sortKeys_.size()) - start),
            static_cast<std::uint32_t>(slot)};
}

bool TPeoples::keyLess(const Entry& a, const Entry& b) const {
    const char* keys = sortKeys_.constData();
    const int common = std::memcmp(keys + a.keyStart, keys + b.keyStart, std::min(a.keyLength, b.keyLength));
    return common != 0 ? common < 0 : a.keyLength < b.keyLength;
}

void TPeoples::Add(const TPeopleRecord& rec) {
    QString key = shortText(rec.nameid);
    const Entry entry = makeEntry(records_.size(), key);
    records_.append(rec);
    // The list is always in key order (Put keeps keys, Delete keeps order), so placing the new
    // entry after its equals gives the order a full sort would.
    const auto place = std::upper_bound(order_.begin(), order_.end(), entry,
                                        [this](const Entry& a, const Entry& b) { return keyLess(a, b); });
    keys_.insert(place - order_.begin(), std::move(key));
    order_.insert(place, entry);
    modified_ = true;
}

void TPeoples::Clear() {
    modified_ = modified_ || !order_.empty();
    records_.clear();
    order_.clear();
    keys_.clear();
    sortKeys_.clear();
}

bool TPeoples::Delete(int i) {
    if (!isPosition(i))
        return false;
    order_.erase(order_.begin() + i);
    keys_.removeAt(i);
    modified_ = true;
    return true;
}

int TPeoples::Count() const {
    return static_cast<int>(order_.size());
}

bool TPeoples::Get(int i, TPeopleRecord& rec) const {
    if (!isPosition(i))
        return false;
    rec = recordAt(i);
    return true;
}

bool TPeoples::Put(int i, const TPeopleRecord& rec) {
    if (!isPosition(i))
        return false;
    TPeopleRecord& held = records_[order_[static_cast<std::size_t>(i)].slot];
    // An editor closed with OK and nothing edited puts back what it took.
    if (std::memcmp(&held, &rec, sizeof rec) == 0)
        return true;
    held = rec;
    modified_ = true;
    return true;
}

const TPeopleRecord* TPeoples::RecordAt(int i) const {
    return isPosition(i) ? &recordAt(i) : nullptr;
}

const QStringList& TPeoples::List() const {
    return keys_;
}

void TPeoples::Sort() {
    sortEntries();
    modified_ = true;
}

FileResult TPeoples::LoadFromFile(const QString& groupName, FileIdentity* identity) {
    Clear();
    ReadStatus status = readGroupFile(groupName, records_, identity);
    if (!status.unreadable()) {
        try {
            indexLoadedRecords();
        } catch (const std::bad_alloc&) {
            // The records came in but their order could not be made: no records at all, as
            // from a file that could not be read, so that nothing is saved over the file.
            Clear();
            status = {ReadOutcome::Unreadable, notEnoughMemory()};
        }
    }
    modified_ = false;
    if (status.unreadable()) {
        unreadGroup_ = groupName;
        return FileResult::failure(groupFilePath(groupName) + QStringLiteral(": ") + status.reason,
                                   QStringLiteral("LoadFromFile"));
    }
    unreadGroup_.clear();
    return {};
}

void TPeoples::indexLoadedRecords() {
    const std::size_t count = records_.size();
    order_.reserve(count);
    keys_.reserve(static_cast<qsizetype>(count));
    // About what the key of a short name takes; the block grows when names are longer.
    sortKeys_.reserve(static_cast<qsizetype>(count) * 48);
    for (std::size_t slot = 0; slot < count; ++slot) {
        QString key = shortText(records_[slot].nameid);
        order_.push_back(makeEntry(slot, key));
        keys_.append(std::move(key));
    }
    // One sort once everything is in: a sort per record would make loading quadratic.
    sortEntries();
}

FileResult TPeoples::SaveToFile(const QString& groupName) const {
    static const QString procName = QStringLiteral("SaveToFile");
    const QString path = groupFilePath(groupName);
    if (path.isEmpty())
        return FileResult::failure(QStringLiteral("\"%1\": not a valid group file name").arg(groupName),
                                   procName);
    if (!unreadGroup_.isEmpty() && unreadGroup_ == groupName)
        return FileResult::failure(
            path + QStringLiteral(": файл не удалось прочитать целиком, поэтому он не перезаписан"), procName);
    if (order_.empty()) {
        // An empty group has no file. A file that stays would bring the records back.
        QFile file(path);
        if (file.exists() && !file.remove())
            return writeFailure(path, file.errorString(), procName);
        return {};
    }
    // The file is written from the records a block at a time: a second copy of a group of
    // gigabytes could cost the memory the process may have.
    const std::size_t blockRecords = std::min(kSaveBlockRecords, order_.size());
    std::unique_ptr<char[]> block;
    try {
        faults::throwIfAllocationFails(QFile::encodeName(path));
        block = std::make_unique_for_overwrite<char[]>(blockRecords * kRecordSize);
    } catch (const std::bad_alloc&) {
        // The file stays as it was and the records stay in memory, as for any save that fails.
        return writeFailure(path, notEnoughMemory(), procName);
    }
    const auto produce = [this, &block, blockRecords](ContentSink& sink) {
        std::size_t held = 0;
        for (const Entry& entry : order_) {
            std::memcpy(block.get() + held * kRecordSize, &records_[entry.slot], kRecordSize);
            if (++held == blockRecords) {
                if (!sink.write({block.get(), held * kRecordSize}))
                    return false;
                held = 0;
            }
        }
        return held == 0 || sink.write({block.get(), held * kRecordSize});
    };
    QString reason;
    if (!writeFileAtomically(path, produce, &reason))
        return writeFailure(path, reason, procName);
    return {};
}

FileResult TPeoples::LoadPeopleToFile(const QString& path) {
    const FileRead file = readWholeFile(path, kRecordBytes);
    // A shorter file would leave part of the record undefined.
    if (file.outcome != ReadOutcome::Read || file.bytes.size() != kRecordBytes)
        return noPeopleFile();
    const QByteArray& bytes = file.bytes;
    TPeopleRecord rec;
    std::memcpy(&rec, bytes.constData(), kRecordSize);
    Add(rec);
    return {};
}

FileResult TPeoples::SavePeopleToFile(int i, const QString& path) const {
    static const QString procName = QStringLiteral("SavePeopleToFile");
    if (!isPosition(i))
        return FileResult::failure(QStringLiteral("no record at position %1").arg(i), procName);
    QString reason;
    if (!writeFileAtomically(path, PeopleFileBytes(i), &reason))
        return writeFailure(path, reason, procName);
    return {};
}

QByteArray TPeoples::PeopleFileBytes(int i) const {
    const TPeopleRecord* record = RecordAt(i);
    return record ? QByteArray(reinterpret_cast<const char*>(record), kRecordBytes) : QByteArray();
}

bool TPeoples::isPosition(int i) const {
    return i >= 0 && i < Count();
}

void TPeoples::sortEntries() {
    // The keys of the list follow their entries: each is put where its slot's entry lands.
    std::vector<QString> keyOfSlot(records_.size());
    for (std::size_t n = 0; n < order_.size(); ++n)
        keyOfSlot[order_[n].slot] = std::move(keys_[static_cast<qsizetype>(n)]);
    std::stable_sort(order_.begin(), order_.end(),
                     [this](const Entry& a, const Entry& b) { return keyLess(a, b); });
    for (std::size_t n = 0; n < order_.size(); ++n)
        keys_[static_cast<qsizetype>(n)] = std::move(keyOfSlot[order_[n].slot]);
}

} // namespace records
