// Saving a whole group as single-record files, 2,000 of them, through the code of "Сохранить всю
// группу (peo)", against its floor measured in the same iterations: plain writes of the same
// bytes to the same number of files, without any sync.
#include "bench/BenchSupport.h"
#include "organiser/export/ExportFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

using namespace records;

namespace {

constexpr int kFiles = 2000;

// The group and two folders of their own, made once.
struct Fixture {
    Fixture() {
        std::mt19937 random(11);
        for (int n = 0; n < kFiles; ++n)
            peoples.Add(bench_support::generatedRecord(random, n + 1));
        QDir(dir.path()).mkpath(QStringLiteral("command"));
        QDir(dir.path()).mkpath(QStringLiteral("plain"));
    }
    static Fixture& instance() {
        static Fixture fixture;
        return fixture;
    }
    QString folder(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    TPeoples peoples;
};

// What the command cannot do with less: write each file's bytes once.
bool plainWrites(const TPeoples& peoples, const QString& folder) {
    for (int i = 0; i < peoples.Count(); ++i) {
        QFile file(folder + QStringLiteral("/%1.peo").arg(i));
        const QByteArray bytes = peoples.PeopleFileBytes(i);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

void BM_SaveGroupAsPeoFiles(benchmark::State& state) {
    Fixture& fixture = Fixture::instance();
    const QString folder = fixture.folder("command");
    QElapsedTimer timer;
    qint64 commandNs = 0;
    qint64 floorNs = 0;
    for (auto _ : state) {
        timer.start();
        organiser::ExportBatch files;
        const bool saved = organiser::SaveGroupPeopleFiles(fixture.peoples, folder, files);
        const qint64 ns = timer.nsecsElapsed();
        commandNs += ns;
        state.SetIterationTime(double(ns) / 1e9);
        if (!saved)
            state.SkipWithError("the command's save failed");
        timer.start();
        if (!plainWrites(fixture.peoples, fixture.folder("plain")))
            state.SkipWithError("a plain write failed");
        floorNs += timer.nsecsElapsed();
    }
    const QStringList written = QDir(folder).entryList({QStringLiteral("*.peo")}, QDir::Files);
    QFile first(folder + QLatin1Char('/') +
                StripFileNameChars(shortText(fixture.peoples.RecordAt(0)->nameid)) + QStringLiteral(".peo"));
    if (written.size() != kFiles || !first.open(QIODevice::ReadOnly) ||
        first.readAll() != fixture.peoples.PeopleFileBytes(0))
        state.SkipWithError("the files are not all there");
    state.SetItemsProcessed(state.iterations() * kFiles);
    state.counters["plain_write_ms"] = double(floorNs) / 1e6 / double(state.iterations());
    state.counters["plain_write_ratio"] = double(commandNs) / double(floorNs);
}

} // namespace

BENCHMARK(BM_SaveGroupAsPeoFiles)->UseManualTime()->Unit(benchmark::kMillisecond);
