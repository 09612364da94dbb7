// Copies of a user's attached file, for each path that makes one: the editor's move into the store
// from another file system (tmpfs under /dev/shm against the disk of the build folder) and the
// exports' copy of an attachment beside the files they save. Each is measured for the memory it
// takes at its peak and against `cp` of the same file, run in the same iterations.
#include "bench/BenchSupport.h"
#include "organiser/editor/AttachmentFile.h"
#include "organiser/export/ExportFiles.h"
#include "tests/common/OtherFileSystem.h"
#include "tests/common/PeakMemory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>

extern char** environ;

namespace {

enum class CopyPath { MoveIntoStore, ExportCopy };

constexpr qint64 kMiB = 1024 * 1024;
constexpr char kFileName[] = "attachment.bin";

// Writes size bytes of varied content to path: a file with no holes, as a user's video is.
bool writeSource(const QString& path, qint64 size) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray block(kMiB, Qt::Uninitialized);
    std::mt19937 random(7);
    for (char& byte : block)
        byte = char(random());
    for (qint64 written = 0; written < size;) {
        block[0] = char(written / kMiB); // no two blocks alike
        const qint64 piece = std::min(qint64(block.size()), size - written);
        if (file.write(block.constData(), piece) != piece)
            return false;
        written += piece;
    }
    return true;
}

// Whether the two files hold the same bytes, compared a block at a time.
bool sameContent(const QString& a, const QString& b) {
    QFile one(a);
    QFile two(b);
    if (!one.open(QIODevice::ReadOnly) || !two.open(QIODevice::ReadOnly) || one.size() != two.size())
        return false;
    while (!one.atEnd())
        if (one.read(4 * kMiB) != two.read(4 * kMiB))
            return false;
    return true;
}

qint64 processCpuNs() {
    return bench_support::clockNs(CLOCK_PROCESS_CPUTIME_ID);
}

qint64 cpuNsOf(const rusage& usage) {
    return (qint64(usage.ru_utime.tv_sec) + qint64(usage.ru_stime.tv_sec)) * 1000000000 +
           (qint64(usage.ru_utime.tv_usec) + qint64(usage.ru_stime.tv_usec)) * 1000;
}

// Runs `cp from to` as a child and gives its CPU time (user and system); -1 when it failed.
qint64 cpCpuNs(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    char cp[] = "cp";
    char* const argv[] = {cp, const_cast<char*>(source.constData()), const_cast<char*>(target.constData()),
                          nullptr};
    pid_t child = 0;
    if (::posix_spawnp(&child, "cp", nullptr, nullptr, argv, environ) != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return cpuNsOf(usage);
}

// Flushes the file system of path, so that what one copy left to the disk does not slow the next.
void flushFileSystem(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::syncfs(fd);
    ::close(fd);
}

// The folders of one path: where the attachment lies, where it goes, and where cp copies it.
struct Folders {
    explicit Folders(CopyPath path)
        : onDisk(QCoreApplication::applicationDirPath() + QStringLiteral("/attachment-copy-XXXXXX")),
          other(onDisk.path()) {
        if (path == CopyPath::ExportCopy)
            source = onDisk.filePath(QStringLiteral("source"));
        else if (other.usable())
            source = other.path();
        target = onDisk.filePath(QStringLiteral("target"));
        cpTarget = onDisk.filePath(QStringLiteral("cp"));
        for (const QString& folder : {source, target, cpTarget})
            if (!folder.isEmpty())
                QDir().mkpath(folder);
    }
    QString sourceFile() const { return source + QLatin1Char('/') + QLatin1String(kFileName); }
    QString targetFile() const { return target + QLatin1Char('/') + QLatin1String(kFileName); }
    QString cpFile() const { return cpTarget + QLatin1Char('/') + QLatin1String(kFileName); }

    QTemporaryDir onDisk;
    testing_support::OtherFileSystem other;
    QString source;
    QString target;
    QString cpTarget;
};

// peak_mib: the resident memory the copy took at its peak above the process's before it, MiB.
// cp_ratio: the copy's CPU time (the whole process's, user and system) over that of `cp` of the
// same file, both summed over the iterations.
void BM_AttachmentCopy(benchmark::State& state, CopyPath path) {
    const qint64 size = state.range(0);
    Folders folders(path);
    if (folders.source.isEmpty()) {
        // The Google Benchmark of Debian 12 (1.7) has no SkipWithMessage, and an error would fail
        // the suite's run of every benchmark: the label says that nothing was measured, and why.
        for (auto _ : state) {
        }
        state.SetLabel(std::string("skipped: ") + testing_support::OtherFileSystem::missing());
        return;
    }
    // The move takes the attachment away: each iteration puts it back from the spare.
    const QString spare = folders.onDisk.filePath(QStringLiteral("spare.bin"));
    const QString original = path == CopyPath::MoveIntoStore ? spare : folders.sourceFile();
    if (!folders.onDisk.isValid() || !writeSource(original, size) ||
        (path == CopyPath::MoveIntoStore && !QFile::copy(spare, folders.sourceFile()))) {
        state.SkipWithError("the attachment could not be made");
        return;
    }

    qint64 copyNs = 0;
    qint64 cpNs = 0;
    qint64 peak = 0;
    QString failure;
    const auto fail = [&failure](const QString& why) {
        if (failure.isNull())
            failure = why;
    };
    // Only the copy is timed; the steps around it run with the benchmark's timing paused.
    const auto runCp = [&] {
        const qint64 cp = cpCpuNs(folders.sourceFile(), folders.cpFile());
        QFile::remove(folders.cpFile());
        flushFileSystem(folders.target);
        if (cp < 0)
            fail(QStringLiteral("cp failed"));
        cpNs += std::max<qint64>(cp, 0);
    };
    const auto runCopy = [&] {
        QString error;
        bool copied = false;
        const qint64 cpuBefore = processCpuNs();
        const qint64 growth = testing_support::peakMemoryGrowth([&] {
            if (path == CopyPath::MoveIntoStore)
                copied =
                    organiser::AttachmentFile::MoveIntoStore(folders.sourceFile(), folders.target, &error)
                        .has_value();
            else
                copied = organiser::CopyAttachmentInto(folders.sourceFile(), folders.target, &error) ==
                         organiser::CopyOutcome::Done;
        });
        copyNs += processCpuNs() - cpuBefore;
        peak = std::max(peak, growth);
        if (!copied)
            fail(QStringLiteral("the copy failed: ") + error);
        if (growth < 0)
            fail(QStringLiteral("the kernel does not tell the peak"));
    };
    // The copy checked and taken away, the attachment where it was before.
    const auto settle = [&] {
        if (!sameContent(original, folders.targetFile()))
            fail(QStringLiteral("the copy is not the attachment"));
        QFile::remove(folders.targetFile());
        if (path == CopyPath::MoveIntoStore && !QFile::copy(spare, folders.sourceFile()))
            fail(QStringLiteral("the attachment could not be put back"));
        flushFileSystem(folders.target);
    };

    // The copies write gigabytes into the page cache, whose cost in CPU time on a virtual machine
    // depends on what the memory was used for last: a copy of cp first, thrown away, and the two
    // taking turns at going first let neither always find the memory as the other left it.
    runCp();
    int turn = 0;
    for (auto _ : state) {
        const bool cpFirst = (turn++ % 2) == 0;
        state.PauseTiming();
        if (cpFirst)
            runCp();
        state.ResumeTiming();
        runCopy();
        state.PauseTiming();
        settle();
        if (!cpFirst)
            runCp();
        state.ResumeTiming();
        if (!failure.isNull()) {
            state.SkipWithError(failure.toUtf8().constData());
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["peak_mib"] = double(peak) / double(kMiB);
    if (cpNs > 0)
        state.counters["cp_ratio"] = double(copyNs) / double(cpNs);
}

// Each path 1 MiB first, as the suite runs each benchmark once at its smallest size; at 2 GiB
// three turns, so that each of the two copies goes first at least once.
const bool registered = [] {
    for (const auto& [name, path] : {std::pair{"BM_AttachmentCopy/MoveIntoStore", CopyPath::MoveIntoStore},
                                     std::pair{"BM_AttachmentCopy/ExportCopy", CopyPath::ExportCopy}}) {
        benchmark::RegisterBenchmark(name, BM_AttachmentCopy, path)->Arg(kMiB)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(name, BM_AttachmentCopy, path)
            ->Arg(2048 * kMiB)
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
