// A sound layer that plays nothing and records what it was asked to play, from any thread.
#pragma once

#include "platform/Sound.h"

#include <QMutex>
#include <QStringList>

namespace testing_support {

// Installs itself as the sound layer while it lives.
class FakeSound : public platform::Sound {
public:
    FakeSound() { platform::Sound::setCurrent(this); }
    ~FakeSound() override { platform::Sound::setCurrent(nullptr); }
    FakeSound(const FakeSound&) = delete;
    FakeSound& operator=(const FakeSound&) = delete;

    bool playSync(const QString& path) override {
        QMutexLocker lock(&mutex_);
        played_.append(path);
        return true;
    }

    QStringList played() const {
        QMutexLocker lock(&mutex_);
        return played_;
    }

private:
    mutable QMutex mutex_;
    QStringList played_;
};

} // namespace testing_support
