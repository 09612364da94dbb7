// The program's sounds: a WAV file played to its end, or silence where that cannot be.
#pragma once

#include <QString>

namespace platform {

class Sound {
public:
    // The sound in use: ALSA's default device unless a test has set another.
    static Sound& current();
    // Tests install their fake here; nullptr restores the real one.
    static void setCurrent(Sound* sound);

    virtual ~Sound() = default;

    // Plays the WAV file and returns when it has been played; callers that must not wait run
    // it on a short thread of their own. Without a sound device, or with a file that is missing
    // or not a PCM WAV, nothing is played, nothing is reported, and the answer is false.
    virtual bool playSync(const QString& path) = 0;
};

} // namespace platform
