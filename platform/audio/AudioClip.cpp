// Clip decoding to 16-bit samples at the sound's own rate.

#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/audio/AudioDecoders.h"

namespace platform {

// Builds clips that hold either float samples or 16-bit samples, never both. LoadFile reads a
// whole file and hands the bytes to Decode, which picks a decoder by the first four bytes,
// converts its floats to 16-bit and ends in the 16-bit constructor through FromPcm16. Both
// constructors force the channel count to 1 or 2 and cut the samples to whole frames, so Sample()
// can index any frame below frames().
AudioClip::AudioClip(std::vector<float> samples, int channels, std::string name_)
    : name(std::move(name_)), floats_(std::move(samples)), channels_(channels == 2 ? 2 : 1) {
    frames_ = static_cast<std::int64_t>(floats_.size() / static_cast<std::size_t>(channels_));
    floats_.resize(static_cast<std::size_t>(frames_ * channels_));  // drop a half frame, if any
}

// A rate of zero or below falls back to kSampleRate, which keeps length() from dividing by zero.
// Seven stereo samples give 3 frames and are cut to 6.
AudioClip::AudioClip(std::vector<std::int16_t> samples, int channels, int rate, std::string name_)
    : name(std::move(name_)),
      pcm16_(std::move(samples)),
      channels_(channels == 2 ? 2 : 1),
      rate_(rate > 0 ? rate : kSampleRate) {
    frames_ = static_cast<std::int64_t>(pcm16_.size() / static_cast<std::size_t>(channels_));
    pcm16_.resize(static_cast<std::size_t>(frames_ * channels_));
    pcm16_.shrink_to_fit();
}

std::shared_ptr<AudioClip> AudioClip::FromPcm16(std::vector<std::int16_t> samples, int channels, int rate,
                                                std::string name) {
    return std::make_shared<AudioClip>(std::move(samples), channels, rate, std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<float> samples, int channels,
                                                  std::string name) {
    return std::make_shared<AudioClip>(std::move(samples), channels, std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::span<const std::uint8_t> bytes, std::string name,
                                             std::string* error) {
    detail::DecodedPcm pcm;
    std::string why;
    bool ok = false;
    // The size test comes first so that shorter input, even an empty file, is not read past its
    // end and gets the unknown format error.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        ok = detail::DecodeVorbis(bytes, pcm, why);
    } else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
        ok = detail::DecodeWav(bytes, pcm, why);
    } else {
        why = "unknown sound format (expected WAV or Ogg Vorbis)";
    }
    if (!ok) {
        if (error) *error = why;
        return nullptr;
    }
    std::vector<std::int16_t> pcm16(pcm.samples.size());
    for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
        // NaN would pass through clamp, so non-finite samples become silence. 1.0 is stored as
        // 32767 and -1.0 as -32767; 0.5 becomes 16384, which Sample() reads back as 0.5.
        const float v = std::isfinite(pcm.samples[i]) ? std::clamp(pcm.samples[i], -1.0f, 1.0f) : 0.0f;
        pcm16[i] = static_cast<std::int16_t>(std::lround(v * 32767.0f));
    }
    return FromPcm16(std::move(pcm16), pcm.channels, pcm.sampleRate, std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& path, std::string name,
                                               std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path.string();
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto clip = Decode(bytes, std::move(name), error);
    // Decode has already put its reason in *error; the path goes in front of it.
    if (!clip && error) *error = path.string() + ": " + *error;
    return clip;
}

}  // namespace platform
