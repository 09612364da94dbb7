// The scans over every group of the tree: the group names each command takes from
// "directory.opt", the person search, the record statistics, the cleaning scans and the phone
// lookup. Each group file is read once and its records tested where they lie; only a group's
// hits are put in display-name order, so rows come as they would from every group loaded sorted.
#pragma once

#include "organiser/search/RecordMatcher.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace organiser::search {

// How a command turns the lines of "directory.opt" into group names.
enum class TreeLines {
    Search,      // every line, trimmed
    Statistics,  // the first line dropped, a line exactly "Корзина" dropped, the rest trimmed
    Cleaning,    // a line exactly "Корзина" dropped, the rest trimmed
    PhoneLookup, // every line trimmed, the bin's left out
};

struct GroupNames {
    QStringList names;
    // Set when the file exists but could not be read: the system's reason.
    QString error;
    bool failed() const { return !error.isNull(); }
};

// A missing or empty "directory.opt" gives no groups.
GroupNames ReadGroupNames(TreeLines rule);

// The whole records the groups' files hold, counted from the files' sizes.
qint64 RecordsOnDisk(const QStringList& groups);

// Called after each group with the records looked at and the rows found so far.
using ScanProgress = std::function<void(qint64 recordsDone, qint64 rowsFound)>;

// A group that cannot be read whole gives no rows, as an empty one. Memory that the rows of the
// scans below cannot have is no such group: it ends the scan with std::bad_alloc, for the command
// to report that its results could not be made.

// --- the person search

struct SearchHit {
    QString name; // nameid
    QString group;
    int count = 0;    // fields that matched
    int position = 0; // in the group as it was read: where the record is looked for first
    QString number;   // RecordIndex
};

std::vector<SearchHit> SearchGroups(const QStringList& groups, const RecordMatcher& matcher,
                                    const ScanProgress& progress = {});

// --- the record statistics

struct RecordStatistics {
    qint64 groups = 0;
    qint64 records = 0;
    // 64 bits: at 4118 bytes a record, 32 bits turn negative above about 521,000 records.
    qint64 bytes = 0;
    std::array<qint64, 6> kinds{};
};

RecordStatistics CountRecords(const QStringList& groups, const ScanProgress& progress = {});

// The message with its own line ends (LF CR), blanks and TABs.
QString StatisticsMessage(const RecordStatistics& statistics);

// --- the cleaning scans

enum class CleaningTest {
    MissingAttachment, // a "FILE:" comment whose file is not there (a folder counts as missing)
    PastCounter,       // a counter whose target is before now
};

struct FoundRecord {
    QString name; // nameid
    QString group;
    QString number; // RecordIndex
};

std::vector<FoundRecord> ScanForCleaning(const QStringList& groups, CleaningTest test, const QDateTime& now,
                                         const ScanProgress& progress = {});

// --- the phone lookup

struct PhoneKeys {
    PhoneKeys() = default;
    PhoneKeys(QString intlKey, QString localKey);

    QString intl;  // PhoneKeyIntl
    QString local; // PhoneKeyLocal
    // Their digits, which the stored numbers' digits are compared with.
    QByteArray intlDigits;
    QByteArray localDigits;
};

struct PhoneHit {
    QString name;   // nameid
    QString kind;   // where the number was found
    QString number; // the key that matched
};

// A phone record keeps its number in name.
void MatchPhoneRecord(const records::TPeopleRecord& rec, const PhoneKeys& keys, std::vector<PhoneHit>& hits);
// Home, work, mobile and other number of a person, each its own hit.
void MatchPersonPhones(const records::TPeopleRecord& rec, const PhoneKeys& keys, std::vector<PhoneHit>& hits);

std::vector<PhoneHit> LookupPhones(const QStringList& groups, const PhoneKeys& keys,
                                   const ScanProgress& progress = {});

// A pause of the scans that keeps their progress window readable; tests and benchmarks switch
// the pauses off.
void ScanPause(int milliseconds);
void SetScanPausesForTesting(bool on);

} // namespace organiser::search
