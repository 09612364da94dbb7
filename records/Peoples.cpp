// The group list and the group and single-record files.
#include "records/Peoples.h"

#include "records/AtomicFile.h"
#include "records/Folders.h"
#include "records/GroupFile.h"
#include "records/NameCollation.h"

#include <QFile>

#include <algorithm>
#include <numeric>

namespace records {

namespace {

constexpr auto kRecordBytes = static_cast<qint64>(kRecordSize);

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
    entries_ = std::move(other.entries_);
    keys_ = std::move(other.keys_);
    unreadGroup_ = std::move(other.unreadGroup_);
    modified_ = true;
    return *this;
}

void TPeoples::Add(const TPeopleRecord& rec) {
    const QString key = shortText(rec.nameid);
    Entry entry{std::make_unique<TPeopleObject>(TPeopleObject{rec}), NameCollation::sortKey(key)};
    // The list is always in key order (Put keeps keys, Delete keeps order), so placing the new
    // entry after its equals gives the order a full sort would.
    const auto place =
        std::upper_bound(entries_.begin(), entries_.end(), entry,
                         [](const Entry& a, const Entry& b) { return a.sortKey.compare(b.sortKey) < 0; });
    const auto position = place - entries_.begin();
    entries_.insert(place, std::move(entry));
    keys_.insert(position, key);
    modified_ = true;
}

void TPeoples::Clear() {
    modified_ = modified_ || !entries_.empty();
    entries_.clear();
    keys_.clear();
}

bool TPeoples::Delete(int i) {
    if (!isPosition(i))
        return false;
    entries_.erase(entries_.begin() + i);
    keys_.removeAt(i);
    modified_ = true;
    return true;
}

int TPeoples::Count() const {
    return static_cast<int>(entries_.size());
}

bool TPeoples::Get(int i, TPeopleRecord& rec) const {
    if (!isPosition(i))
        return false;
    rec = entries_[static_cast<std::size_t>(i)].object->record;
    return true;
}

bool TPeoples::Put(int i, const TPeopleRecord& rec) {
    if (!isPosition(i))
        return false;
    entries_[static_cast<std::size_t>(i)].object->record = rec;
    modified_ = true;
    return true;
}

const TPeopleRecord* TPeoples::RecordAt(int i) const {
    return isPosition(i) ? &entries_[static_cast<std::size_t>(i)].object->record : nullptr;
}

const QStringList& TPeoples::List() const {
    return keys_;
}

void TPeoples::Sort() {
    sortEntries();
    modified_ = true;
}

FileResult TPeoples::LoadFromFile(const QString& groupName) {
    Clear();
    GroupFile file;
    const ReadStatus status = file.Read(groupName);
    if (status.unreadable()) {
        unreadGroup_ = groupName;
        modified_ = false;
        return FileResult::failure(groupFilePath(groupName) + QStringLiteral(": ") + status.reason,
                                   QStringLiteral("LoadFromFile"));
    }
    unreadGroup_.clear();
    entries_.reserve(static_cast<std::size_t>(file.Count()));
    keys_.reserve(file.Count());
    for (const TPeopleRecord& record : file.Records()) {
        QString key = shortText(record.nameid);
        entries_.push_back(
            Entry{std::make_unique<TPeopleObject>(TPeopleObject{record}), NameCollation::sortKey(key)});
        keys_.append(std::move(key));
    }
    // One sort once everything is in: a sort per record would make loading quadratic.
    sortEntries();
    modified_ = false;
    return {};
}

FileResult TPeoples::SaveToFile(const QString& groupName) const {
    static const QString procName = QStringLiteral("SaveToFile");
    const QString path = groupFilePath(groupName);
    if (path.isEmpty())
        return FileResult::failure(QStringLiteral("\"%1\": not a valid group file name").arg(groupName),
                                   procName);
    if (!unreadGroup_.isEmpty() && unreadGroup_ == groupName)
        return FileResult::failure(
            path + QStringLiteral(": the file could not be read whole, so it is not written over"), procName);
    if (entries_.empty()) {
        // An empty group has no file. A file that stays would bring the records back.
        QFile file(path);
        if (file.exists() && !file.remove())
            return writeFailure(path, file.errorString(), procName);
        return {};
    }
    QByteArray bytes(Count() * kRecordBytes, Qt::Uninitialized);
    char* out = bytes.data();
    for (const Entry& entry : entries_) {
        std::memcpy(out, &entry.object->record, kRecordSize);
        out += kRecordSize;
    }
    QString reason;
    if (!writeFileAtomically(path, bytes, &reason))
        return writeFailure(path, reason, procName);
    return {};
}

FileResult TPeoples::LoadPeopleToFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return noPeopleFile();
    const QByteArray bytes = file.read(kRecordBytes);
    // A shorter file would leave part of the record undefined.
    if (bytes.size() != kRecordBytes)
        return noPeopleFile();
    TPeopleRecord rec;
    std::memcpy(&rec, bytes.constData(), kRecordSize);
    Add(rec);
    return {};
}

FileResult TPeoples::SavePeopleToFile(int i, const QString& path) const {
    static const QString procName = QStringLiteral("SavePeopleToFile");
    if (!isPosition(i))
        return FileResult::failure(QStringLiteral("no record at position %1").arg(i), procName);
    const auto& record = entries_[static_cast<std::size_t>(i)].object->record;
    QString reason;
    if (!writeFileAtomically(path, QByteArray(reinterpret_cast<const char*>(&record), kRecordBytes), &reason))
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
    // Sorting positions and moving every entry once keeps the sort keys computed once.
    std::vector<std::size_t> order(entries_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        return entries_[a].sortKey.compare(entries_[b].sortKey) < 0;
    });
    std::vector<Entry> entries;
    entries.reserve(entries_.size());
    QStringList keys;
    keys.reserve(keys_.size());
    for (const std::size_t n : order) {
        entries.push_back(std::move(entries_[n]));
        keys.append(std::move(keys_[static_cast<qsizetype>(n)]));
    }
    entries_ = std::move(entries);
    keys_ = std::move(keys);
}

} // namespace records
