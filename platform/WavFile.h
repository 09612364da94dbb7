// Reading the PCM samples and their format out of a RIFF WAVE file.
#pragma once

#include <QByteArrayView>

#include <optional>

namespace platform {

struct WavFile {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;  // 8 (unsigned), 16, 24 or 32 (signed, little-endian)
    QByteArrayView samples; // whole frames only, inside the bytes that were parsed

    int bytesPerFrame() const { return channels * bitsPerSample / 8; }
    qsizetype frames() const { return samples.size() / bytesPerFrame(); }
};

// The file's PCM samples; nothing when the bytes are not a WAV file of PCM samples in a format
// above. A data chunk cut short by the end of the file gives the samples that are there.
std::optional<WavFile> parsePcmWav(QByteArrayView bytes);

} // namespace platform
