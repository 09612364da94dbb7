// The benchmark program: one application for every benchmark, made before the first and ended
// before the process ends, so nothing of Qt is left for the exit to tear down; or, when the
// first argument names a child work, that work alone in this fresh process.
#include "bench/BenchSupport.h"

#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    if (argc >= 2) {
        const auto& works = bench_support::childWorks();
        const auto work = works.find(argv[1]);
        if (work != works.end())
            return work->second(argc, argv);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
