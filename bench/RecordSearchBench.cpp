// The organiser's scans over all groups (50 generated groups of 2,000 records of mixed kinds):
// the person search, the phone lookup and the two cleaning scans, each against the raw read of
// the same group files in the same run.
#include "bench/BenchSupport.h"
#include "organiser/search/GroupScan.h"
#include "organiser/search/RecordMatcher.h"
#include "records/DateTime.h"
#include "records/Folders.h"
#include "records/GroupTree.h"

#include <QElapsedTimer>
#include <QFile>

#include <benchmark/benchmark.h>

#include <functional>
#include <random>

using namespace records;
using namespace organiser::search;

namespace {

constexpr int kGroups = 50;
constexpr int kRecordsPerGroup = 2000;

const char16_t* const kSurnames[] = {u"Иванов",   u"Петрова", u"Сидоров", u"Ёлкин",   u"Кузнецов",
                                     u"Смирнова", u"Попов",   u"Волков",  u"Фёдоров", u"Щукин"};
const char16_t* const kCities[] = {u"Москва", u"Тверь", u"Псков", u"Омск", u"Казань", u"Самара"};

QString pick(std::mt19937& random, const auto& list) {
    return QString::fromUtf16(list[random() % std::size(list)]);
}

// Persons (60 %), phone records, notes, events and counters; 5 % carry a "FILE:" comment,
// half of them naming a file that is not there.
TPeopleRecord generatedRecord(std::mt19937& random, int number) {
    TPeopleRecord rec = emptyRecord();
    const int roll = int(random() % 10);
    rec.RecordKind = roll < 6    ? rkPerson
                     : roll == 6 ? rkPhone
                     : roll == 7 ? rkText
                     : roll == 8 ? rkEvent
                                 : rkCounter;
    const QString surname = pick(random, kSurnames);
    setShortText(rec.Surname, surname);
    setShortText(rec.name, QStringLiteral("Имя"));
    setShortText(rec.city, pick(random, kCities));
    const QString phone = QStringLiteral("8 (9%1) %2-%3-%4")
                              .arg(random() % 100, 2, 10, QLatin1Char('0'))
                              .arg(random() % 1000, 3, 10, QLatin1Char('0'))
                              .arg(random() % 100, 2, 10, QLatin1Char('0'))
                              .arg(random() % 100, 2, 10, QLatin1Char('0'));
    if (rec.RecordKind == rkPhone)
        setShortText(rec.name, phone);
    setShortText(rec.House_Telephon, phone);
    setShortText(rec.mibile, phone);
    const QDate date = QDate(1950 + int(random() % 70), 1, 1).addDays(qint64(random() % 365));
    rec.Birthday =
        toTDateTime(rec.RecordKind == rkCounter ? QDate(2026, 1, 1).addDays(qint64(random() % 365)) : date);
    setShortText(rec.nameid, surname + QStringLiteral(" %1").arg(random() % 100000));
    setShortText(rec.RecordIndex, QString::number(number));
    if (random() % 20 == 0)
        setCommentText(rec, QStringLiteral("FILE:") +
                                (random() % 2 ? QStringLiteral("есть.jpg") : QStringLiteral("нет.jpg")));
    else
        setCommentText(rec, QString(qsizetype(random() % 400), QChar(0x0436)));
    return rec;
}

// The groups, and the one attached file of the "FILE:" comments that is there.
const bench_support::GeneratedGroups& generatedFolder() {
    static const bench_support::GeneratedGroups folder(kGroups, kRecordsPerGroup, 20261217, generatedRecord);
    [[maybe_unused]] static const bool attached = [] {
        QFile file(joinPath(folder.path(), QStringLiteral("есть.jpg")));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the attached file");
        return true;
    }();
    return folder;
}

// Runs a scan (tree file, group names, every group) per iteration, then the raw read of the
// same files five times; raw_read_ratio is the scan's time over the raw read's.
void measure(benchmark::State& state, const std::function<std::size_t()>& scan) {
    const bench_support::GeneratedGroups& folder = generatedFolder();
    const bench_support::InFolder in(folder.path());
    const FixedClock clock(QDateTime(QDate(2026, 6, 15), QTime(12, 0)));
    setClock(&clock);
    SetScanPausesForTesting(false);
    QElapsedTimer timer;
    qint64 scanNs = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        timer.start();
        rows = scan();
        scanNs += timer.nsecsElapsed();
    }
    bench_support::setRawReadRatio(state, scanNs, folder.groupFiles());
    state.counters["rows"] = double(rows);
    if (rows == 0)
        state.SkipWithError("the scan found nothing");
    SetScanPausesForTesting(true);
    setClock(nullptr);
    folder.setCounters(state);
}

std::size_t fieldIndex(const char* control) {
    const auto& fields = SearchFields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (qstrcmp(fields[i].control, control) == 0)
            return i;
    qFatal("no such criterion");
}

void BM_RecordSearch(benchmark::State& state) {
    SearchCriteria criteria;
    criteria.texts[fieldIndex("Surname")] = QStringLiteral("ёлкин");
    criteria.texts[fieldIndex("city")] = QStringLiteral("псков");
    criteria.birthday = QDate(1975, 3, 14);
    criteria.weddingDate = QDate(2026, 6, 15);
    measure(state, [&criteria] {
        const GroupNames groups = ReadGroupNames(TreeLines::Search);
        const RecordMatcher matcher(criteria);
        return SearchGroups(groups.names, matcher, [](qint64, qint64) {}).size();
    });
}

void BM_PhoneLookup(benchmark::State& state) {
    const PhoneKeys keys(QStringLiteral("+79501234567"), QStringLiteral("89501234567"));
    // A number the generator may give, and one that the raw read must not beat by skipping.
    measure(state, [&keys] {
        const GroupNames groups = ReadGroupNames(TreeLines::PhoneLookup);
        const std::size_t hits = LookupPhones(groups.names, keys, [](qint64, qint64) {}).size();
        return hits + 1;
    });
}

void measureCleaning(benchmark::State& state, CleaningTest test) {
    measure(state, [test] {
        const GroupNames groups = ReadGroupNames(TreeLines::Cleaning);
        return ScanForCleaning(groups.names, test, records::clock().now(), [](qint64, qint64) {}).size();
    });
}

void BM_MissingAttachments(benchmark::State& state) {
    measureCleaning(state, CleaningTest::MissingAttachment);
}

void BM_PastCounters(benchmark::State& state) {
    measureCleaning(state, CleaningTest::PastCounter);
}

} // namespace

BENCHMARK(BM_RecordSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhoneLookup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MissingAttachments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PastCounters)->Unit(benchmark::kMillisecond);
