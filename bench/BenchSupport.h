// What the benchmarks share: generated records and groups, a program folder and environment of
// their own for the time each one runs, the raw read their ratios are measured against, the
// clock those ratios are taken with, and work run in a fresh process of this program.
#pragma once

#include "records/Codec1251.h"
#include "records/DateTime.h"
#include "records/Folders.h"
#include "records/GroupTree.h"
#include "records/PeopleRecord.h"
#include "records/Peoples.h"

#include <QApplication>
#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstddef>
#include <map>
#include <memory>
#include <new>
#include <random>
#include <set>
#include <string>

namespace bench_support {

using namespace records;

// The benchmark program's main makes the one application before any benchmark runs and ends it
// before the process ends; this makes one only for a program without that main.
inline void ensureApplication() {
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "velmora_bench";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// Persons with birthdays and weddings all over the year, events, counters and notes.
inline TPeopleRecord generatedRecord(std::mt19937& random, int number) {
    TPeopleRecord rec = emptyRecord();
    const int roll = int(random() % 10);
    rec.RecordKind = roll < 7 ? rkPerson : roll == 7 ? rkEvent : roll == 8 ? rkCounter : rkText;
    const QDate date = QDate(1950 + int(random() % 70), 1, 1).addDays(qint64(random() % 365));
    rec.Birthday = toTDateTime(date);
    if (rec.RecordKind == rkPerson && random() % 3 == 0) {
        rec.SuprugOk = 1;
        rec.SuprugDate = toTDateTime(date.addYears(25).addDays(qint64(random() % 365)));
    }
    setShortText(rec.nameid, QStringLiteral("Запись %1 %2").arg(random() % 100000).arg(number));
    setShortText(rec.RecordIndex, QString::number(number));
    setCommentText(rec, QString(qsizetype(random() % 400), QChar(0x0436)));
    return rec;
}

// The program folder answers `folder` while this lives, and what it answered before after: a
// benchmark that leaves its folder behind would hand the next one files that are not its own.
class InFolder {
public:
    explicit InFolder(const QString& folder) : previous_(ProgramFolder()) {
        setProgramFolderForTesting(folder);
    }
    ~InFolder() { setProgramFolderForTesting(previous_); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    QString previous_;
};

// An environment variable set while this lives, and as it was after.
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, const QByteArray& value) : name_(name), previous_(qgetenv(name)) {
        qputenv(name, value);
    }
    ~EnvironmentValue() {
        if (previous_.isNull())
            qunsetenv(name_);
        else
            qputenv(name_, previous_);
    }
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;

private:
    const char* name_;
    QByteArray previous_;
};

// A program folder with a group tree of one section holding `groups` groups ("Группа 0" on) of
// `perGroup` records each, numbered across the groups.
class GeneratedGroups {
public:
    using Generator = TPeopleRecord (*)(std::mt19937& random, int number);

    GeneratedGroups(int groups, int perGroup, unsigned seed, Generator generate)
        : records_(qint64(groups) * perGroup) {
        QDir(dir_.path()).mkpath(QStringLiteral("options"));
        const InFolder in(dir_.path());
        std::mt19937 random(seed);
        QByteArray tree = toCp1251(QStringLiteral("Книга\r\n"));
        int number = 0;
        for (int g = 0; g < groups; ++g) {
            const QString name = QStringLiteral("Группа %1").arg(g);
            tree += toCp1251(QLatin1Char('\t') + name + QStringLiteral("\r\n"));
            TPeoples group;
            for (int n = 0; n < perGroup; ++n)
                group.Add(generate(random, ++number));
            if (!group.SaveToFile(name))
                qFatal("cannot write a generated group");
            paths_ << groupFilePath(name);
        }
        QFile treeFile(GroupTreePath());
        if (!treeFile.open(QIODevice::WriteOnly) || treeFile.write(tree) != tree.size())
            qFatal("cannot write the group tree");
    }

    QString path() const { return dir_.path(); }
    const QStringList& groupFiles() const { return paths_; }
    qint64 records() const { return records_; }

    // Items and bytes of one pass over every group, per iteration.
    void setCounters(benchmark::State& state) const {
        state.SetItemsProcessed(state.iterations() * records_);
        state.SetBytesProcessed(state.iterations() * records_ * int64_t(kRecordSize));
    }

private:
    QTemporaryDir dir_;
    QStringList paths_;
    qint64 records_;
};

// One GeneratedGroups per size, made when a benchmark first asks for that size.
template <typename Key, typename Make> const GeneratedGroups& generatedOnce(const Key& key, Make&& make) {
    static std::map<Key, std::unique_ptr<GeneratedGroups>> made;
    auto& groups = made[key];
    if (!groups)
        groups = make();
    return *groups;
}

// A program folder with a tree of one section holding an empty group and one large group per
// size; each group file is written, unsorted, when a benchmark first asks for its size.
class LargeGroupsFolder {
public:
    using Generator = TPeopleRecord (*)(std::mt19937& random, int number);

    LargeGroupsFolder(std::initializer_list<int> sizes, Generator generate) : generate_(generate) {
        QDir(dir_.path()).mkpath(QStringLiteral("options"));
        QByteArray tree = toCp1251(QStringLiteral("Книга\r\n\t") + emptyGroup() + QStringLiteral("\r\n"));
        for (const int count : sizes)
            tree += toCp1251(QLatin1Char('\t') + groupName(count) + QStringLiteral("\r\n"));
        QFile treeFile(dir_.path() + QStringLiteral("/options/directory.opt"));
        if (!treeFile.open(QIODevice::WriteOnly) || treeFile.write(tree) != tree.size())
            qFatal("cannot write the group tree");
    }

    static QString groupName(int count) { return QStringLiteral("Большая группа %1").arg(count); }
    static QString emptyGroup() { return QStringLiteral("Пустая"); }
    QString path() const { return dir_.path(); }

    void makeGroup(int count) {
        if (!made_.insert(count).second)
            return;
        const InFolder in(dir_.path());
        std::mt19937 random(static_cast<unsigned>(count));
        QByteArray bytes;
        bytes.reserve(qsizetype(count) * qsizetype(kRecordSize));
        for (int n = 0; n < count; ++n) {
            const TPeopleRecord rec = generate_(random, n + 1);
            bytes.append(reinterpret_cast<const char*>(&rec), qsizetype(kRecordSize));
        }
        QFile file(groupFilePath(groupName(count)));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write a generated group");
    }

private:
    QTemporaryDir dir_;
    Generator generate_;
    std::set<int> made_;
};

// The raw read that every ratio is measured against: read(2) of whole files into one buffer that
// starts on a page and is reused from read to read, as the group reader's is.
class RawRead {
public:
    RawRead() = default;
    RawRead(const RawRead&) = delete;
    RawRead& operator=(const RawRead&) = delete;

    // The bytes read; -1 when the file could not be read.
    qint64 file(const QString& path) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return -1;
        const off_t size = ::lseek(fd, 0, SEEK_END);
        ::lseek(fd, 0, SEEK_SET);
        reserve(std::size_t(size > 0 ? size : 0));
        qint64 got = 0;
        while (got < size) {
            const ssize_t n = ::read(fd, buffer_.get() + got, std::size_t(size - got));
            if (n <= 0)
                break;
            got += n;
        }
        ::close(fd);
        return got;
    }
    qint64 files(const QStringList& paths) {
        qint64 bytes = 0;
        for (const QString& path : paths)
            bytes += std::max<qint64>(file(path), 0);
        return bytes;
    }
    const char* data() const { return buffer_.get(); }

private:
    static constexpr std::align_val_t kPage{4096};
    struct Free {
        void operator()(char* p) const { ::operator delete[](p, kPage); }
    };

    void reserve(std::size_t size) {
        if (size <= capacity_)
            return;
        buffer_.reset(static_cast<char*>(::operator new[](size, kPage)));
        capacity_ = size;
    }

    std::unique_ptr<char[], Free> buffer_;
    std::size_t capacity_ = 0;
};

// What a scan of group files cannot do with less: read every one of them once.
inline qint64 rawRead(const QStringList& paths) {
    thread_local RawRead reader;
    return reader.files(paths);
}

inline qint64 clockNs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The CPU time of the calling thread. On a machine that others share, the turns that other
// processes take on the core do not count in it, as they do in the wall time.
inline qint64 threadCpuNs() {
    return clockNs(CLOCK_THREAD_CPUTIME_ID);
}

// The work against its floor, both timed in every iteration in thread CPU time; the two take
// turns at going first, so neither always finds the caches as the other left them. The floor
// runs while the benchmark's own timing is paused, so its times are the work's alone.
class FloorRatio {
public:
    // Each once before the timed iterations: the first runs after the data was made find the
    // page cache and the allocator as no later run does.
    template <typename Work, typename Floor> static void warmUp(Work&& work, Floor&& floor) {
        work();
        floor();
    }

    template <typename Work, typename Floor>
    void iteration(benchmark::State& state, Work&& work, Floor&& floor) {
        const bool workFirst = (turn_++ % 2) == 0;
        if (!workFirst)
            timeFloor(state, floor);
        const qint64 start = threadCpuNs();
        work();
        workNs_ += threadCpuNs() - start;
        if (workFirst)
            timeFloor(state, floor);
    }

    // floor_ratio: the work's CPU time over the floor's; floor_ms: the floor's per iteration.
    void report(benchmark::State& state) const {
        if (floorNs_ <= 0)
            return;
        state.counters["floor_ratio"] = double(workNs_) / double(floorNs_);
        state.counters["floor_ms"] =
            benchmark::Counter(double(floorNs_) / 1e6, benchmark::Counter::kAvgIterations);
    }

private:
    template <typename Floor> void timeFloor(benchmark::State& state, Floor& floor) {
        state.PauseTiming();
        const qint64 start = threadCpuNs();
        floor();
        floorNs_ += threadCpuNs() - start;
        state.ResumeTiming();
    }

    qint64 workNs_ = 0;
    qint64 floorNs_ = 0;
    unsigned turn_ = 0;
};

// Work that needs a process of its own (a fresh heap, a start from nothing) runs in this
// program started again with the work's name as its first argument. A benchmark file names its
// work with a static ChildWork; the program's main runs it instead of the benchmarks.
using ChildMain = int (*)(int argc, char** argv);

inline std::map<std::string, ChildMain>& childWorks() {
    static std::map<std::string, ChildMain> works;
    return works;
}

struct ChildWork {
    ChildWork(const char* name, ChildMain main) { childWorks()[name] = main; }
};

// CLOCK_MONOTONIC, which is the same clock in every process of the machine.
inline qint64 monotonicNs() {
    return clockNs(CLOCK_MONOTONIC);
}

} // namespace bench_support
