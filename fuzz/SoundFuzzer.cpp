// Fuzz target: the sound decoders. The first byte picks the decoder, so one corpus holds both kinds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/audio/AudioDecoders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::span<const std::uint8_t> bytes(data + 1, size - 1);
    platform::detail::DecodedPcm pcm;
    std::string error;
    const bool ok = data[0] % 2 == 0 ? platform::detail::DecodeWav(bytes, pcm, error)
                                     : platform::detail::DecodeVorbis(bytes, pcm, error);
    if (ok && (pcm.sampleRate <= 0 || (pcm.channels != 1 && pcm.channels != 2))) std::abort();
    return 0;
}
