// A FIFO that nothing writes to, standing where a reader expects a file. A reader that opens or
// reads it the blocking way waits for ever; the deadline here turns that into a failed test.
#pragma once

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace testing_support {

// Makes the FIFO at path; false when it cannot be made.
inline bool makeFifo(const QString& path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// Whether a FIFO still stands at path, not replaced by a file.
inline bool isFifo(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// Watches a reader meeting the FIFO at path. Once the deadline has passed it notes so, and then
// opens the FIFO's writing end and closes it again, over and over until it goes: each visit ends
// a wait in open or read, so that a reader that waits fails its test instead of holding it.
class FifoDeadline {
public:
    explicit FifoDeadline(const QString& path, std::chrono::milliseconds limit = std::chrono::seconds(5))
        : path_(QFile::encodeName(path)), watch_([this, limit] { watch(limit); }) {}
    ~FifoDeadline() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        woken_.notify_all();
        watch_.join();
    }
    FifoDeadline(const FifoDeadline&) = delete;
    FifoDeadline& operator=(const FifoDeadline&) = delete;

    bool passed() const {
        const std::lock_guard lock(mutex_);
        return passed_;
    }

private:
    void watch(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        if (woken_.wait_for(lock, limit, [this] { return done_; }))
            return;
        passed_ = true;
        do {
            const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
        } while (!woken_.wait_for(lock, std::chrono::milliseconds(50), [this] { return done_; }));
    }

    const QByteArray path_;
    mutable std::mutex mutex_;
    std::condition_variable woken_;
    bool done_ = false;
    bool passed_ = false;
    std::thread watch_;
};

// Runs read, which meets the FIFO at path, and fails the test when it has not returned within
// the deadline or has not left the FIFO as it was.
template <typename Read> void expectPromptRefusal(const QString& path, Read&& read) {
    ASSERT_TRUE(isFifo(path)) << path.toStdString();
    {
        const FifoDeadline deadline(path);
        read();
        EXPECT_FALSE(deadline.passed()) << "the reader waited on the FIFO " << path.toStdString();
    }
    EXPECT_TRUE(isFifo(path)) << path.toStdString();
}

} // namespace testing_support
