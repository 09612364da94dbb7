// RIFF WAVE parsing: the "fmt " and "data" chunks, every length checked against the file.
#include "platform/WavFile.h"

#include <QtEndian>

#include <cstring>

namespace platform {

namespace {

// Parses a RIFF WAVE file held in memory: parsePcmWav checks the RIFF and WAVE tags, then walks
// the chunks from byte 12, each a four-byte tag and a little-endian length. readFormat fills the
// WavFile from the "fmt " chunk. The first "data" chunk after a valid format gives the samples, as
// a view into the same bytes; any other chunk is skipped.
constexpr quint16 FormatPcm = 1;
constexpr quint16 FormatExtensible = 0xFFFE;
// The sub-format GUID that marks PCM samples in an extensible format chunk.
constexpr unsigned char PcmSubFormat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                            0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

bool tagIs(QByteArrayView bytes, qsizetype at, const char* tag) {
    return bytes.size() >= at + 4 && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

template <typename T> T read(QByteArrayView bytes, qsizetype at) {
    return qFromLittleEndian<T>(bytes.data() + at);
}

bool readFormat(QByteArrayView chunk, WavFile& wav) {
    if (chunk.size() < 16)
        return false;
    const quint16 tag = read<quint16>(chunk, 0);
    // An extensible chunk counts as PCM only when it is at least 40 bytes long and its sub-format
    // at offset 24 matches PcmSubFormat.
    const bool pcm = tag == FormatPcm || (tag == FormatExtensible && chunk.size() >= 40 &&
                                          std::memcmp(chunk.data() + 24, PcmSubFormat, 16) == 0);
    wav.channels = read<quint16>(chunk, 2);
    const quint32 rate = read<quint32>(chunk, 4);
    const quint16 blockAlign = read<quint16>(chunk, 12);
    wav.bitsPerSample = read<quint16>(chunk, 14);
    // A rate above 768000 becomes 0, which the check below refuses.
    wav.sampleRate = rate <= 768000 ? int(rate) : 0;
    const bool knownBits = wav.bitsPerSample == 8 || wav.bitsPerSample == 16 || wav.bitsPerSample == 24 ||
                           wav.bitsPerSample == 32;
    // The declared block alignment must equal the computed frame size: 2 channels of 16 bits need
    // 4.
    return pcm && knownBits && wav.channels >= 1 && wav.channels <= 8 && wav.sampleRate > 0 &&
           blockAlign == wav.bytesPerFrame();
}

} // namespace

std::optional<WavFile> parsePcmWav(QByteArrayView bytes) {
    if (!tagIs(bytes, 0, "RIFF") || !tagIs(bytes, 8, "WAVE"))
        return std::nullopt;
    WavFile wav;
    bool haveFormat = false;
    qsizetype at = 12;
    // Ends when fewer than 8 bytes remain for a chunk header, or when a length past the end moves
    // at beyond the bytes.
    while (bytes.size() - at >= 8) {
        const qsizetype declared = read<quint32>(bytes, at + 4);
        const qsizetype body = at + 8;
        // A format chunk cut short is refused, while a data chunk cut short keeps the bytes that
        // are there.
        const qsizetype available = qMin(declared, bytes.size() - body);
        if (tagIs(bytes, at, "fmt ")) {
            if (available < declared || !readFormat(bytes.sliced(body, available), wav))
                return std::nullopt;
            haveFormat = true;
        } else if (tagIs(bytes, at, "data")) {
            if (!haveFormat)
                return std::nullopt;
            // With 4-byte frames and 1001 bytes available, 1000 bytes, or 250 frames, are kept.
            wav.samples = bytes.sliced(body, available - available % wav.bytesPerFrame());
            if (wav.samples.isEmpty())
                return std::nullopt;
            return wav;
        }
        // Chunks are padded to an even length.
        at = body + declared + (declared & 1);
    }
    return std::nullopt;
}

} // namespace platform
