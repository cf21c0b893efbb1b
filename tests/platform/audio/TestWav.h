/*
 * MakeWav encodes the samples first, because the sizes in the header depend on them, then writes a
 * fixed 44-byte header and appends the data. The clip tests rely on that layout when they cut or
 * patch bytes by offset. MakeConstantWav covers the common case, and WriteFile puts the bytes on
 * disk for tests that load by path.
 */
#pragma once
// Builds small WAV files in memory for audio and asset tests.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testwav {

// Lowest byte first, as WAV requires, whatever the host's byte order: 0x12345678 becomes 78 56 34
// 12.
inline void PutU32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline void PutU16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// `samples` are interleaved -1..1; bits 8 or 16 write PCM, 32 writes float.
inline std::vector<std::uint8_t> MakeWav(const std::vector<float>& samples, int channels, int rate,
                                         int bits) {
    std::vector<std::uint8_t> data;
    for (float s : samples) {
        if (bits == 8) {
            // 8-bit WAV is unsigned around 128: 0.5 becomes 191 and -0.25 becomes 97.
            data.push_back(static_cast<std::uint8_t>(128 + static_cast<int>(s * 127.0f)));
        } else if (bits == 16) {
            // The step through int16_t matters: converting a negative float straight to an
            // unsigned type is undefined.
            PutU16(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(s * 32767.0f)));
        } else {
            std::uint32_t u;
            std::memcpy(&u, &s, 4);
            PutU32(data, u);
        }
    }
    std::vector<std::uint8_t> b = {'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36.
    PutU32(b, static_cast<std::uint32_t>(36 + data.size()));
    for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<std::uint8_t>(c));
    PutU32(b, 16);
    // Format tag 3 is IEEE float, 1 is PCM.
    PutU16(b, bits == 32 ? 3 : 1);
    PutU16(b, static_cast<std::uint16_t>(channels));
    PutU32(b, static_cast<std::uint32_t>(rate));
    PutU32(b, static_cast<std::uint32_t>(rate * channels * bits / 8));
    PutU16(b, static_cast<std::uint16_t>(channels * bits / 8));
    PutU16(b, static_cast<std::uint16_t>(bits));
    for (char c : std::string("data")) b.push_back(static_cast<std::uint8_t>(c));
    PutU32(b, static_cast<std::uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// A mono PCM16 tone-free clip of constant level, `seconds` long at 44100 Hz.
inline std::vector<std::uint8_t> MakeConstantWav(float seconds, float level = 0.5f) {
    return MakeWav(std::vector<float>(static_cast<std::size_t>(seconds * 44100), level), 1, 44100, 16);
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps Windows from expanding bytes that look like newlines.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testwav
