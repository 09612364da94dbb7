// A WAV file's PCM samples written to an ALSA playback device, drained before returning.
#include "platform/AlsaSound.h"

#include "platform/WavFile.h"
#include "records/FileRead.h"

#include <QFile>

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <mutex>

namespace platform {

namespace {

// ALSA prints its complaints (no card, no configuration) to stderr; a missing device is not
// an error here.
void quiet(const char*, int, const char*, int, const char*, ...) {}

snd_pcm_format_t pcmFormat(int bitsPerSample) {
    switch (bitsPerSample) {
    case 8:
        return SND_PCM_FORMAT_U8;
    case 16:
        return SND_PCM_FORMAT_S16_LE;
    case 24:
        return SND_PCM_FORMAT_S24_3LE;
    default:
        return SND_PCM_FORMAT_S32_LE;
    }
}

// Half a second of buffer: enough for a short sound on a busy machine.
constexpr unsigned LatencyMicroseconds = 500000;

} // namespace

AlsaSound::AlsaSound(QString device) : device_(std::move(device)) {
    static std::once_flag silenced;
    std::call_once(silenced, [] { snd_lib_error_set_handler(quiet); });
}

bool AlsaSound::playSync(const QString& path) {
    QFile file;
    if (records::openRegularFile(file, path).outcome != records::ReadOutcome::Read || file.size() == 0)
        return false;
    const uchar* mapped = file.map(0, file.size());
    if (!mapped)
        return false;
    const std::optional<WavFile> wav =
        parsePcmWav(QByteArrayView(reinterpret_cast<const char*>(mapped), file.size()));
    if (!wav)
        return false;

    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, device_.toLocal8Bit().constData(), SND_PCM_STREAM_PLAYBACK, 0) < 0)
        return false;
    bool played =
        snd_pcm_set_params(pcm, pcmFormat(wav->bitsPerSample), SND_PCM_ACCESS_RW_INTERLEAVED,
                           unsigned(wav->channels), unsigned(wav->sampleRate), 1, LatencyMicroseconds) >= 0;
    const char* next = wav->samples.data();
    snd_pcm_uframes_t left = wav->frames();
    while (played && left > 0) {
        snd_pcm_sframes_t written = snd_pcm_writei(pcm, next, left);
        if (written < 0)
            written = snd_pcm_recover(pcm, int(written), 1);
        if (written < 0) {
            played = false;
        } else {
            next += written * wav->bytesPerFrame();
            left -= snd_pcm_uframes_t(written);
        }
    }
    if (played)
        snd_pcm_drain(pcm);
    snd_pcm_close(pcm);
    return played;
}

} // namespace platform
