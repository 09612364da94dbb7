// Sound: which WAV files count as playable, and playing that never complains.
#include "platform/Sound.h"
#include "platform/AlsaSound.h"
#include "platform/WavFile.h"
#include "tests/common/FakeSound.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace {

// Writes value as sizeof(T) little-endian bytes, the byte order RIFF uses for every number.
template <typename T> void put(QByteArray& bytes, T value) {
    char raw[sizeof(T)];
    qToLittleEndian(value, raw);
    bytes.append(raw, sizeof(T));
}

QByteArray chunk(const char* id, const QByteArray& body) {
    QByteArray bytes(id, 4);
    // The size field holds the body's real length, without the pad byte added below.
    put<quint32>(bytes, quint32(body.size()));
    bytes += body;
    // Chunks start on even offsets, so an odd body gets one zero byte. For example, "LIST" with
    // "abc" takes 8 + 3 + 1 = 12 bytes.
    if (body.size() % 2)
        bytes += '\0';
    return bytes;
}

QByteArray formatChunk(quint16 tag, quint16 channels, quint32 rate, quint16 bits,
                       bool extensiblePcm = false) {
    QByteArray body;
    put<quint16>(body, tag);
    put<quint16>(body, channels);
    put<quint32>(body, rate);
    // Byte rate is rate × channels × bits / 8: 8000 × 1 × 16 / 8 = 16000 for shortSound().
    put<quint32>(body, rate * channels * bits / 8);
    // Block align is the bytes in one frame: 2 for 16-bit mono, 6 for 24-bit stereo.
    put<quint16>(body, quint16(channels * bits / 8));
    put<quint16>(body, bits);
    // Adds the extensible tail. Its 22 bytes are the valid bits (2), a zero channel mask (4) and
    // the 16-byte identifier below.
    if (extensiblePcm) {
        put<quint16>(body, 22);
        put<quint16>(body, bits);
        put<quint32>(body, 0);
        body += QByteArray::fromHex("0100000000001000800000aa00389b71");
    }
    return chunk("fmt ", body);
}

QByteArray wave(const QByteArray& chunks) {
    QByteArray bytes("RIFF");
    // The RIFF size counts everything after the size field: the 4 bytes of "WAVE" plus the chunks.
    put<quint32>(bytes, quint32(4 + chunks.size()));
    return bytes + "WAVE" + chunks;
}

// 20 ms of silence, 16-bit mono at 8000 Hz.
QByteArray shortSound() {
    // 320 zero bytes at 2 bytes per frame make 160 frames, and 160 / 8000 Hz = 20 ms.
    return wave(formatChunk(1, 1, 8000, 16) + chunk("data", QByteArray(320, '\0')));
}

TEST(WavFile, PcmFormatsAreReadAndEverythingElseRefused) {
    // 480 data bytes give 240 frames at 2 bytes per frame, 80 at 6 (24-bit stereo) and 240 for
    // 8-bit stereo.
    const QByteArray data(480, '\0');
    const struct {
        const char* what;
        QByteArray bytes;
        int channels, rate, bits;
        qsizetype frames; // 0: refused
    } cases[] = {
        {"16-bit mono", shortSound(), 1, 8000, 16, 160},
        {"8-bit stereo", wave(formatChunk(1, 2, 22050, 8) + chunk("data", data)), 2, 22050, 8, 240},
        {"24-bit, extensible", wave(formatChunk(0xFFFE, 2, 44100, 24, true) + chunk("data", data)), 2, 44100,
         24, 80},
        {"odd chunk before data",
         wave(chunk("LIST", "abc") + formatChunk(1, 1, 8000, 16) + chunk("data", data)), 1, 8000, 16, 240},
        {"data cut short", wave(formatChunk(1, 1, 8000, 16) + chunk("data", data)).chopped(101), 1, 8000, 16,
         189},
        {"ADPCM", wave(formatChunk(2, 1, 8000, 4) + chunk("data", data)), 0, 0, 0, 0},
        {"extensible, not PCM", wave(formatChunk(0xFFFE, 1, 8000, 16) + chunk("data", data)), 0, 0, 0, 0},
        {"12-bit", wave(formatChunk(1, 1, 8000, 12) + chunk("data", data)), 0, 0, 0, 0},
        {"data before format", wave(chunk("data", data) + formatChunk(1, 1, 8000, 16)), 0, 0, 0, 0},
        {"no data", wave(formatChunk(1, 1, 8000, 16)), 0, 0, 0, 0},
        {"empty data", wave(formatChunk(1, 1, 8000, 16) + chunk("data", {})), 0, 0, 0, 0},
        {"not RIFF", "MThd" + shortSound().mid(4), 0, 0, 0, 0},
        {"header only", shortSound().left(20), 0, 0, 0, 0},
        {"nothing", QByteArray(), 0, 0, 0, 0},
    };
    // The "data cut short" case keeps 480 − 101 = 379 of the data bytes. At 2 bytes per frame that
    // is 189 whole frames, so the parser reads what is there rather than refusing the file.
    for (const auto& c : cases) {
        const std::optional<platform::WavFile> wav = platform::parsePcmWav(c.bytes);
        if (c.frames == 0) {
            EXPECT_FALSE(wav) << c.what;
            continue;
        }
        ASSERT_TRUE(wav) << c.what;
        EXPECT_EQ(wav->channels, c.channels) << c.what;
        EXPECT_EQ(wav->sampleRate, c.rate) << c.what;
        EXPECT_EQ(wav->bitsPerSample, c.bits) << c.what;
        EXPECT_EQ(wav->frames(), c.frames) << c.what;
    }
}

// What a call writes to stderr: ALSA likes to explain itself there.
template <typename F> std::string stderrOf(F call) {
    // Flushing first keeps output already buffered for stderr out of the capture.
    std::fflush(stderr);
    // The real stderr descriptor is kept as a duplicate so it can be put back after the call.
    const int saved = ::dup(2);
    std::FILE* capture = std::tmpfile();
    ::dup2(::fileno(capture), 2);
    call();
    // Output buffered during the call must reach the capture file before descriptor 2 is restored.
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    // The capture file was written through descriptor 2, so it is rewound to its start before
    // reading.
    std::rewind(capture);
    std::string text;
    for (int c; (c = std::fgetc(capture)) != EOF;)
        text += char(c);
    std::fclose(capture);
    return text;
}

class SoundTest : public ::testing::Test {
protected:
    QString file(const char* name, const QByteArray& bytes) {
        const QString path = dir_.filePath(QString::fromLatin1(name));
        // The QFile closes when the method returns, so the bytes are on disk before the caller
        // plays the path.
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }
    QTemporaryDir dir_;
};

TEST_F(SoundTest, PlaysToTheEndOnADevice) {
    // ALSA's "null" device accepts audio and discards it, so playback can run to the end without
    // sound hardware.
    platform::AlsaSound sound(QStringLiteral("null"));
    EXPECT_TRUE(sound.playSync(file("openwin.wav", shortSound())));
}

// Five failures of different kinds each return false. Together they may write nothing at all to
// stderr.
TEST_F(SoundTest, MissingFileOrNoPcmOrNoDeviceReturnsQuietly) {
    platform::AlsaSound device(QStringLiteral("null"));
    platform::AlsaSound noDevice(QStringLiteral("velmora_no_such_device"));
    const QString adpcm =
        file("adpcm.wav", wave(formatChunk(2, 1, 8000, 4) + chunk("data", QByteArray(64, 0))));
    const QString empty = file("empty.wav", {});
    const QString good = file("openwin.wav", shortSound());
    const std::string complaints = stderrOf([&] {
        EXPECT_FALSE(device.playSync(dir_.filePath(QStringLiteral("missing.wav"))));
        EXPECT_FALSE(device.playSync(adpcm));
        EXPECT_FALSE(device.playSync(empty));
        // The temporary directory itself stands in for a path that is a folder.
        EXPECT_FALSE(device.playSync(dir_.path())); // a folder
        EXPECT_FALSE(noDevice.playSync(good));
    });
    EXPECT_EQ(complaints, "");
}

TEST(FakeSound, RecordsWhatWasPlayedAndLeavesTheRealSoundAfterwards) {
    // The real instance's address is kept so that the test can check it is back once the fake is
    // gone.
    platform::Sound* real = &platform::Sound::current();
    {
        testing_support::FakeSound fake;
        // While a FakeSound lives, Sound::current() is expected to be the fake. It reports success
        // and records the path instead of playing it.
        EXPECT_TRUE(platform::Sound::current().playSync(QStringLiteral("/tmp/openwin.wav")));
        EXPECT_EQ(fake.played(), QStringList{QStringLiteral("/tmp/openwin.wav")});
    }
    EXPECT_EQ(&platform::Sound::current(), real);
}

} // namespace
