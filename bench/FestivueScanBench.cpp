// Festivue's scan of all groups (50 generated groups of 2,000 records) against the raw read of
// the same group files in the same run; and the whole Festivue process against `cat` of them.
#include "bench/BenchSupport.h"
#include "records/DateTime.h"
#include "viewer/TForm20.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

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

// The whole process, as the organiser starts it at its own start.

// A date field moved out of the fortnight around today (the real one: the program runs with the
// system's clock), so that nothing is due.
TDateTime awayFromToday(TDateTime value) {
    constexpr int kMargin = 10;
    const QDate today = QDate::currentDate();
    QDate date = dateOf(value);
    const auto near = [&](const QDate& d) {
        for (int year = today.year() - 1; year <= today.year() + 1; ++year) {
            // 29 February comes round on 1 March in a common year.
            const QDate back = QDate::isLeapYear(year) || d.month() != 2 || d.day() != 29
                                   ? QDate(year, d.month(), d.day())
                                   : QDate(year, 3, 1);
            if (qAbs(today.daysTo(back)) <= kMargin)
                return true;
        }
        return false;
    };
    while (near(date))
        date = date.addDays(2 * kMargin + 1);
    return toTDateTime(date);
}

TPeopleRecord nothingDueRecord(std::mt19937& random, int number) {
    TPeopleRecord rec = bench_support::generatedRecord(random, number);
    rec.Birthday = awayFromToday(rec.Birthday);
    if (rec.SuprugOk)
        rec.SuprugDate = awayFromToday(rec.SuprugDate);
    return rec;
}

// A program folder holding the groups, a copy of Festivue (which reads the groups beside its
// own file) and links to the libraries it loads from there.
bool placeFestivue(const QString& folder) {
    // The benchmark runs from the build's "bench" folder; the programs lie in its "program".
    const QDir built(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() +
                     QStringLiteral("/../program"));
    for (const QFileInfo& entry : built.entryInfoList({QStringLiteral("*.so")}, QDir::Files))
        QFile::link(entry.absoluteFilePath(), folder + QLatin1Char('/') + entry.fileName());
    return QFile::copy(built.filePath(QStringLiteral("Festivue")), folder + QStringLiteral("/Festivue"));
}

const GeneratedGroups& nothingDueFolder() {
    static const GeneratedGroups folder(50, 2000, 20261217, nothingDueRecord);
    [[maybe_unused]] static const bool placed = placeFestivue(folder.path());
    return folder;
}

struct ProcessRun {
    int exitCode = -1;
    double cpuSeconds = 0; // user and system time of the process
    qint64 bytesRead = -1; // what it read through read() and its kin, from /proc; -1 unknown
};

// Runs a program to its end with its standard output thrown away.
ProcessRun runProcess(const std::vector<QByteArray>& arguments) {
    std::vector<char*> argv;
    for (const QByteArray& argument : arguments)
        argv.push_back(const_cast<char*>(argument.constData()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    ProcessRun run;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    // Ended but not yet reaped, so that its counts can still be read. Only root may read them of
    // a process that has ended (the kernel lets others read them only while it runs).
    siginfo_t info{};
    ::waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT);
    QFile io(QStringLiteral("/proc/%1/io").arg(pid));
    if (io.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : io.readAll().split('\n')) {
            if (line.startsWith("rchar:"))
                run.bytesRead = line.mid(6).trimmed().toLongLong();
        }
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return run;
}

// Festivue started hidden with "#CLOSEONZERO #NOSHOW" where nothing is due: it reads its
// settings, scans every group, finds nothing to show and ends. Its CPU time, user and system,
// is the time of an iteration; cpu_ratio sets it against `cat` of the same group files, run in
// the same iteration.
void BM_FestivueProcess(benchmark::State& state) {
    const GeneratedGroups& folder = nothingDueFolder();
    const QByteArray program = QFile::encodeName(folder.path() + QStringLiteral("/Festivue"));
    const std::vector<QByteArray> festivue = {program, "#CLOSEONZERO", "#NOSHOW"};
    std::vector<QByteArray> cat = {"cat"};
    qint64 groupBytes = 0;
    for (const QString& path : folder.groupFiles()) {
        cat.push_back(QFile::encodeName(path));
        groupBytes += QFileInfo(path).size();
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    double festivueSeconds = 0;
    double catSeconds = 0;
    for (auto _ : state) {
        const ProcessRun scan = runProcess(festivue);
        const ProcessRun floor = runProcess(cat);
        // It ends by itself only when it found the tree and showed nothing; having read every
        // group file shows that it scanned them, where its counts can be read.
        const bool scannedAll = scan.bytesRead < 0 || scan.bytesRead >= groupBytes;
        if (scan.exitCode != 0 || !scannedAll || floor.exitCode != 0) {
            state.SkipWithError("Festivue did not scan every group and end, or cat failed");
            break;
        }
        state.SetIterationTime(scan.cpuSeconds);
        festivueSeconds += scan.cpuSeconds;
        catSeconds += floor.cpuSeconds;
    }
    state.counters["cat_cpu_ms"] = benchmark::Counter(catSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["cpu_ratio"] = catSeconds > 0 ? festivueSeconds / catSeconds : 0;
    folder.setCounters(state);
}

} // namespace

BENCHMARK(BM_FestivueProcess)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawReadOfGroups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FestivueScan)->Unit(benchmark::kMillisecond);
