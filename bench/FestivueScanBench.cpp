// Festivue's scan of all groups (50 generated groups of 2,000 records) against the raw read of
// the same group files in the same run.
#include "bench/BenchSupport.h"
#include "records/DateTime.h"
#include "viewer/TForm20.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

using namespace records;

namespace {

using bench_support::ensureApplication;
using bench_support::GeneratedGroups;
using bench_support::InFolder;

const GeneratedGroups& generatedFolder() {
    static const GeneratedGroups folder(50, 2000, 20260615, bench_support::generatedRecord);
    return folder;
}

// What the scan cannot do with less: read every group file once.
void BM_RawReadOfGroups(benchmark::State& state) {
    const GeneratedGroups& folder = generatedFolder();
    for (auto _ : state)
        benchmark::DoNotOptimize(bench_support::rawRead(folder.groupFiles()));
    folder.setCounters(state);
}

// "Поиск" in a hidden window: the scan with its counters, hits and countdown list. The counter
// raw_read_ratio is the scan's time over the raw read's, both measured here.
void BM_FestivueScan(benchmark::State& state) {
    ensureApplication();
    const GeneratedGroups& folder = generatedFolder();
    const InFolder in(folder.path());
    const FixedClock clock(QDateTime(QDate(2026, 6, 15), QTime(12, 0)));
    setClock(&clock);
    {
        viewer::TForm20 form({QStringLiteral("#NOSHOW")});
        QElapsedTimer timer;
        qint64 scanNs = 0;
        for (auto _ : state) {
            timer.start();
            form.Button2Click();
            scanNs += timer.nsecsElapsed();
        }
        if (form.DetectList().Count() == 0)
            state.SkipWithError("the scan found nothing");
        bench_support::setRawReadRatio(state, scanNs, folder.groupFiles());
        state.counters["hits"] = form.DetectList().Count();
    }
    setClock(nullptr);
    folder.setCounters(state);
}

} // namespace

BENCHMARK(BM_RawReadOfGroups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FestivueScan)->Unit(benchmark::kMillisecond);
