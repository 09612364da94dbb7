// The table of injected failures; empty in the programs.
#include "records/FileFaults.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <new>
#include <vector>

namespace records::faults {

namespace {

// times 0 means spent and skipped; a negative times never runs out.
struct Fault {
    Op op;
    int errorNumber;
    QByteArray pathEnd;
    int times;
    int after; // matching operations still to pass before the failures begin
};

struct Table {
    std::mutex lock;
    std::vector<Fault> faults;
    std::function<void(const QByteArray&)> beforeRename;
};

// Built on first use; failOn, clear, injected and beforeRename all reach it under its lock.
Table& table() {
    static Table instance;
    return instance;
}

// Lets the programs pass the table by without taking the lock.
std::atomic<bool> anyInjected{false};

} // namespace

// Faults are kept in the order they were added, and injected fires the first one that matches.
void failOn(Op op, int errorNumber, const QString& pathEnd, int times, int after) {
    Table& t = table();
    const std::lock_guard guard(t.lock);
    t.faults.push_back({op, errorNumber, QFile::encodeName(pathEnd), times, after});
    anyInjected.store(true, std::memory_order_relaxed);
}

void setBeforeRename(std::function<void(const QByteArray&)> hook) {
    Table& t = table();
    const std::lock_guard guard(t.lock);
    t.beforeRename = std::move(hook);
    anyInjected.store(true, std::memory_order_relaxed);
}

// Dropping the flag lets every later call pass by again without taking the lock.
void clear() {
    Table& t = table();
    const std::lock_guard guard(t.lock);
    t.faults.clear();
    t.beforeRename = nullptr;
    anyInjected.store(false, std::memory_order_relaxed);
}

// Example: after 1, times 1 on one path: the first matching call counts after down to 0 and
// passes, the second fails and spends times, and the third passes. A fault still counting down on
// after does not hold back a later fault that matches.
bool injected(Op op, const QByteArray& path) {
    if (!anyInjected.load(std::memory_order_relaxed))
        return false;
    Table& t = table();
    const std::lock_guard guard(t.lock);
    for (Fault& fault : t.faults) {
        // An empty pathEnd matches every path, since any byte array ends with an empty one.
        if (fault.op != op || fault.times == 0 || !path.endsWith(fault.pathEnd))
            continue;
        if (fault.after > 0) {
            --fault.after;
            continue;
        }
        if (fault.times > 0)
            --fault.times;
        // errno is set here so that callers read it just as they would after a failed system call.
        errno = fault.errorNumber;
        return true;
    }
    return false;
}

void throwIfAllocationFails(const QByteArray& path) {
    if (injected(Op::Allocate, path))
        throw std::bad_alloc();
}

void beforeRename(const QByteArray& copyPath) {
    if (!anyInjected.load(std::memory_order_relaxed))
        return;
    // The hook is copied under the lock and run outside it, so a hook may itself call failOn or
    // clear without locking the same mutex twice.
    std::function<void(const QByteArray&)> hook;
    {
        Table& t = table();
        const std::lock_guard guard(t.lock);
        hook = t.beforeRename;
    }
    if (hook)
        hook(copyPath);
}

} // namespace records::faults
