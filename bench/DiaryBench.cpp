// The diary: opening (read, check, decipher) and saving 100 KB and 5 MB diaries, each against
// the raw read plus one Windows-1251 decode, or the raw atomic write, of the same bytes; and
// showing the 5 MB diary on the page beside setPlainText of the same text.
#include "diary/Diary.h"
#include "diary/TCryptText.h"
#include "platform/PageView.h"
#include "records/AtomicFile.h"
#include "records/Codec1251.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

const QByteArray Key = records::toCp1251(QStringLiteral("пароль"));

QByteArray diaryText(qsizetype size) {
    QByteArray text;
    int n = 0;
    while (text.size() < size) {
        ++n;
        text += lumettra::MakeEntry(QDateTime(QDate(2026, 1, 1), QTime(9, 0)).addSecs(60 * n),
                                    QStringLiteral("Сегодня запись номер %1: всё спокойно, & ничего "
                                                   "&lt;особенного&gt;.\nВторая строка записи.")
                                        .arg(n));
    }
    return text;
}

struct DiaryFile {
    explicit DiaryFile(qsizetype size) : text(diaryText(size)) {
        path = dir.filePath(QStringLiteral("lumettra.dat"));
        lumettra::TEnCryptText writer;
        writer.PlainText = text;
        writer.SaveToFile(path, Key);
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        bytes = file.readAll();
    }
    QTemporaryDir dir;
    QString path;
    QByteArray text;
    QByteArray bytes;
};

DiaryFile& fileOf(qsizetype size) {
    static std::map<qsizetype, std::unique_ptr<DiaryFile>> files;
    auto& file = files[size];
    if (!file)
        file = std::make_unique<DiaryFile>(size);
    return *file;
}

void BM_DiaryOpen(benchmark::State& state) {
    DiaryFile& file = fileOf(state.range(0));
    for (auto _ : state) {
        lumettra::TCryptText reader;
        reader.LoadFromFile(file.path);
        if (!reader.TryPassword(Key))
            state.SkipWithError("the password does not open the file");
        benchmark::DoNotOptimize(reader.PlainText.data());
    }
    state.SetBytesProcessed(state.iterations() * file.bytes.size());
}

void BM_RawReadAndDecode(benchmark::State& state) {
    DiaryFile& file = fileOf(state.range(0));
    for (auto _ : state) {
        QFile raw(file.path);
        raw.open(QIODevice::ReadOnly);
        const QString text = records::fromCp1251(raw.readAll());
        benchmark::DoNotOptimize(text.constData());
    }
    state.SetBytesProcessed(state.iterations() * file.bytes.size());
}

void BM_DiarySave(benchmark::State& state) {
    DiaryFile& file = fileOf(state.range(0));
    const QString target = file.dir.filePath(QStringLiteral("saved.dat"));
    lumettra::TEnCryptText writer;
    writer.PlainText = file.text;
    for (auto _ : state)
        writer.SaveToFile(target, Key);
    state.SetBytesProcessed(state.iterations() * file.bytes.size());
}

void BM_RawAtomicWrite(benchmark::State& state) {
    DiaryFile& file = fileOf(state.range(0));
    const QString target = file.dir.filePath(QStringLiteral("raw.dat"));
    for (auto _ : state)
        records::writeFileAtomically(target, file.bytes);
    state.SetBytesProcessed(state.iterations() * file.bytes.size());
}

QApplication& application() {
    static int argc = 1;
    static char name[] = "velmora_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

void BM_DiaryReshow(benchmark::State& state) {
    application();
    DiaryFile& file = fileOf(state.range(0));
    platform::PageView page;
    page.resize(738, 380);
    const QString html = lumettra::DiaryPage(file.text);
    for (auto _ : state)
        page.showHtml(html);
}

void BM_SetPlainText(benchmark::State& state) {
    application();
    DiaryFile& file = fileOf(state.range(0));
    QPlainTextEdit edit;
    edit.resize(738, 380);
    const QString text = records::fromCp1251(file.text);
    for (auto _ : state)
        edit.setPlainText(text);
}

constexpr qsizetype Small = 100 * 1024;
constexpr qsizetype Large = 5 * 1024 * 1024;

BENCHMARK(BM_DiaryOpen)->Arg(Small)->Arg(Large)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawReadAndDecode)->Arg(Small)->Arg(Large)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiarySave)->Arg(Small)->Arg(Large)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawAtomicWrite)->Arg(Small)->Arg(Large)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiaryReshow)->Arg(Large)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SetPlainText)->Arg(Large)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
