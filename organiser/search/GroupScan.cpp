// The scans over every group of the tree.
#include "organiser/search/GroupScan.h"

#include "records/Codec1251.h"
#include "records/DateTime.h"
#include "records/Folders.h"
#include "records/GroupFile.h"
#include "records/GroupTree.h"
#include "records/NameCollation.h"
#include "records/Peoples.h"

#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cstring>

namespace organiser::search {

namespace {

// When SetScanPausesForTesting turns this off, ScanPause returns at once.
bool pausesOn = true;

// Whether the digits of a short string's bytes are exactly digits.
bool sameDigits(const unsigned char* field, int capacity, const QByteArray& digits) {
    // Byte 0 is the stored length, capped at the field's capacity, so a length byte larger than N
    // never reads past the field.
    const int length = std::min<int>(field[0], capacity);
    qsizetype next = 0;
    // Non-digits are skipped, and the digits must match the key in order and in number. For "+7
    // (495) 123", the digits "7495123" match, but the key "749512" fails on the extra digit.
    for (int i = 1; i <= length; ++i) {
        const unsigned char c = field[i];
        if (c < '0' || c > '9')
            continue;
        if (next == digits.size() || digits[next] != char(c))
            return false;
        ++next;
    }
    return next == digits.size();
}

// Only ASCII digits are kept, so a key's spaces, brackets and plus sign are ignored, as they are
// in the stored fields.
QByteArray asciiDigits(const QString& text) {
    QByteArray digits;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits.append(char(c.unicode()));
    return digits;
}

template <int N>
void matchNumber(const records::TPeopleRecord& rec, const records::ShortString<N>& field, const QString& kind,
                 const PhoneKeys& keys, std::vector<PhoneHit>& hits) {
    // The field is read as raw bytes, a length byte followed by up to N characters, which is the
    // layout sameDigits walks.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&field);
    // One field gives at most one hit, the first key first.
    const QString* matched = nullptr;
    // The local key is tried only when the international one fails, so a field matching both
    // reports the international key.
    if (sameDigits(bytes, N, keys.intlDigits))
        matched = &keys.intl;
    else if (sameDigits(bytes, N, keys.localDigits))
        matched = &keys.local;
    if (matched)
        hits.push_back({records::shortText(rec.nameid), kind, *matched});
}

bool hasFileMarker(const records::TPeopleRecord& rec) {
    // The first five comment bytes are compared exactly, so the marker is case-sensitive and must
    // start the comment.
    return std::memcmp(rec.comment, "FILE:", 5) == 0;
}

// A counter's target against "now", both as stored day counts: a date object per record would
// look up the time zone (a system call each) for what is a comparison of two numbers. A value
// outside the years 1..9999, which no date text shows (not-a-number and the infinities among
// them), is no target and never past.
bool isPastTarget(records::TDateTime target, records::TDateTime now) {
    constexpr records::TDateTime firstDay = -693593.0;    // 01.01.0001
    constexpr records::TDateTime pastLastDay = 2958466.0; // the day after 31.12.9999
    return target >= firstDay && target < pastLastDay && now > target;
}

// Reads the groups in turn and hands every record, with its group and its position in the file,
// to visit, which adds its rows; each group's rows are put in name order, and the progress is
// told after each group. A group that could not be read whole gives no rows, as an empty one.
// Memory that the rows cannot have ends the scan with std::bad_alloc: the results could not be
// made, which is no unreadable group.
template <typename Row, typename Visit>
std::vector<Row> scanGroups(const QStringList& groups, const ScanProgress& progress, const Visit& visit) {
    std::vector<Row> rows;
    records::GroupSlices reader;
    qint64 done = 0;
    for (const QString& group : groups) {
        // first marks where this group's rows begin, so an unreadable group loses only its own
        // rows and only this group's rows are sorted.
        const std::size_t first = rows.size();
        qint64 groupRecords = 0;
        const records::ReadStatus status =
            reader.read(group, [&](const records::TPeopleRecord& rec, int position) {
                visit(rows, group, rec, position);
                ++groupRecords;
                return true;
            });
        if (status.unreadable()) {
            rows.erase(rows.begin() + std::ptrdiff_t(first), rows.end());
            groupRecords = 0;
        }
        // Sorting the slice from first keeps the groups in the order given and puts names in order
        // within each group.
        records::putInNameOrder(rows, first, [](const Row& row) -> const QString& { return row.name; });
        done += groupRecords;
        if (progress)
            progress(done, qint64(rows.size()));
    }
    return rows;
}

} // namespace

// Statistics skips the first line; Statistics and Cleaning skip lines that equal RecycleBinName.
// PhoneLookup instead compares the name derived by GroupNameOfLine. Any other rule keeps every
// line.
GroupNames ReadGroupNames(TreeLines rule) {
    GroupNames result;
    const QString path = records::GroupTreePath();
    const records::TextFileLines file = records::ReadTextLines(path);
    if (file.unreadable()) {
        // When the tree file cannot be read, names stays empty and error carries the path and the
        // reason.
        result.error = path + QStringLiteral(": ") + file.reason;
        return result;
    }
    const QStringList& lines = file.lines;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (rule == TreeLines::Statistics && i == 0)
            continue;
        if ((rule == TreeLines::Statistics || rule == TreeLines::Cleaning) && line == records::RecycleBinName)
            continue;
        const QString name = records::GroupNameOfLine(line);
        if (rule == TreeLines::PhoneLookup && name == records::RecycleBinName)
            continue;
        result.names << name;
    }
    return result;
}

// This is an estimate from file sizes. Integer division drops a partial record, so a file of ten
// records plus a few bytes counts as 10. An empty path or a missing file adds nothing.
qint64 RecordsOnDisk(const QStringList& groups) {
    qint64 total = 0;
    for (const QString& group : groups) {
        const QString path = records::groupFilePath(group);
        if (path.isEmpty())
            continue;
        const QFileInfo info(path);
        if (info.isFile())
            total += info.size() / qint64(records::kRecordSize);
    }
    return total;
}

std::vector<SearchHit> SearchGroups(const QStringList& groups, const RecordMatcher& matcher,
                                    const ScanProgress& progress) {
    return scanGroups<SearchHit>(groups, progress,
                                 [&matcher](std::vector<SearchHit>& hits, const QString& group,
                                            const records::TPeopleRecord& rec, int position) {
                                     // Only person records are searched; matches elsewhere are not
                                     // reported.
                                     if (rec.RecordKind != records::rkPerson)
                                         return;
                                     const MatchResult result = matcher.MatchRecord(rec);
                                     if (result.hit)
                                         hits.push_back({records::shortText(rec.nameid), group, result.count,
                                                         position, records::shortText(rec.RecordIndex)});
                                 });
}

RecordStatistics CountRecords(const QStringList& groups, const ScanProgress& progress) {
    RecordStatistics statistics;
    // The group count includes groups that turn out to be unreadable.
    statistics.groups = groups.size();
    records::GroupSlices reader;
    for (const QString& group : groups) {
        qint64 groupRecords = 0;
        std::array<qint64, 6> kinds{};
        const records::ReadStatus status = reader.read(group, [&](const records::TPeopleRecord& rec, int) {
            ++groupRecords;
            // Kinds 0 to 5 each have a slot; a record of another kind counts in the total but in
            // no kind.
            if (rec.RecordKind < kinds.size())
                ++kinds[rec.RecordKind];
            return true;
        });
        // A group that could not be read whole counts as an empty one.
        if (!status.unreadable()) {
            statistics.records += groupRecords;
            // The byte figure is derived from the record count, not from the file size, so it
            // leaves out any trailing partial record.
            statistics.bytes += groupRecords * qint64(records::kRecordSize);
            for (std::size_t kind = 0; kind < kinds.size(); ++kind)
                statistics.kinds[kind] += kinds[kind];
        }
        if (progress)
            progress(statistics.records, statistics.records);
        // Each group is followed by a 20 ms pause unless pauses are turned off.
        ScanPause(20);
    }
    return statistics;
}

QString StatisticsMessage(const RecordStatistics& s) {
    const QString end = QStringLiteral("\n\r");
    const QString rule = QString(51, u'_');
    // The blanks and tabs pad each label so the values line up; each line ends in "\n\r".
    const auto line = [&](const char* label, int blanks, int tabs, qint64 value) {
        return QString::fromUtf8(label) + QString(blanks, u' ') + QString(tabs, u'\t') +
               QString::number(value) + end;
    };
    // Two decimals, with a comma as the separator; 1536 bytes give "1.50", which becomes "1,50".
    QString kb = QString::number(double(s.bytes) / 1024.0, 'f', 2);
    kb.replace(u'.', u',');
    return QStringLiteral("Подсчитанные данные о записях") + end + rule + end + end +
           line("Колличество групп:", 13, 3, s.groups) + line("Общее колличество записей:", 5, 2, s.records) +
           end + rule + end + end + line("Общее колличество человек:", 9, 2, s.kinds[0]) +
           line("Общее колличество текстовых:", 7, 2, s.kinds[1]) +
           line("Общее колличество компаний:", 8, 2, s.kinds[2]) +
           line("Общее колличество картинок:", 8, 2, s.kinds[3]) +
           line("Общее колличество событий:", 9, 2, s.kinds[4]) +
           line("Общее колличество подсчитываемых:", 2, 1, s.kinds[5]) + end + rule + end + end +
           QStringLiteral("Занимаемое место на диске:") + QString(5, u' ') + QString(3, u'\t') + kb +
           QStringLiteral(" Кб");
}

std::vector<FoundRecord> ScanForCleaning(const QStringList& groups, CleaningTest test, const QDateTime& now,
                                         const ScanProgress& progress) {
    // "Now" is converted once, so each record's test compares two day counts.
    const records::TDateTime nowDay = records::toTDateTime(now);
    return scanGroups<FoundRecord>(
        groups, progress,
        [test, nowDay](std::vector<FoundRecord>& found, const QString& group,
                       const records::TPeopleRecord& rec, int) {
            bool hit = false;
            // The attachment test looks at records of every kind; the other test looks only at
            // counters.
            if (test == CleaningTest::MissingAttachment) {
                if (hasFileMarker(rec)) {
                    const QString path = records::AttachedFilePath(records::commentText(rec));
                    // A record is a hit only when its comment yields a path and no regular file
                    // exists at the resolved location.
                    hit = !path.isEmpty() && !QFileInfo(records::AttachedFileLocation(path)).isFile();
                }
            } else if (rec.RecordKind == records::rkCounter) {
                hit = isPastTarget(rec.Birthday, nowDay);
            }
            if (hit)
                found.push_back({records::shortText(rec.nameid), group, records::shortText(rec.RecordIndex)});
        });
}

// The digit strings are computed once per key, not once per compared field.
PhoneKeys::PhoneKeys(QString intlKey, QString localKey)
    : intl(std::move(intlKey)), local(std::move(localKey)), intlDigits(asciiDigits(intl)),
      localDigits(asciiDigits(local)) {}

void MatchPhoneRecord(const records::TPeopleRecord& rec, const PhoneKeys& keys, std::vector<PhoneHit>& hits) {
    // A phone record holds its number in its name field.
    matchNumber(rec, rec.name, QStringLiteral("Телефон"), keys, hits);
}

void MatchPersonPhones(const records::TPeopleRecord& rec, const PhoneKeys& keys,
                       std::vector<PhoneHit>& hits) {
    // The four fields are tried in this order, which is also the order of their hits.
    matchNumber(rec, rec.House_Telephon, QStringLiteral("Человек - Домашний"), keys, hits);
    matchNumber(rec, rec.org_telephon, QStringLiteral("Человек - Рабочий"), keys, hits);
    matchNumber(rec, rec.mibile, QStringLiteral("Человек - Мобильный"), keys, hits);
    matchNumber(rec, rec.misc_Telephon, QStringLiteral("Человек - Прочий"), keys, hits);
}

std::vector<PhoneHit> LookupPhones(const QStringList& groups, const PhoneKeys& keys,
                                   const ScanProgress& progress) {
    return scanGroups<PhoneHit>(
        groups, progress,
        [&keys](std::vector<PhoneHit>& hits, const QString&, const records::TPeopleRecord& rec, int) {
            if (rec.RecordKind == records::rkPerson)
                MatchPersonPhones(rec, keys, hits);
            else if (rec.RecordKind == records::rkPhone)
                MatchPhoneRecord(rec, keys, hits);
        });
}

void ScanPause(int milliseconds) {
    // msleep blocks the calling thread for the whole pause.
    if (pausesOn)
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void SetScanPausesForTesting(bool on) {
    pausesOn = on;
}

} // namespace organiser::search
