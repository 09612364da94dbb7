// Playing the sound on its own thread through the platform's sound.
#include "organiser/main/TWavePlay.h"

#include "platform/Sound.h"

namespace organiser {

TWavePlay::TWavePlay(QString path) : path_(std::move(path)) {}

void TWavePlay::Start(const QString& path) {
    auto* thread = new TWavePlay(path);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

void TWavePlay::run() {
    // Nothing may leave a thread: a sound that cannot be played is simply not heard.
    try {
        platform::Sound::current().playSync(path_);
    } catch (...) {
    }
}

} // namespace organiser
