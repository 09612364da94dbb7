// Loading and saving generated groups. Loading is measured against what it cannot do with less
// (the raw read of the same bytes, one collation key per display name and one sort of the keys),
// and for the memory it takes at its peak, in a fresh process.
#include "bench/BenchSupport.h"
#include "records/Folders.h"
#include "records/NameCollation.h"
#include "records/Peoples.h"
#include "tests/common/PeakMemory.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

using namespace records;

namespace {

using bench_support::InFolder;
using bench_support::LargeGroupsFolder;

const char16_t* const kSurnames[] = {u"Иванов",    u"Петрова",  u"Сидоров",  u"Ёлкин",    u"Елисеева",
                                     u"Емельянов", u"Кузнецов", u"Смирнова", u"Попов",    u"Волков",
                                     u"Соколова",  u"Лебедев",  u"Козлов",   u"Новикова", u"Морозов",
                                     u"Фёдоров",   u"Яковлева", u"Щукин",    u"Шмидт",    u"Эйхман"};
const char16_t* const kNames[] = {u"Анна", u"Борис", u"Вера",   u"Глеб", u"Дарья", u"Егор",   u"Жанна",
                                  u"Зоя",  u"Илья",  u"Ксения", u"Лев",  u"Мария", u"Никита", u"Ольга"};

// A person with a display name like the editor makes, some in other letter case.
TPeopleRecord generatedRecord(std::mt19937& random, int number) {
    auto pick = [&random](const auto& list) { return QString::fromUtf16(list[random() % std::size(list)]); };
    TPeopleRecord rec = emptyRecord();
    const QString surname = pick(kSurnames);
    const QString name = pick(kNames);
    setShortText(rec.Surname, surname);
    setShortText(rec.name, name);
    QString display =
        surname + QLatin1Char(' ') + name + QLatin1Char(' ') + QString::number(random() % 100000);
    if (random() % 10 == 0)
        display = display.toLower();
    setShortText(rec.nameid, display);
    setShortText(rec.city, QStringLiteral("Санкт-Петербург"));
    setShortText(rec.mibile, QStringLiteral("+7 911 ") + QString::number(1000000 + random() % 9000000));
    setShortText(rec.RecordIndex, QString::number(number));
    setCommentText(rec, QString(static_cast<qsizetype>(random() % 400), QChar(0x0436)));
    return rec;
}

// The generated groups, one file per size, unsorted; no benchmark here changes them.
LargeGroupsFolder& generatedGroups() {
    static LargeGroupsFolder folder({1000, 10000, 50000}, generatedRecord);
    return folder;
}

// The program folder of the generated groups for the time a benchmark runs, with the group of
// its size made.
class GroupOfSize {
public:
    explicit GroupOfSize(const benchmark::State& state)
        : count(int(state.range(0))), in_(generatedGroups().path()) {
        generatedGroups().makeGroup(count);
    }
    const int count;
    const QString name = LargeGroupsFolder::groupName(count);

private:
    InFolder in_;
};

void setCounters(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * state.range(0) * static_cast<int64_t>(kRecordSize));
}

// Opening a group replaces the one in memory, as the main window's list is loaded over and over.
void BM_LoadGroup(benchmark::State& state) {
    const GroupOfSize group(state);
    const QString path = groupFilePath(group.name);
    TPeoples peoples;
    bool loaded = true;
    bench_support::RawRead raw;
    std::vector<NameSortKey> keys;
    bench_support::FloorRatio ratio;
    const auto work = [&] { loaded = loaded && bool(peoples.LoadFromFile(group.name)); };
    const auto floor = [&] {
        const qint64 bytes = raw.file(path);
        const auto* records = reinterpret_cast<const TPeopleRecord*>(raw.data());
        keys.clear();
        for (qint64 n = 0; n < bytes / qint64(kRecordSize); ++n)
            keys.push_back(NameCollation::sortKey(shortText(records[n].nameid)));
        std::sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys.data());
    };
    bench_support::FloorRatio::warmUp(work, floor);
    for (auto _ : state)
        ratio.iteration(state, work, floor);
    if (!loaded || peoples.Count() != group.count || int(keys.size()) != group.count)
        state.SkipWithError("the group did not load whole");
    ratio.report(state);
    setCounters(state);
}

void BM_SaveGroup(benchmark::State& state) {
    const GroupOfSize group(state);
    TPeoples peoples;
    if (!peoples.LoadFromFile(group.name) || peoples.Count() != group.count) {
        state.SkipWithError("the group did not load whole");
        return;
    }
    const QString copy = group.name + QStringLiteral(" копия");
    for (auto _ : state) {
        if (!peoples.SaveToFile(copy)) {
            state.SkipWithError("saving failed");
            break;
        }
    }
    if (QFileInfo(groupFilePath(copy)).size() != qint64(group.count) * qint64(kRecordSize))
        state.SkipWithError("the saved file does not hold the group");
    QFile::remove(groupFilePath(copy));
    setCounters(state);
}

// The resident memory a load adds at its peak, in a fresh process: its heap holds nothing yet
// that the load could reuse. Prints the records loaded (-1 on failure) and the bytes.
constexpr char kLoadPeak[] = "--load-peak";

int loadPeakChild(int argc, char** argv) {
    if (argc < 4)
        return 2;
    setProgramFolderForTesting(QString::fromLocal8Bit(argv[2]));
    // The collator and its tables are the process's, not the group's.
    benchmark::DoNotOptimize(NameCollation::sortKey(QStringLiteral("Ёлкин")));
    TPeoples peoples;
    bool loaded = false;
    const qint64 growth = testing_support::peakMemoryGrowth(
        [&] { loaded = bool(peoples.LoadFromFile(QString::fromLocal8Bit(argv[3]))); });
    std::printf("%d %lld\n", loaded ? peoples.Count() : -1, static_cast<long long>(growth));
    return 0;
}

const bench_support::ChildWork loadPeak(kLoadPeak, loadPeakChild);

// peak_per_record_size: the peak over the records' own bytes (1.0 would be the records alone).
void BM_LoadPeakMemory(benchmark::State& state) {
    const GroupOfSize group(state);
    double perRecord = 0;
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(kLoadPeak), generatedGroups().path(), group.name});
        if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit ||
            child.exitCode() != 0) {
            state.SkipWithError("the loading process failed");
            break;
        }
        const QList<QByteArray> out = child.readAllStandardOutput().trimmed().split(' ');
        if (out.value(0).toInt() != group.count || out.value(1).toLongLong() <= 0) {
            state.SkipWithError("the loading process did not load the group whole");
            break;
        }
        perRecord = double(out.value(1).toLongLong()) / (double(group.count) * double(kRecordSize));
    }
    state.counters["peak_per_record_size"] = perRecord;
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_LoadGroup)->Apply(sizes);
BENCHMARK(BM_SaveGroup)->Apply(sizes);
BENCHMARK(BM_LoadPeakMemory)->Apply(sizes)->Iterations(1);
