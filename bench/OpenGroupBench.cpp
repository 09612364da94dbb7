// Opening a large group in the real main window (offscreen), against TPeoples::LoadFromFile of
// the same file in the same run. The counter load_ratio is the opening's time over the load's.
#include "bench/BenchSupport.h"
#include "organiser/main/TQK_Main_Form.h"
#include "records/Codec1251.h"
#include "records/DateTime.h"
#include "records/Folders.h"
#include "records/Peoples.h"
#include "tests/common/FakeDesktop.h"
#include "tests/common/FakeIpc.h"
#include "tests/common/FakeSound.h"
#include "tests/common/ScriptedDialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <random>
#include <set>

using namespace records;

namespace {

using bench_support::ensureApplication;
using bench_support::InFolder;

constexpr int kSizes[] = {1000, 10000, 50000};
const QString kEmptyGroup = QStringLiteral("Пустая");

QString groupName(int count) {
    return QStringLiteral("Большая группа %1").arg(count);
}

// As the other benchmarks generate them, with home phones and colours as well.
TPeopleRecord generatedRecord(std::mt19937& random, int number) {
    TPeopleRecord rec = bench_support::generatedRecord(random, number);
    setShortText(rec.House_Telephon, QStringLiteral("%1").arg(2000000 + random() % 7000000));
    rec.RecordColor = qint32(random() % 0x1000000);
    return rec;
}

// A program folder with a tree of one section, an empty group and one group per size; each
// group file is written when a benchmark first asks for it.
class GeneratedFolder {
public:
    GeneratedFolder() {
        QDir(dir_.path()).mkpath(QStringLiteral("options"));
        QByteArray tree = toCp1251(QStringLiteral("Книга\r\n\t") + kEmptyGroup + QStringLiteral("\r\n"));
        for (const int count : kSizes)
            tree += toCp1251(QLatin1Char('\t') + groupName(count) + QStringLiteral("\r\n"));
        QFile treeFile(dir_.path() + QStringLiteral("/options/directory.opt"));
        if (!treeFile.open(QIODevice::WriteOnly) || treeFile.write(tree) != tree.size())
            qFatal("cannot write the group tree");
    }

    QString path() const { return dir_.path(); }

    // Call with this folder as the program folder.
    void makeGroup(int count) {
        if (!made_.insert(count).second)
            return;
        std::mt19937 random(static_cast<unsigned>(count));
        QByteArray bytes;
        bytes.reserve(qsizetype(count) * qsizetype(kRecordSize));
        for (int n = 0; n < count; ++n) {
            const TPeopleRecord rec = generatedRecord(random, n + 1);
            bytes.append(reinterpret_cast<const char*>(&rec), qsizetype(kRecordSize));
        }
        QFile file(groupFilePath(groupName(count)));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write a generated group");
    }

    static GeneratedFolder& instance() {
        static GeneratedFolder folder;
        return folder;
    }

private:
    QTemporaryDir dir_;
    std::set<int> made_;
};

QTreeWidgetItem* findNode(QTreeWidget& tree, const QString& name) {
    const QList<QTreeWidgetItem*> found = tree.findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// A click on the group's node while another group is open: the open group is left, the large
// one loaded and listed, and the rows in view drawn. Leaving the large group again and the
// load it is compared with are measured apart.
void BM_OpenGroup(benchmark::State& state) {
    ensureApplication();
    const int count = int(state.range(0));
    GeneratedFolder& folder = GeneratedFolder::instance();
    const InFolder in(folder.path());
    folder.makeGroup(count);

    testing_support::ScriptedDialogs dialogs;
    testing_support::FakeIpc ipc;
    testing_support::FakeSound sound;
    testing_support::FakeDesktop desktop;
    QTemporaryDir temp;
    const QByteArray savedTmp = qgetenv("tmp");
    qputenv("tmp", temp.path().toLocal8Bit());
    {
        organiser::TQK_Main_Form form;
        form.show();
        QElapsedTimer started;
        started.start();
        while (!form.DeferredStartDone() && started.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTreeWidget& tree = *form.TreeView1();
        auto* list = form.findChild<QAbstractItemView*>(QStringLiteral("ListView1"));
        QTreeWidgetItem* large = findNode(tree, groupName(count));
        QTreeWidgetItem* empty = findNode(tree, kEmptyGroup);
        if (!list || !large || !empty) {
            state.SkipWithError("the window has no such group or list");
            return;
        }

        QElapsedTimer timer;
        qint64 openNs = 0;
        qint64 loadNs = 0;
        for (auto _ : state) {
            tree.setCurrentItem(empty);
            form.TreeView1Click(&form);
            {
                TPeoples peoples;
                timer.start();
                peoples.LoadFromFile(groupName(count));
                loadNs += timer.nsecsElapsed();
                benchmark::DoNotOptimize(peoples.Count());
            }
            tree.setCurrentItem(large);
            timer.start();
            form.TreeView1Click(&form);
            list->viewport()->repaint();
            const qint64 ns = timer.nsecsElapsed();
            openNs += ns;
            state.SetIterationTime(double(ns) / 1e9);
        }
        if (form.Peoples().Count() != count)
            state.SkipWithError("the group did not open whole");
        state.counters["load_ratio"] = double(openNs) / double(loadNs);
        form.Peoples().Clear();
    }
    if (savedTmp.isNull())
        qunsetenv("tmp");
    else
        qputenv("tmp", savedTmp);
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(BM_OpenGroup)->Arg(1000)->Arg(10000)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond);
