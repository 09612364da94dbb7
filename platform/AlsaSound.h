// Playing WAV files through ALSA's libasound.
#pragma once

#include "platform/Sound.h"

namespace platform {

class AlsaSound : public Sound {
public:
    // device: an ALSA playback device name ("default", "null", "hw:0", ...).
    explicit AlsaSound(QString device = QStringLiteral("default"));

    bool playSync(const QString& path) override;

private:
    QString device_;
};

} // namespace platform
