// Opening a large group in the real main window (offscreen), against TPeoples::LoadFromFile of
// the same file in the same iterations. The counter floor_ratio is the opening's CPU time over
// the load's.
#include "bench/BenchSupport.h"
#include "bench/MainWindowSurroundings.h"
#include "organiser/main/TQK_Main_Form.h"
#include "records/Codec1251.h"
#include "records/DateTime.h"
#include "records/Folders.h"
#include "records/Peoples.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <random>

using namespace records;

namespace {

using bench_support::InFolder;
using bench_support::LargeGroupsFolder;

// As the other benchmarks generate them, with home phones and colours as well.
TPeopleRecord generatedRecord(std::mt19937& random, int number) {
    TPeopleRecord rec = bench_support::generatedRecord(random, number);
    setShortText(rec.House_Telephon, QStringLiteral("%1").arg(2000000 + random() % 7000000));
    rec.RecordColor = qint32(random() % 0x1000000);
    return rec;
}

LargeGroupsFolder& generatedFolder() {
    static LargeGroupsFolder folder({1000, 10000, 50000}, generatedRecord);
    return folder;
}

QTreeWidgetItem* findNode(QTreeWidget& tree, const QString& name) {
    const QList<QTreeWidgetItem*> found = tree.findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// A click on the group's node while another group is open: the open group is left, the large
// one loaded and listed, and the rows in view drawn. Leaving the large group again is no part
// of it.
void BM_OpenGroup(benchmark::State& state) {
    bench_support::ensureApplication();
    const int count = int(state.range(0));
    const QString group = LargeGroupsFolder::groupName(count);
    LargeGroupsFolder& folder = generatedFolder();
    folder.makeGroup(count);
    const InFolder in(folder.path());
    const bench_support::MainWindowSurroundings surroundings;

    organiser::TQK_Main_Form form;
    form.show();
    QElapsedTimer started;
    started.start();
    while (!form.ReopenedGroupIn() && started.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QTreeWidget& tree = *form.TreeView1();
    auto* list = form.findChild<QAbstractItemView*>(QStringLiteral("ListView1"));
    QTreeWidgetItem* large = findNode(tree, group);
    QTreeWidgetItem* empty = findNode(tree, LargeGroupsFolder::emptyGroup());
    if (!list || !large || !empty) {
        state.SkipWithError("the window has no such group or list");
        return;
    }

    TPeoples peoples;
    bool loaded = true;
    bench_support::FloorRatio ratio;
    for (auto _ : state) {
        state.PauseTiming();
        tree.setCurrentItem(empty);
        form.TreeView1Click(&form);
        state.ResumeTiming();
        ratio.iteration(
            state,
            [&] {
                tree.setCurrentItem(large);
                form.TreeView1Click(&form);
                list->viewport()->repaint();
            },
            [&] { loaded = loaded && bool(peoples.LoadFromFile(group)); });
    }
    if (!loaded || peoples.Count() != count || form.Peoples().Count() != count ||
        list->model()->rowCount() != count)
        state.SkipWithError("the group did not open whole");
    ratio.report(state);
    form.Peoples().Clear();
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(BM_OpenGroup)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
