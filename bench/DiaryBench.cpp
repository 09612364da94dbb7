// The diary: opening (read, check, decipher) and saving 100 KB and 5 MB diaries, each against
// the raw read plus one Windows-1251 decode, or the raw atomic write, of the same bytes; showing
// the 5 MB diary on the page, and a new entry in it, each against the HTML import it needs.
#include "bench/BenchSupport.h"
#include "diary/Diary.h"
#include "diary/TCryptText.h"
#include "diary/TForm1.h"
#include "platform/PageView.h"
#include "records/AtomicFile.h"
#include "records/Codec1251.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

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

// The full render of a 5 MB diary on the page (its first show, and what "Стереть всё" does)
// against its floor, the same HTML imported into a bare document in the same iterations.
void BM_DiaryReshow(benchmark::State& state) {
    bench_support::ensureApplication();
    DiaryFile& file = fileOf(state.range(0));
    platform::PageView page;
    page.resize(738, 380);
    const QString html = lumettra::DiaryPage(file.text);
    QElapsedTimer timer;
    qint64 showNs = 0;
    qint64 importNs = 0;
    for (auto _ : state) {
        timer.start();
        page.showHtml(html);
        const qint64 ns = timer.nsecsElapsed();
        showNs += ns;
        state.SetIterationTime(double(ns) / 1e9);
        QTextDocument bare;
        timer.start();
        bare.setHtml(html);
        importNs += timer.nsecsElapsed();
    }
    if (page.document()->characterCount() < file.text.size() / 4)
        state.SkipWithError("the page does not hold the diary");
    state.counters["import_ratio"] = double(showNs) / double(importNs);
}

// "Записать" in the window of a 5 MB diary, the page drawn again, against its floor: the import
// of the HTML the entry adds to the page (the last entry and the new one), in the same
// iterations.
void BM_DiaryNewEntry(benchmark::State& state, qsizetype size) {
    bench_support::ensureApplication();
    DiaryFile& file = fileOf(size);
    lumettra::DiaryState diary{file.path, file.text, Key};
    lumettra::TForm1 window(diary);
    window.show();
    // The page laid out whole, as the view's background layout leaves it a moment after the
    // window opens; the first entry would otherwise pay for the rest of that layout.
    const QTextDocument& shown = *window.WebBrowser1()->document();
    shown.documentLayout()->blockBoundingRect(shown.lastBlock());
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    qint64 entryNs = 0;
    qint64 importNs = 0;
    int n = 0;
    for (auto _ : state) {
        const QString typed = QStringLiteral("Новая запись %1\nво второй строке").arg(++n);
        const qsizetype lastEntry = diary.DiaryText.lastIndexOf("<br><br><b>");
        window.Memo1()->setPlainText(typed);
        timer.start();
        window.SpeedButton1Click();
        window.WebBrowser1()->viewport()->repaint();
        const qint64 ns = timer.nsecsElapsed();
        entryNs += ns;
        state.SetIterationTime(double(ns) / 1e9);
        QTextDocument bare;
        const QString html = lumettra::DiaryPage(diary.DiaryText.mid(lastEntry));
        timer.start();
        bare.setHtml(html);
        importNs += timer.nsecsElapsed();
    }
    const QTextDocument& page = *window.WebBrowser1()->document();
    if (!page.lastBlock().text().contains(QStringLiteral("во второй строке")) ||
        !page.lastBlock().previous().text().endsWith(QStringLiteral("Новая запись %1").arg(n)))
        state.SkipWithError("the entry is not on the page");
    state.counters["import_ratio"] = double(entryNs) / double(importNs);
    window.hide();
}

constexpr qsizetype Small = 100 * 1024;
constexpr qsizetype Large = 5 * 1024 * 1024;

BENCHMARK(BM_DiaryOpen)->Arg(Small)->Arg(Large)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawReadAndDecode)->Arg(Small)->Arg(Large)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiarySave)->Arg(Small)->Arg(Large)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawAtomicWrite)->Arg(Small)->Arg(Large)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiaryReshow)->Arg(Large)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_DiaryNewEntry, 5MB, Large)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
