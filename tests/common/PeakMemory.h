// How much resident memory the process took at its peak while a piece of work ran, above what it
// held before: the kernel's peak (VmHWM), started again from the present by /proc/self/clear_refs.
#pragma once

#include <QByteArray>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

namespace testing_support {

// A field of /proc/self/status in bytes ("VmRSS:", "VmHWM:"); -1 when it cannot be read.
inline qint64 processStatusBytes(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// Starts the peak resident size again from what is resident now; false when the kernel refuses.
inline bool resetPeakMemory() {
    const int fd = ::open("/proc/self/clear_refs", O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool reset = ::write(fd, "5", 1) == 1;
    ::close(fd);
    return reset;
}

// The bytes by which the peak resident size rose above the resident size before work; -1 when
// the kernel does not tell.
template <typename Work> qint64 peakMemoryGrowth(Work&& work) {
    const qint64 before = processStatusBytes("VmRSS:");
    if (before < 0 || !resetPeakMemory())
        return -1;
    work();
    const qint64 peak = processStatusBytes("VmHWM:");
    return peak < 0 ? -1 : peak - before;
}

} // namespace testing_support
