// The copy on its own thread, the local event loop that waits for it and the progress window.
#include "organiser/windows/CopyProgress.h"

#include "organiser/windows/TForm8.h"
#include "records/Folders.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <memory>
#include <new>

namespace organiser {

namespace {

bool running = false;
std::function<void(const std::atomic<bool>&)>& blockHook() {
    static std::function<void(const std::atomic<bool>&)> hook;
    return hook;
}

// Drops what the user does to any window while the copy runs: the command that copies has not
// ended, so nothing else may start under it (open or save a group, close the window).
class InputDrop : public QObject {
public:
    InputDrop() { qApp->installEventFilter(this); }
    ~InputDrop() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (!event->spontaneous())
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::Drop:
        case QEvent::Close:
            return true;
        default:
            return false;
        }
    }
};

// The progress window of one copy: the file's name and how much of it is copied.
std::unique_ptr<TForm8> progressWindow(QWidget* owner, const QString& source) {
    auto window = std::make_unique<TForm8>(owner);
    QProgressBar* bar = window->ProgressBar1();
    bar->setRange(0, 100);
    QLabel* label = window->Label1();
    label->setText(QFontMetrics(label->font())
                       .elidedText(QStringLiteral("Копирование файла ") + records::FileNameOnly(source),
                                   Qt::ElideMiddle, label->width()));
    return window;
}

} // namespace

bool CopyRunning() {
    return running;
}

void setCopyBlockHookForTesting(std::function<void(const std::atomic<bool>& stop)> hook) {
    blockHook() = std::move(hook);
}

records::CopyResult CopyWithProgress(QWidget* owner, const QString& source, const QString& target,
                                     const std::function<void()>& afterCopy) {
    if (!owner) {
        const records::CopyResult copied = records::copyFileAtomically(source, target);
        if (copied.ok() && afterCopy)
            afterCopy();
        return copied;
    }

    records::CopyResult result;
    records::CopyWatch watch;
    std::unique_ptr<TForm8> window;
    QEventLoop loop;
    bool done = false;
    // Queued calls from the copy land here; gone, with whatever is still queued, before the rest.
    QObject context;
    std::atomic<int> copiedPercent{0};
    watch.progress = [&context, &window, &copiedPercent, &watch, hook = blockHook()](qint64 copied,
                                                                                     qint64 size) {
        if (hook)
            hook(watch.stop);
        const int percent = size > 0 ? int(std::min<qint64>(100, copied * 100 / size)) : 100;
        if (percent == copiedPercent.exchange(percent))
            return;
        QMetaObject::invokeMethod(
            &context,
            [&window, percent] {
                if (window)
                    window->ProgressBar1()->setValue(percent);
            },
            Qt::QueuedConnection);
    };
    // Nothing of the window's reaches the thread: the paths are its own copies, the watch, the
    // result and what afterCopy leaves are read here only once it has ended.
    std::unique_ptr<QThread> copier(QThread::create([&watch, &result, &afterCopy, source, target] {
        try {
            result = records::copyFileAtomically(source, target, &watch);
            if (result.ok() && afterCopy)
                afterCopy();
        } catch (const std::bad_alloc&) {
            result.targetError = records::notEnoughMemory();
        }
    }));
    QObject::connect(copier.get(), &QThread::finished, &context, [&done, &loop] {
        done = true;
        loop.quit();
    });
    QTimer later;
    later.setSingleShot(true);
    QObject::connect(&later, &QTimer::timeout, &context, [&window, &copiedPercent, owner, source] {
        window = progressWindow(owner, source);
        window->ProgressBar1()->setValue(copiedPercent.load());
        window->ShowNow();
    });

    const InputDrop drop;
    running = true;
    copier->start();
    later.start(CopyProgressAfterMs);
    loop.exec();
    // Only the application's end ends the loop otherwise: the close is not to wait for the copy.
    if (!done)
        watch.stop = true;
    copier->wait();
    running = false;
    return result;
}

} // namespace organiser
