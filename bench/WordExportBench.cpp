// Exporting a generated group to RTF for a word processor, against reading the group file raw
// and writing the same document bytes raw, in the same iterations.
#include "bench/BenchSupport.h"
#include "outside/WordExport.h"
#include "records/AtomicFile.h"
#include "records/Folders.h"
#include "records/Peoples.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

using namespace records;

namespace {

constexpr int kRecords = 10000;

TPeopleRecord person(std::mt19937& random, int n) {
    TPeopleRecord rec = emptyRecord();
    setShortText(rec.Surname, QStringLiteral("Кузнецов-%1").arg(random() % 1000));
    setShortText(rec.name, QStringLiteral("Фёдор"));
    setShortText(rec.Patronymic, QStringLiteral("Петрович"));
    setShortText(rec.nameid, QStringLiteral("Кузнецов Фёдор %1").arg(n));
    setShortText(rec.city, QStringLiteral("Санкт-Петербург"));
    setShortText(rec.street, QStringLiteral("Невский {проспект}"));
    setShortText(rec.E_mail, QStringLiteral("fedor%1@example.org").arg(n));
    setShortText(rec.mibile, QStringLiteral("+7 911 %1").arg(1000000 + random() % 9000000));
    rec.index = 190000 + static_cast<int>(random() % 1000);
    setCommentText(rec, QStringLiteral("Строка комментария\r\nи вторая \\ строка"));
    return rec;
}

// The generated group, its file and the document it exports to, made once in a folder of their
// own.
struct Fixture {
    Fixture() {
        const bench_support::InFolder in(dir.path());
        std::mt19937 random(7);
        QByteArray bytes;
        for (int n = 0; n < kRecords; ++n) {
            const TPeopleRecord rec = person(random, n);
            bytes.append(reinterpret_cast<const char*>(&rec), static_cast<qsizetype>(kRecordSize));
        }
        QFile file(groupFilePath(group));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the generated group");
        file.close();
        TPeoples peoples;
        if (!peoples.LoadFromFile(group))
            qFatal("cannot read the generated group");
        document = outside::GroupRtf(peoples, outside::WordExportKind::Persons);
    }
    static Fixture& instance() {
        static Fixture fixture;
        return fixture;
    }
    QTemporaryDir dir;
    const QString group = QStringLiteral("Экспорт");
    QByteArray document;
    QString output() const { return dir.path() + QStringLiteral("/group.rtf"); }
    QString rawOutput() const { return dir.path() + QStringLiteral("/raw.rtf"); }
};

// What the export does: the group read into its list, the document built and saved atomically;
// its floor: the group file's bytes read raw and the finished document's bytes written raw.
void BM_WordExportGroup(benchmark::State& state) {
    Fixture& f = Fixture::instance();
    const bench_support::InFolder in(f.dir.path());
    bench_support::RawRead raw;
    bench_support::FloorRatio ratio;
    bool done = true;
    for (auto _ : state)
        ratio.iteration(
            state,
            [&] {
                TPeoples peoples;
                const bool loaded = bool(peoples.LoadFromFile(f.group)) && peoples.Count() == kRecords;
                const QByteArray doc = outside::GroupRtf(peoples, outside::WordExportKind::Persons);
                done = done && loaded && writeFileAtomically(f.output(), doc);
            },
            [&] {
                benchmark::DoNotOptimize(raw.file(groupFilePath(f.group)));
                QFile out(f.rawOutput());
                done = done && out.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                       out.write(f.document) == f.document.size();
            });
    if (!done || QFileInfo(f.output()).size() != f.document.size())
        state.SkipWithError("the export did not write the whole document");
    ratio.report(state);
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.counters["document_MB"] = double(f.document.size()) / 1e6;
}

} // namespace

BENCHMARK(BM_WordExportGroup)->Unit(benchmark::kMillisecond);
