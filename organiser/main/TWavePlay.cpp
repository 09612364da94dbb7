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
    platform::Sound::current().playSync(path_);
}

} // namespace organiser
