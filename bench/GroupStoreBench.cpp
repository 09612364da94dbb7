// Loading and saving generated groups, each measured against the raw read of the same bytes
// plus one sort of their display names.
#include "records/Folders.h"
#include "records/NameCollation.h"
#include "records/Peoples.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

using namespace records;

namespace {

const char16_t* const kSurnames[] = {u"Иванов",    u"Петрова",  u"Сидоров",  u"Ёлкин",    u"Елисеева",
                                     u"Емельянов", u"Кузнецов", u"Смирнова", u"Попов",    u"Волков",
                                     u"Соколова",  u"Лебедев",  u"Козлов",   u"Новикова", u"Морозов",
                                     u"Фёдоров",   u"Яковлева", u"Щукин",    u"Шмидт",    u"Эйхман"};
const char16_t* const kNames[] = {u"Анна", u"Борис", u"Вера",   u"Глеб", u"Дарья", u"Егор",   u"Жанна",
                                  u"Зоя",  u"Илья",  u"Ксения", u"Лев",  u"Мария", u"Никита", u"Ольга"};

// A person with a display name like the editor makes, some in other letter case.
TPeopleRecord generatedRecord(std::mt19937& random) {
    auto pick = [&random](const auto& list) { return QString::fromUtf16(list[random() % std::size(list)]); };
    TPeopleRecord rec = emptyRecord();
    const QString surname = pick(kSurnames);
    const QString name = pick(kNames);
    setShortText(rec.Surname, surname);
    setShortText(rec.name, name);
    QString display =
        surname + QLatin1Char(' ') + name + QLatin1Char(' ') + QString::number(random() % 100000);
    if (random() % 10 == 0)
        display = display.toLower();
    setShortText(rec.nameid, display);
    setShortText(rec.city, QStringLiteral("Санкт-Петербург"));
    setShortText(rec.mibile, QStringLiteral("+7 911 ") + QString::number(1000000 + random() % 9000000));
    setCommentText(rec, QString(static_cast<qsizetype>(random() % 400), QChar(0x0436)));
    return rec;
}

// One generated group file per size, in a program folder of its own, made on first use.
class GeneratedGroups {
public:
    GeneratedGroups() { setProgramFolderForTesting(dir_.path()); }

    QString group(int count) {
        const QString name = QStringLiteral("Группа %1").arg(count);
        if (made_.insert({count, true}).second) {
            std::mt19937 random(static_cast<unsigned>(count));
            QByteArray bytes;
            bytes.reserve(count * static_cast<qsizetype>(kRecordSize));
            for (int n = 0; n < count; ++n) {
                const TPeopleRecord rec = generatedRecord(random);
                bytes.append(reinterpret_cast<const char*>(&rec), static_cast<qsizetype>(kRecordSize));
            }
            QFile file(groupFilePath(name));
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                qFatal("cannot write the generated group");
        }
        return name;
    }

    static GeneratedGroups& instance() {
        static GeneratedGroups groups;
        return groups;
    }

private:
    QTemporaryDir dir_;
    std::map<int, bool> made_;
};

void setCounters(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * state.range(0) * static_cast<int64_t>(kRecordSize));
}

void BM_LoadGroup(benchmark::State& state) {
    const QString group = GeneratedGroups::instance().group(static_cast<int>(state.range(0)));
    TPeoples peoples;
    for (auto _ : state) {
        peoples.LoadFromFile(group);
        benchmark::DoNotOptimize(peoples.Count());
    }
    if (peoples.Count() != state.range(0))
        state.SkipWithError("the group did not load whole");
    setCounters(state);
}

void BM_SaveGroup(benchmark::State& state) {
    const QString group = GeneratedGroups::instance().group(static_cast<int>(state.range(0)));
    TPeoples peoples;
    peoples.LoadFromFile(group);
    const QString copy = group + QStringLiteral(" копия");
    for (auto _ : state) {
        if (!peoples.SaveToFile(copy))
            state.SkipWithError("saving failed");
    }
    QFile::remove(groupFilePath(copy));
    setCounters(state);
}

// What loading cannot do with less: read the bytes once and sort their display names once.
void BM_RawReadAndKeySort(benchmark::State& state) {
    const QString path = groupFilePath(GeneratedGroups::instance().group(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot read the group");
        const QByteArray bytes = file.readAll();
        const auto* records = reinterpret_cast<const TPeopleRecord*>(bytes.constData());
        const qsizetype count = bytes.size() / static_cast<qsizetype>(kRecordSize);
        std::vector<NameSortKey> keys;
        keys.reserve(static_cast<std::size_t>(count));
        for (qsizetype n = 0; n < count; ++n)
            keys.push_back(NameCollation::sortKey(shortText(records[n].nameid)));
        std::sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys.data());
    }
    setCounters(state);
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_RawReadAndKeySort)->Apply(sizes);
BENCHMARK(BM_LoadGroup)->Apply(sizes);
BENCHMARK(BM_SaveGroup)->Apply(sizes);
