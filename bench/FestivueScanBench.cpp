// Festivue's scan of all groups (50 generated groups of 2,000 records) against the raw read of
// the same group files in the same run.
#include "bench/BenchSupport.h"
#include "records/Codec1251.h"
#include "records/DateTime.h"
#include "records/Folders.h"
#include "records/Peoples.h"
#include "viewer/TForm20.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

using namespace records;

namespace {

using bench_support::ensureApplication;
using bench_support::generatedRecord;
using bench_support::InFolder;

constexpr int kGroups = 50;
constexpr int kRecordsPerGroup = 2000;

// A program folder with the group tree and the generated groups, made on first use.
class GeneratedFolder {
public:
    GeneratedFolder() {
        QDir(dir_.path()).mkpath(QStringLiteral("options"));
        const QString previous = ProgramFolder();
        setProgramFolderForTesting(dir_.path());
        std::mt19937 random(20260615);
        QByteArray tree = toCp1251(QStringLiteral("Книга\r\n"));
        int number = 0;
        for (int g = 0; g < kGroups; ++g) {
            const QString name = QStringLiteral("Группа %1").arg(g);
            tree += toCp1251(QLatin1Char('\t') + name + QStringLiteral("\r\n"));
            QByteArray bytes;
            bytes.reserve(qsizetype(kRecordsPerGroup) * qsizetype(kRecordSize));
            for (int n = 0; n < kRecordsPerGroup; ++n) {
                const TPeopleRecord rec = generatedRecord(random, ++number);
                bytes.append(reinterpret_cast<const char*>(&rec), qsizetype(kRecordSize));
            }
            QFile file(groupFilePath(name));
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                qFatal("cannot write a generated group");
            paths_ << groupFilePath(name);
        }
        QFile treeFile(OptionsFolder() + QStringLiteral("directory.opt"));
        if (!treeFile.open(QIODevice::WriteOnly) || treeFile.write(tree) != tree.size())
            qFatal("cannot write the group tree");
        setProgramFolderForTesting(previous);
    }

    QString path() const { return dir_.path(); }
    const QStringList& groupFiles() const { return paths_; }

    static GeneratedFolder& instance() {
        static GeneratedFolder folder;
        return folder;
    }

private:
    QTemporaryDir dir_;
    QStringList paths_;
};

qint64 rawRead(const QStringList& paths) {
    qint64 bytes = 0;
    for (const QString& path : paths) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            bytes += file.readAll().size();
    }
    return bytes;
}

void setCounters(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kGroups * kRecordsPerGroup);
    state.SetBytesProcessed(state.iterations() * kGroups * kRecordsPerGroup * int64_t(kRecordSize));
}

// What the scan cannot do with less: read every group file once.
void BM_RawReadOfGroups(benchmark::State& state) {
    const GeneratedFolder& folder = GeneratedFolder::instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(rawRead(folder.groupFiles()));
    setCounters(state);
}

// "Поиск" in a hidden window: the scan with its counters, hits and countdown list. The counter
// raw_read_ratio is the scan's time over the raw read's, both measured here.
void BM_FestivueScan(benchmark::State& state) {
    ensureApplication();
    const GeneratedFolder& folder = GeneratedFolder::instance();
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
        qint64 readNs = 0;
        for (int n = 0; n < 5; ++n) {
            timer.start();
            benchmark::DoNotOptimize(rawRead(folder.groupFiles()));
            readNs += timer.nsecsElapsed();
        }
        state.counters["raw_read_ratio"] =
            (double(scanNs) / double(state.iterations())) / (double(readNs) / 5.0);
        state.counters["hits"] = form.DetectList().Count();
    }
    setClock(nullptr);
    setCounters(state);
}

} // namespace

BENCHMARK(BM_RawReadOfGroups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FestivueScan)->Unit(benchmark::kMillisecond);
