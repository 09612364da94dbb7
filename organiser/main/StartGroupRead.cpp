// The start's read of the remembered group on a thread of its own, and the rule for taking it.
#include "organiser/main/StartGroupRead.h"

#include "records/FileRead.h"

#include <QObject>
#include <QThread>

#include <cerrno>
#include <exception>
#include <fcntl.h>
#include <new>
#include <unistd.h>
#include <utility>

namespace organiser {

namespace {

std::function<void()>& testHook() {
    static std::function<void()> hook;
    return hook;
}

// The test door: waits until the FIFO named by the variable is opened for writing and written
// to or closed. Only a test sets the variable.
void holdAtTestFifo(const QByteArray& fifo) {
    const int fd = ::open(fifo.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    char byte = 0;
    while (::read(fd, &byte, 1) < 0 && errno == EINTR) {
    }
    ::close(fd);
}

// The hook a test set in this process, else the door its environment opens, else none.
std::function<void()> hookForThisRead() {
    if (testHook())
        return testHook();
    const QByteArray fifo = qgetenv(TestHoldStartReadVariable);
    if (fifo.isEmpty())
        return {};
    return [fifo] { holdAtTestFifo(fifo); };
}

QString failureReason(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        return records::notEnoughMemory();
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    } catch (...) {
        return QStringLiteral("неизвестная ошибка");
    }
}

} // namespace

void StartGroupRead::setHookForTesting(std::function<void()> hook) {
    testHook() = std::move(hook);
}

void StartGroupRead::start(const QString& name, QObject* context,
                           std::function<void(std::shared_ptr<GroupRead>)> arrived) {
    state_ = State::Coming;
    struct OnThread {
        GroupRead read;
        // An exception the read ended with, caught on its thread.
        std::exception_ptr failure;
    };
    auto shared = std::make_shared<OnThread>();
    shared->read.name = name;
    QThread* thread = QThread::create([shared, hook = hookForThisRead()] {
        try {
            shared->read.result =
                shared->read.peoples.LoadFromFile(shared->read.name, &shared->read.identity);
            if (hook)
                hook();
        } catch (...) {
            shared->failure = std::current_exception();
        }
    });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    QObject::connect(thread, &QThread::finished, context, [shared, arrived = std::move(arrived)] {
        GroupRead& read = shared->read;
        // Said here rather than on the thread, where building the message could fail in turn.
        if (shared->failure) {
            read.peoples.Clear();
            read.result = records::FileResult::failure(
                records::groupFilePath(read.name) + QStringLiteral(": ") + failureReason(shared->failure),
                QStringLiteral("LoadFromFile"));
        }
        arrived(std::shared_ptr<GroupRead>(shared, &read));
    });
    thread->start();
}

void StartGroupRead::nodeLeft() {
    if (state_ == State::Coming)
        state_ = State::NodeLeft;
}

void StartGroupRead::superseded() {
    if (state_ != State::Idle)
        state_ = State::Superseded;
}

StartReadTake StartGroupRead::take(const GroupRead& read, const QString& nodeName) {
    const State state = std::exchange(state_, State::Idle);
    if (state == State::Superseded || state == State::Idle)
        return StartReadTake::Drop;
    if (state == State::NodeLeft || nodeName != read.name)
        return StartReadTake::ReadAgain;
    // A fresh look at the path: the identity of a file that was missing is "missing" still.
    const records::FileIdentity now = records::FileIdentity::ofPath(records::groupFilePath(read.name));
    return now.sameAs(read.identity) ? StartReadTake::Open : StartReadTake::ReadAgain;
}

} // namespace organiser
