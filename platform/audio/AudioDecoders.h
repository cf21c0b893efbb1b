#pragma once
// Decoder entry points shared by the clip loader: raw PCM as a file holds it, before resampling.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform::detail {

struct DecodedPcm {
    std::vector<float> samples;  // interleaved, -1..1
    int channels = 1;            // 1 or 2
    int sampleRate = 0;
};

bool DecodeVorbis(std::span<const std::uint8_t> bytes, DecodedPcm& out, std::string& error);
bool DecodeWav(std::span<const std::uint8_t> bytes, DecodedPcm& out, std::string& error);

}  // namespace platform::detail
