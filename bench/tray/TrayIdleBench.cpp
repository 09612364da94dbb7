// The organiser idle in the tray with 20 stickers on the desktop, 10 s each way: the process's CPU
// time against the wall time, and its wake-ups (the times its threads went to sleep and were woken)
// per second. First with the tray key reported by the X server as it is pressed, which must stay
// at or below 0.2 % and wake the program less than once a second; then, for comparison, with the
// key polled every 16 ms, as where the server has no XInput 2. Run it on an X display with a
// notification area, e.g. Xvfb with openbox and trayer:  DISPLAY=:35 build/bench/velmora_tray_idle
#include "organiser/main/TQK_Main_Form.h"
#include "organiser/main/VelmoraApplication.h"
#include "organiser/stickers/TStickers.h"
#include "platform/KeyState.h"
#include "records/AtomicFile.h"
#include "records/Folders.h"
#include "records/StickerFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <optional>

namespace {

constexpr int Stickers = 20;
constexpr int MeasureMs = 10000;
constexpr double CpuLimit = 0.002;
constexpr double WakeUpLimit = 1.0; // per second

double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Every time a thread of the process slept and was woken, or was made to give way.
qint64 contextSwitches() {
    qint64 total = 0;
    for (const QString& task :
         QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(QStringLiteral("/proc/self/task/%1/status").arg(task));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.contains("ctxt_switches:"))
                total += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    return total;
}

void waitMs(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The X server's key state that cannot report presses: the main window falls back to its poll.
class PolledKeyState : public platform::KeyState {
public:
    explicit PolledKeyState(platform::KeyState& real) : real_(real) {}
    bool isKeyDown(int virtualKey) override { return real_.isKeyDown(virtualKey); }

private:
    platform::KeyState& real_;
};

struct Idle {
    double cpuRatio;
    double wakeUpsPerSecond;
};

// Both clocks stop when the time is up, before the event loop ends.
Idle measureIdle() {
    QElapsedTimer wall;
    double cpu = 0, seconds = 0;
    qint64 switches = 0;
    const double cpuStart = cpuSeconds();
    const qint64 switchesStart = contextSwitches();
    wall.start();
    QTimer::singleShot(MeasureMs, Qt::PreciseTimer, qApp, [&] {
        cpu = cpuSeconds() - cpuStart;
        switches = contextSwitches() - switchesStart;
        seconds = double(wall.nsecsElapsed()) / 1e9;
        QCoreApplication::exit(0);
    });
    QCoreApplication::exec();
    return {cpu / seconds, double(switches) / seconds};
}

QByteArray loadAverage() {
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray("?");
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    organiser::VelmoraApplication app(argc, argv);
    // The notification area of a desktop started just before may come up after the program.
    QDeadlineTimer trayDeadline(15000);
    while (!QSystemTrayIcon::isSystemTrayAvailable() && !trayDeadline.hasExpired())
        waitMs(20);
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
    while (!form->ReopenedGroupIn())
        waitMs(10);
    if (!form->StickerList() || form->StickerList()->Count() != Stickers) {
        std::fprintf(stderr, "the stickers did not load\n");
        return 2;
    }

    PolledKeyState polled(platform::KeyState::current());
    const auto idleInTray = [&](const char* how) -> std::optional<Idle> {
        form->TrayButtonClick();
        if (!form->InTray()) {
            std::fprintf(stderr, "the window did not go to the tray\n");
            return std::nullopt;
        }
        waitMs(500);
        const Idle idle = measureIdle();
        std::printf("in the tray with %d stickers, the key %s: %.3f %% CPU, %.1f wake-ups a second\n",
                    Stickers, how, idle.cpuRatio * 100, idle.wakeUpsPerSecond);
        form->N99Click();
        waitMs(300);
        return idle;
    };
    std::printf("load average before: %s\n", loadAverage().constData());
    const std::optional<Idle> reported = idleInTray("reported as pressed");
    platform::KeyState::setCurrent(&polled);
    const std::optional<Idle> poll = idleInTray("polled every 16 ms");
    platform::KeyState::setCurrent(nullptr);
    std::printf("load average after: %s\n", loadAverage().constData());
    std::printf("limits with the key reported: %.1f %% CPU, %.0f wake-ups a second\n", CpuLimit * 100,
                WakeUpLimit);

    form.reset();
    records::setProgramFolderForTesting(QString());
    if (!reported || !poll)
        return 2;
    return reported->cpuRatio <= CpuLimit && reported->wakeUpsPerSecond < WakeUpLimit ? 0 : 1;
}
