// What the benchmarks share: the application a window needs, generated records and groups, a
// program folder of their own for the time they run, and the raw read they are measured against.
#pragma once

#include "records/Codec1251.h"
#include "records/DateTime.h"
#include "records/Folders.h"
#include "records/GroupTree.h"
#include "records/PeopleRecord.h"
#include "records/Peoples.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace bench_support {

using namespace records;

// The window needs an application; the benchmark's own main makes none. It is left to the end
// of the process, whose exit tears down what Qt still holds.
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

// Other benchmarks of this program keep their own program folder; it is theirs again after.
class InFolder {
public:
    explicit InFolder(const QString& folder) : previous_(ProgramFolder()) {
        setProgramFolderForTesting(folder);
    }
    ~InFolder() { setProgramFolderForTesting(previous_); }

private:
    QString previous_;
};

// A program folder with a group tree of one section holding `groups` groups ("Группа 0" on) of
// `perGroup` records each, numbered across the groups; made once, on first use.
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

// What a scan of group files cannot do with less: read every one of them once.
inline qint64 rawRead(const QStringList& paths) {
    qint64 bytes = 0;
    for (const QString& path : paths) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            bytes += file.readAll().size();
    }
    return bytes;
}

// The counter raw_read_ratio: the scan's time per iteration over one raw read of the same files,
// the raw read taken five times in the same run.
inline void setRawReadRatio(benchmark::State& state, qint64 scanNs, const QStringList& paths) {
    QElapsedTimer timer;
    qint64 readNs = 0;
    for (int n = 0; n < 5; ++n) {
        timer.start();
        benchmark::DoNotOptimize(rawRead(paths));
        readNs += timer.nsecsElapsed();
    }
    state.counters["raw_read_ratio"] = (double(scanNs) / double(state.iterations())) / (double(readNs) / 5.0);
}

} // namespace bench_support
