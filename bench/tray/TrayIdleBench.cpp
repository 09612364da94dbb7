// The organiser idle in the tray with 20 stickers on the desktop for 10 s: the process's CPU time
// against the wall time, which must stay at or below 1 %. The tray key is polled in the real X11
// key state all along. Run it on an X display with a notification area, e.g. Xvfb with openbox
// and trayer:  DISPLAY=:35 build/bench/velmora_tray_idle
// It then measures the same keymap question from a bare loop for as long: the floor the poll
// cannot go below on the machine as loaded at the time.
#include "organiser/main/TQK_Main_Form.h"
#include "organiser/main/VelmoraApplication.h"
#include "organiser/stickers/TStickers.h"
#include "platform/KeyState.h"
#include "records/AtomicFile.h"
#include "records/Folders.h"
#include "records/StickerFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {

constexpr int Stickers = 20;
constexpr int MeasureMs = 10000;
constexpr double Limit = 0.01;
// The tray key's poll.
constexpr int TickMs = 16;

double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void waitMs(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    organiser::VelmoraApplication app(argc, argv);
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        std::fprintf(stderr, "no notification area on this display\n");
        return 2;
    }
    QTemporaryDir folder;
    QDir(folder.path()).mkpath(QStringLiteral("options"));
    records::setProgramFolderForTesting(folder.path());
    QList<records::TStickerRec> stickers;
    for (int i = 0; i < Stickers; ++i)
        stickers << records::makeSticker(QStringLiteral("Наклейка %1").arg(i),
                                         QStringLiteral("Текст наклейки %1, www.example.org").arg(i));
    records::writeFileAtomically(records::OptionsFolder() + QStringLiteral("Stickers.sdb"),
                                 records::stickerBytes(stickers));

    auto form = std::make_unique<organiser::TQK_Main_Form>();
    form->show();
    while (!form->DeferredStartDone())
        waitMs(10);
    if (!form->StickerList() || form->StickerList()->Count() != Stickers) {
        std::fprintf(stderr, "the stickers did not load\n");
        return 2;
    }
    form->TrayButtonClick();
    if (!form->InTray()) {
        std::fprintf(stderr, "the window did not go to the tray\n");
        return 2;
    }
    waitMs(500);

    // Both clocks stop when the time is up, before the event loop ends: the close order that
    // runs on the way out (saving the stickers and the settings) is no part of the idle time.
    QElapsedTimer wall;
    double cpu = 0;
    double seconds = 0;
    const double cpuStart = cpuSeconds();
    wall.start();
    QTimer::singleShot(MeasureMs, Qt::PreciseTimer, &app, [&] {
        cpu = cpuSeconds() - cpuStart;
        seconds = double(wall.nsecsElapsed()) / 1e9;
        QCoreApplication::exit(0);
    });
    QCoreApplication::exec();
    const double ratio = cpu / seconds;
    std::printf("in the tray with %d stickers: %.3f s CPU in %.3f s wall = %.3f %% (limit %.1f %%)\n",
                Stickers, cpu, seconds, ratio * 100, Limit * 100);

    // The floor on this machine at this time: the same keymap question at the same rate from a
    // bare loop, with no event loop around it. What the organiser costs above it is its own.
    const int key = form->TrayHotKey();
    const double floorCpuStart = cpuSeconds();
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    const timespec floorStart = next;
    for (int tick = 0; tick < MeasureMs / TickMs; ++tick) {
        (void)platform::KeyState::current().isKeyDown(key);
        next.tv_nsec += TickMs * 1000000L;
        if (next.tv_nsec >= 1000000000L) {
            next.tv_nsec -= 1000000000L;
            ++next.tv_sec;
        }
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
    }
    timespec floorEnd{};
    clock_gettime(CLOCK_MONOTONIC, &floorEnd);
    const double floorCpu = cpuSeconds() - floorCpuStart;
    const double floorSeconds =
        double(floorEnd.tv_sec - floorStart.tv_sec) + double(floorEnd.tv_nsec - floorStart.tv_nsec) / 1e9;
    std::printf("the keymap question alone every %d ms: %.3f s CPU in %.3f s wall = %.3f %%\n", TickMs,
                floorCpu, floorSeconds, floorCpu / floorSeconds * 100);
    form.reset();
    records::setProgramFolderForTesting(QString());
    return ratio <= Limit ? 0 : 1;
}
