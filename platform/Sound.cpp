// Which sound layer plays: ALSA, or a test's fake.
#include "platform/Sound.h"

#include "platform/AlsaSound.h"

#include <atomic>

namespace platform {

namespace {
// Read from the sound's own thread while the user-interface thread may install a fake.
std::atomic<Sound*> installed{nullptr};
} // namespace

Sound& Sound::current() {
    static AlsaSound real;
    Sound* sound = installed.load();
    return sound ? *sound : real;
}

void Sound::setCurrent(Sound* sound) {
    installed.store(sound);
}

} // namespace platform
