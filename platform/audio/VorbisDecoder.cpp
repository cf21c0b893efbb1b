// Ogg Vorbis decoding through stb_vorbis; this file holds the decoder's implementation, built without our
// warning flags' noise because it is third-party code.

#include <limits>

#include "platform/audio/AudioDecoders.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmisleading-indentation"
#endif
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace platform::detail {

bool DecodeVorbis(std::span<const std::uint8_t> bytes, DecodedPcm& out, std::string& error) {
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "Ogg file too large";
        return false;
    }
    int code = 0;
    stb_vorbis* vorbis = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &code, nullptr);
    if (!vorbis) {
        error = "not a readable Ogg Vorbis stream (stb_vorbis error " + std::to_string(code) + ")";
        return false;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    out.channels = info.channels >= 2 ? 2 : 1;
    out.sampleRate = static_cast<int>(info.sample_rate);
    out.samples.clear();
    const unsigned int expected = stb_vorbis_stream_length_in_samples(vorbis);
    out.samples.reserve(static_cast<std::size_t>(expected) * static_cast<std::size_t>(out.channels));
    std::vector<float> chunk(4096 * static_cast<std::size_t>(out.channels));
    for (;;) {
        const int frames = stb_vorbis_get_samples_float_interleaved(vorbis, out.channels, chunk.data(),
                                                                    static_cast<int>(chunk.size()));
        if (frames <= 0) break;
        out.samples.insert(out.samples.end(), chunk.begin(), chunk.begin() + frames * out.channels);
    }
    stb_vorbis_close(vorbis);
    if (out.sampleRate <= 0) {
        error = "Ogg stream without a sample rate";
        return false;
    }
    return true;
}

}  // namespace platform::detail
