// Festivue's scan of all groups (50 generated groups of 2,000 records) against the raw read of
// the same group files in the same iterations; and the whole Festivue process's cost per group against
// that of `cat` of the same files.
#include "bench/BenchSupport.h"
#include "records/DateTime.h"
#include "viewer/TForm20.h"

#include <QFileInfo>
#include <QLabel>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <utility>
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

// "Поиск" in a hidden window: the scan with its counters, hits and countdown list, against its
// floor, the raw read of the same group files, in the same iterations.
void BM_FestivueScan(benchmark::State& state) {
    ensureApplication();
    const GeneratedGroups& folder = generatedFolder();
    const InFolder in(folder.path());
    const FixedClock clock(QDateTime(QDate(2026, 6, 15), QTime(12, 0)));
    setClock(&clock);
    {
        // Its creation runs the first scan, which warms what the timed ones use.
        viewer::TForm20 form({QStringLiteral("#NOSHOW")});
        bench_support::RawRead raw;
        qint64 bytes = 0;
        bench_support::FloorRatio ratio;
        const auto work = [&] { form.Button2Click(); };
        const auto floor = [&] { bytes = raw.files(folder.groupFiles()); };
        floor();
        for (auto _ : state)
            ratio.iteration(state, work, floor);
        ratio.report(state);
        state.counters["hits"] = form.DetectList().Count();
        const auto* looked = form.findChild<QLabel*>(QStringLiteral("FindRecords"));
        if (form.DetectList().Count() == 0 || !looked ||
            looked->text() != QString::number(folder.records()) ||
            bytes != folder.records() * qint64(kRecordSize))
            state.SkipWithError("the scan found nothing or did not look at every record");
    }
    setClock(nullptr);
    folder.setCounters(state);
}

// The whole process, as the organiser starts it at its own start.

// A date field moved off the days around today (the real one: the program runs with the
// system's clock), so that nothing is due today, also when a run goes past midnight. The rest
// of the fortnight keeps its occasions, whose texts and rows are part of the scan's cost.
TDateTime awayFromToday(TDateTime value) {
    constexpr int kMargin = 1;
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

TPeopleRecord nothingTodayRecord(std::mt19937& random, int number) {
    TPeopleRecord rec = bench_support::generatedRecord(random, number);
    rec.Birthday = awayFromToday(rec.Birthday);
    if (rec.SuprugOk)
        rec.SuprugDate = awayFromToday(rec.SuprugDate);
    return rec;
}

// The process is measured over two numbers of groups: what the start costs, the same in both,
// drops out of their difference, which is the scan's cost of the groups between them.
constexpr int kFewGroups = 50;
constexpr int kManyGroups = 200;

// Copies Festivue into a program folder (it reads the groups beside its own file) and links the
// libraries it loads from there.
bool placeFestivue(const QString& folder) {
    // The benchmark runs from the build's "bench" folder; the programs lie in its "program".
    const QDir built(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() +
                     QStringLiteral("/../program"));
    for (const QFileInfo& entry : built.entryInfoList({QStringLiteral("*.so")}, QDir::Files))
        QFile::link(entry.absoluteFilePath(), folder + QLatin1Char('/') + entry.fileName());
    return QFile::copy(built.filePath(QStringLiteral("Festivue")), folder + QStringLiteral("/Festivue"));
}

// A program folder with Festivue and the first groups of a generated folder, whose files are
// linked rather than written again.
class FirstGroupsFolder {
public:
    FirstGroupsFolder(const GeneratedGroups& all, int groups) {
        QDir(dir_.path()).mkpath(QStringLiteral("options"));
        QByteArray tree = toCp1251(QStringLiteral("Книга\r\n"));
        for (const QString& path : all.groupFiles().first(groups)) {
            const QFileInfo file(path);
            const QString copy = dir_.filePath(file.fileName());
            if (::link(QFile::encodeName(path).constData(), QFile::encodeName(copy).constData()) != 0 &&
                !QFile::copy(path, copy))
                qFatal("cannot place a group");
            tree += toCp1251(QLatin1Char('\t') + file.completeBaseName() + QStringLiteral("\r\n"));
            paths_ << copy;
        }
        QFile treeFile(dir_.filePath(QStringLiteral("options/directory.opt")));
        if (!treeFile.open(QIODevice::WriteOnly) || treeFile.write(tree) != tree.size() ||
            !placeFestivue(dir_.path()))
            qFatal("cannot make a program folder");
    }

    QString path() const { return dir_.path(); }
    const QStringList& groupFiles() const { return paths_; }

private:
    QTemporaryDir dir_;
    QStringList paths_;
};

const FirstGroupsFolder& processFolder(int groups) {
    static const GeneratedGroups all(kManyGroups, 2000, 20261217, nothingTodayRecord);
    static std::map<int, std::unique_ptr<FirstGroupsFolder>> folders;
    auto& folder = folders[groups];
    if (!folder)
        folder = std::make_unique<FirstGroupsFolder>(all, groups);
    return *folder;
}

struct ProcessRun {
    int exitCode = -1;
    double cpuSeconds = 0; // user and system time of the process
    qint64 bytesRead = -1; // what it read through read() and its kin; -1 unknown
};

// What this process, and every child it has reaped, read through read() and its kin. When a
// parent reaps a child the kernel adds the child's counts to the parent's, and a process may read
// its own counts whoever runs it, where only root may read those of a process that has ended.
qint64 bytesReadHereAndByReapedChildren() {
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

// Runs a program to its end with its standard output thrown away. What it read is what this
// process's count grew by while it ran: this thread only waits meanwhile.
ProcessRun runProcess(const std::vector<QByteArray>& arguments) {
    std::vector<char*> argv;
    for (const QByteArray& argument : arguments)
        argv.push_back(const_cast<char*>(argument.constData()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    ProcessRun run;
    const qint64 readBefore = bytesReadHereAndByReapedChildren();
    pid_t pid = -1;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    const qint64 readAfter = bytesReadHereAndByReapedChildren();
    if (readBefore >= 0 && readAfter >= 0)
        run.bytesRead = readAfter - readBefore;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return run;
}

// Festivue started hidden with "#CLOSEONZERO #NOSHOW" in a program folder, and `cat` of the same
// group files.
class ProcessPair {
public:
    explicit ProcessPair(const FirstGroupsFolder& folder)
        : festivue_{QFile::encodeName(folder.path() + QStringLiteral("/Festivue")), "#CLOSEONZERO",
                    "#NOSHOW"},
          cat_{"cat"} {
        for (const QString& path : folder.groupFiles()) {
            cat_.push_back(QFile::encodeName(path));
            groupBytes_ += QFileInfo(path).size();
        }
    }

    // The CPU times, user and system, of Festivue and of `cat`; none when either failed. Festivue
    // ends by itself only when it found the tree and nothing to show today; having read at least
    // the bytes of every group file shows that it scanned them.
    std::optional<std::pair<double, double>> run() const {
        const ProcessRun scan = runProcess(festivue_);
        const ProcessRun floor = runProcess(cat_);
        if (scan.exitCode != 0 || scan.bytesRead < groupBytes_ || floor.exitCode != 0)
            return std::nullopt;
        return std::pair{scan.cpuSeconds, floor.cpuSeconds};
    }

private:
    std::vector<QByteArray> festivue_;
    std::vector<QByteArray> cat_;
    qint64 groupBytes_ = 0;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The scan's cost per group of 2,000 records, as the organiser starts Festivue at its own start:
// Festivue over 200 groups less Festivue over 50, against the same difference for `cat` of the
// group files, each iteration one such pair. The iteration time is Festivue's CPU time per group;
// per_group_ratio is the median over the pairs of Festivue's difference over cat's.
void BM_FestivueProcess(benchmark::State& state) {
    const ProcessPair many(processFolder(kManyGroups));
    const ProcessPair few(processFolder(kFewGroups));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    constexpr double kGroupsBetween = kManyGroups - kFewGroups;
    std::vector<double> festivue;
    std::vector<double> cat;
    std::vector<double> ratios;
    for (auto _ : state) {
        const auto manyRun = many.run();
        const auto fewRun = few.run();
        if (!manyRun || !fewRun) {
            state.SkipWithError("Festivue did not read every group and end, or cat failed");
            break;
        }
        festivue.push_back((manyRun->first - fewRun->first) / kGroupsBetween);
        cat.push_back((manyRun->second - fewRun->second) / kGroupsBetween);
        state.SetIterationTime(std::max(festivue.back(), 0.0));
        ratios.push_back(cat.back() > 0 ? festivue.back() / cat.back() : 0);
    }
    if (ratios.empty())
        return;
    state.counters["festivue_ms_per_group"] = median(festivue) * 1000;
    state.counters["cat_ms_per_group"] = median(cat) * 1000;
    state.counters["per_group_ratio"] = median(ratios);
}

} // namespace

BENCHMARK(BM_FestivueProcess)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(10);
BENCHMARK(BM_RawReadOfGroups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FestivueScan)->Unit(benchmark::kMillisecond);
