// A start with a large group remembered, from nothing to a window that answers the user: the
// real main window (offscreen) in a fresh process of this program, timed from the moment the
// process is asked for to the moment a key press moves the selection of the record list.
#include "bench/BenchSupport.h"
#include "bench/MainWindowSurroundings.h"
#include "organiser/main/TQK_Main_Form.h"
#include "records/Folders.h"
#include "records/Settings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

using namespace records;

namespace {

using bench_support::LargeGroupsFolder;

constexpr char kStart[] = "--start-with-group";
constexpr int kLimitMs = 60000;

LargeGroupsFolder& generatedFolder() {
    static LargeGroupsFolder folder({1000, 10000, 50000}, bench_support::generatedRecord);
    return folder;
}

// The child: starts the window in the given program folder and, as soon as the list shows rows,
// presses Down on it. Prints the monotonic time at which the selection moved (-1 if it never
// did), the process's CPU time until then, and the records of the open group once it holds them
// all.
int startChild(int argc, char** argv) {
    if (argc < 4)
        return 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    setProgramFolderForTesting(QString::fromLocal8Bit(argv[2]));
    const int count = QByteArray(argv[3]).toInt();
    const bench_support::MainWindowSurroundings surroundings;
    qint64 answered = -1;
    qint64 cpuNs = 0;
    int loaded = 0;
    {
        organiser::TQK_Main_Form form;
        form.show();
        auto* list = form.findChild<QAbstractItemView*>(QStringLiteral("ListView1"));
        if (!list)
            return 3;
        QElapsedTimer limit;
        limit.start();
        int rowBefore = -1;
        bool pressed = false;
        while (answered < 0 && limit.elapsed() < kLimitMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (!pressed && list->model() && list->model()->rowCount() > 0) {
                rowBefore = list->currentIndex().row();
                QCoreApplication::postEvent(list,
                                            new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
                QCoreApplication::postEvent(list,
                                            new QKeyEvent(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier));
                pressed = true;
            } else if (pressed && list->currentIndex().row() >= 0 &&
                       list->currentIndex().row() != rowBefore) {
                answered = bench_support::monotonicNs();
                // Every thread's, from the process's start: the part of the wall time that the
                // machine's other work did not take.
                cpuNs = bench_support::clockNs(CLOCK_PROCESS_CPUTIME_ID);
            }
        }
        while (form.Peoples().Count() < count && limit.elapsed() < kLimitMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        loaded = form.Peoples().Count();
    }
    std::printf("%lld %lld %d\n", static_cast<long long>(answered), static_cast<long long>(cpuNs), loaded);
    return 0;
}

const bench_support::ChildWork start(kStart, startChild);

void BM_StartWithRememberedGroup(benchmark::State& state) {
    const int count = int(state.range(0));
    const QString group = LargeGroupsFolder::groupName(count);
    LargeGroupsFolder& folder = generatedFolder();
    folder.makeGroup(count);
    qint64 cpuNs = 0;
    for (auto _ : state) {
        {
            const bench_support::InFolder in(folder.path());
            const Settings settings(OptionsFolder() + QStringLiteral("options.ini"));
            if (!settings.write(keys::SaveGroup, true) || !settings.write(keys::ActiveGroup, group)) {
                state.SkipWithError("cannot remember the group");
                break;
            }
        }
        QProcess child;
        const qint64 asked = bench_support::monotonicNs();
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(kStart), folder.path(), QString::number(count)});
        if (!child.waitForFinished(2 * kLimitMs) || child.exitStatus() != QProcess::NormalExit ||
            child.exitCode() != 0) {
            state.SkipWithError("the started window failed");
            break;
        }
        const QList<QByteArray> out = child.readAllStandardOutput().trimmed().split(' ');
        const qint64 answered = out.value(0).toLongLong();
        if (answered <= asked || out.value(2).toInt() != count) {
            state.SkipWithError("the window did not answer or did not open the group whole");
            break;
        }
        state.SetIterationTime(double(answered - asked) / 1e9);
        cpuNs += out.value(1).toLongLong();
    }
    // cpu_ms: the started process's own CPU time until it answered.
    state.counters["cpu_ms"] = benchmark::Counter(double(cpuNs) / 1e6, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(BM_StartWithRememberedGroup)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
