// Exporting a generated group to RTF for a word processor, against reading the group file raw
// and writing the same document bytes raw.
#include "outside/WordExport.h"
#include "records/AtomicFile.h"
#include "records/Folders.h"
#include "records/Peoples.h"

#include <QFile>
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

// The generated group, its file and the document it exports to, made once.
struct Fixture {
    Fixture() {
        setProgramFolderForTesting(dir.path());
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
        peoples.LoadFromFile(group);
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
};

void setCounters(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.counters["document_MB"] = double(Fixture::instance().document.size()) / 1e6;
}

// What the export does: the group read into its list, the document built and saved atomically.
void BM_WordExportGroup(benchmark::State& state) {
    Fixture& f = Fixture::instance();
    for (auto _ : state) {
        TPeoples peoples;
        peoples.LoadFromFile(f.group);
        const QByteArray doc = outside::GroupRtf(peoples, outside::WordExportKind::Persons);
        if (!writeFileAtomically(f.output(), doc))
            state.SkipWithError("write failed");
    }
    setCounters(state);
}

// The floor: the group file's bytes read raw and the finished document's bytes written raw.
void BM_WordExportRawReadWrite(benchmark::State& state) {
    Fixture& f = Fixture::instance();
    for (auto _ : state) {
        QFile in(groupFilePath(f.group));
        in.open(QIODevice::ReadOnly);
        const QByteArray bytes = in.readAll();
        benchmark::DoNotOptimize(bytes.constData());
        QFile out(f.output());
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        out.write(f.document);
    }
    setCounters(state);
}

} // namespace

BENCHMARK(BM_WordExportGroup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WordExportRawReadWrite)->Unit(benchmark::kMillisecond);
