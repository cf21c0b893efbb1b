// RIFF/WAVE reading: PCM 8/16/24/32-bit and float32, mono or stereo (extra channels are dropped).

#include <cstring>

#include "platform/audio/AudioDecoders.h"

namespace platform::detail {
namespace {

// Builds the value byte by byte, lowest first, so neither the host's byte order nor the alignment
// of p matters. Each byte is widened before shifting because p[3] << 24 could overflow a signed
// int.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t ReadU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Integer samples are divided by half their range, giving -1 up to just under 1; floats pass
// through unscaled and unclamped. DecodeWav admits only the format and bit pairs handled here, so
// the default case means 32-bit PCM.
float ReadSample(const std::uint8_t* p, std::uint16_t format, int bits) {
    if (format == kFormatFloat) {
        float f;
        std::memcpy(&f, p, sizeof f);
        return f;
    }
    switch (bits) {
        case 8:
            return (static_cast<float>(p[0]) - 128.0f) / 128.0f;  // 8-bit WAV is unsigned
        case 16:
            return static_cast<float>(static_cast<std::int16_t>(ReadU16(p))) / 32768.0f;
        case 24: {
            // The three bytes go into the top of the word so that the shift back by 8 copies the
            // sign down: FF FF FF becomes 0xFFFFFF00, then -1.
            const std::int32_t v = static_cast<std::int32_t>((static_cast<std::uint32_t>(p[0]) << 8) |
                                                             (static_cast<std::uint32_t>(p[1]) << 16) |
                                                             (static_cast<std::uint32_t>(p[2]) << 24));
            return static_cast<float>(v >> 8) / 8388608.0f;
        }
        default:
            return static_cast<float>(static_cast<std::int32_t>(ReadU32(p))) / 2147483648.0f;
    }
}

}  // namespace

// Walks the chunks first and decodes afterwards, so the format and data chunks may come in either
// order; if one repeats, the last wins. On failure error is set and out is left untouched.
bool DecodeWav(std::span<const std::uint8_t> bytes, DecodedPcm& out, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    std::uint16_t format = 0;
    int fileChannels = 0;
    int bits = 0;
    int rate = 0;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;

    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + pos;
        const std::size_t size = ReadU32(chunk + 4);
        const std::size_t available = bytes.size() - pos - 8;
        const std::size_t body =
            size < available ? size : available;  // a truncated last chunk is read as far as it goes
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (body < 16) {
                error = "WAV format chunk too short";
                return false;
            }
            format = ReadU16(chunk + 8);
            fileChannels = ReadU16(chunk + 10);
            rate = static_cast<int>(ReadU32(chunk + 12));
            bits = ReadU16(chunk + 22);
            // The extensible format keeps the real format code at bytes 24 and 25 of the body,
            // hence the 26. With a shorter body the code stays 0xFFFE and is rejected below.
            if (format == kFormatExtensible && body >= 26) format = ReadU16(chunk + 8 + 24);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = body;
        }
        // Steps by the declared size, not the clamped one, so a truncated chunk ends the loop. A
        // 5-byte chunk at 12 puts the next at 12 + 8 + 5 + 1 = 26.
        pos += 8 + size + (size & 1);  // chunks are padded to even sizes
    }
    // Also catches a format chunk that declares zero channels, which would make frameBytes zero in
    // the division below.
    if (fileChannels == 0) {
        error = "WAV file without a format chunk";
        return false;
    }
    if (!data) {
        error = "WAV file without a data chunk";
        return false;
    }
    const bool pcmOk = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool floatOk = format == kFormatFloat && bits == 32;
    if (!pcmOk && !floatOk) {
        error = "unsupported WAV encoding (format " + std::to_string(format) + ", " + std::to_string(bits) +
                " bits)";
        return false;
    }
    // Rates too large for an int turn negative in the cast and are refused here too.
    if (rate <= 0 || rate > 384000) {
        error = "bad WAV sample rate " + std::to_string(rate);
        return false;
    }
    const int bytesPerSample = bits / 8;
    const std::size_t frameBytes =
        static_cast<std::size_t>(bytesPerSample) * static_cast<std::size_t>(fileChannels);
    // Rounds down, so a partial frame at the end is dropped; an empty data chunk succeeds with no
    // samples.
    const std::size_t frames = dataSize / frameBytes;
    out.channels = fileChannels >= 2 ? 2 : 1;
    out.sampleRate = rate;
    out.samples.resize(frames * static_cast<std::size_t>(out.channels));
    for (std::size_t f = 0; f < frames; ++f) {
        // Steps over whole file frames while reading at most two channels: 16-bit with six
        // channels advances 12 bytes and reads at offsets 0 and 2.
        const std::uint8_t* frame = data + f * frameBytes;
        for (int c = 0; c < out.channels; ++c) {
            out.samples[f * static_cast<std::size_t>(out.channels) + static_cast<std::size_t>(c)] =
                ReadSample(frame + c * bytesPerSample, format, bits);
        }
    }
    return true;
}

}  // namespace platform::detail
