// The organiser's scans over all groups (generated groups of mixed kinds): the person search, the
// phone lookup and the two cleaning scans, each against the raw read of the same group files in
// the same iterations.
#include "bench/BenchSupport.h"
#include "organiser/search/GroupScan.h"
#include "organiser/search/RecordMatcher.h"
#include "records/DateTime.h"
#include "records/Folders.h"
#include "records/GroupTree.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <random>

using namespace records;
using namespace organiser::search;

namespace {

const char16_t* const kSurnames[] = {u"Иванов",   u"Петрова", u"Сидоров", u"Ёлкин",   u"Кузнецов",
                                     u"Смирнова", u"Попов",   u"Волков",  u"Фёдоров", u"Щукин"};
const char16_t* const kOtherCities[] = {u"Тверь", u"Псков", u"Омск", u"Казань", u"Самара"};

QString pick(std::mt19937& random, const auto& list) {
    return QString::fromUtf16(list[random() % std::size(list)]);
}

// Persons (80 %, seven in eight of them in Moscow: 70 % of all records), phone records, notes,
// events and counters; 5 % carry a "FILE:" comment, half of them naming a file that is not
// there.
TPeopleRecord generatedRecord(std::mt19937& random, int number) {
    TPeopleRecord rec = emptyRecord();
    const int roll = int(random() % 20);
    rec.RecordKind = roll < 16    ? rkPerson
                     : roll == 16 ? rkPhone
                     : roll == 17 ? rkText
                     : roll == 18 ? rkEvent
                                  : rkCounter;
    const QString surname = pick(random, kSurnames);
    setShortText(rec.Surname, surname);
    setShortText(rec.name, QStringLiteral("Имя"));
    setShortText(rec.city, random() % 8 < 7 ? QStringLiteral("Москва") : pick(random, kOtherCities));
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

// The groups of a size (1,000 records: 10 groups of 100; 100,000: 50 groups of 2,000), and the
// one attached file of the "FILE:" comments that is there.
const bench_support::GeneratedGroups& generatedFolder(int records) {
    return bench_support::generatedOnce(records, [records] {
        const int groups = records >= 100000 ? 50 : 10;
        auto folder = std::make_unique<bench_support::GeneratedGroups>(groups, records / groups, 20261217,
                                                                       generatedRecord);
        QFile file(joinPath(folder->path(), QStringLiteral("есть.jpg")));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the attached file");
        return folder;
    });
}

// Runs a scan (tree file, group names, every group) and the raw read of the same group files in
// every iteration; rows is what the last scan found, hit_share that over the records.
void measure(benchmark::State& state, const std::function<std::size_t()>& scan) {
    const bench_support::GeneratedGroups& folder = generatedFolder(int(state.range(0)));
    const bench_support::InFolder in(folder.path());
    const FixedClock clock(QDateTime(QDate(2026, 6, 15), QTime(12, 0)));
    setClock(&clock);
    SetScanPausesForTesting(false);
    bench_support::RawRead raw;
    qint64 bytes = 0;
    bench_support::FloorRatio ratio;
    std::size_t rows = 0;
    const auto work = [&] { rows = scan(); };
    const auto floor = [&] { bytes = raw.files(folder.groupFiles()); };
    bench_support::FloorRatio::warmUp(work, floor);
    for (auto _ : state)
        ratio.iteration(state, work, floor);
    ratio.report(state);
    state.counters["rows"] = double(rows);
    state.counters["hit_share"] = double(rows) / double(folder.records());
    if (rows == 0 || bytes != folder.records() * qint64(kRecordSize))
        state.SkipWithError("the scan found nothing or the groups are not all there");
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

// hits:70 finds the persons of Moscow, 70 % of the records; hits:5 one surname in one city, a
// birthday and a wedding date, a few percent.
void BM_RecordSearch(benchmark::State& state) {
    SearchCriteria criteria;
    if (state.range(1) >= 70) {
        criteria.texts[fieldIndex("city")] = QStringLiteral("москва");
    } else {
        criteria.texts[fieldIndex("Surname")] = QStringLiteral("ёлкин");
        criteria.texts[fieldIndex("city")] = QStringLiteral("псков");
        criteria.birthday = QDate(1975, 3, 14);
        criteria.weddingDate = QDate(2026, 6, 15);
    }
    measure(state, [&criteria] {
        const GroupNames groups = ReadGroupNames(TreeLines::Search);
        const RecordMatcher matcher(criteria);
        return SearchGroups(groups.names, matcher, [](qint64, qint64) {}).size();
    });
}

void BM_PhoneLookup(benchmark::State& state) {
    const PhoneKeys keys(QStringLiteral("+79501234567"), QStringLiteral("89501234567"));
    // A number the generator may give; one more row, so that finding none is no failure.
    measure(state, [&keys] {
        const GroupNames groups = ReadGroupNames(TreeLines::PhoneLookup);
        return LookupPhones(groups.names, keys, [](qint64, qint64) {}).size() + 1;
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

void sizes(benchmark::internal::Benchmark* b) {
    b->ArgName("records")->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_RecordSearch)
    ->ArgNames({"records", "hits"})
    ->Args({1000, 70})
    ->Args({100000, 5})
    ->Args({100000, 70})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhoneLookup)->Apply(sizes);
BENCHMARK(BM_MissingAttachments)->Apply(sizes);
BENCHMARK(BM_PastCounters)->Apply(sizes);
