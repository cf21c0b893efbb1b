// Clip decoding and the one-time conversion to the mixer's rate.

#include "platform/audio/AudioClip.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/audio/AudioDecoders.h"

namespace platform {

namespace detail {

std::vector<float> ResampleToMixerRate(const std::vector<float>& samples, int channels, int sourceRate) {
    if (sourceRate == AudioClip::kSampleRate || sourceRate <= 0 || channels <= 0) return samples;
    const std::size_t ch = static_cast<std::size_t>(channels);
    const std::size_t inFrames = samples.size() / ch;
    if (inFrames == 0) return {};
    const double step = static_cast<double>(sourceRate) / AudioClip::kSampleRate;
    const std::size_t outFrames =
        static_cast<std::size_t>(std::llround(static_cast<double>(inFrames) / step));
    std::vector<float> out(outFrames * ch);
    for (std::size_t f = 0; f < outFrames; ++f) {
        const double src = static_cast<double>(f) * step;
        std::size_t i0 = static_cast<std::size_t>(src);
        if (i0 >= inFrames) i0 = inFrames - 1;
        const std::size_t i1 = i0 + 1 < inFrames ? i0 + 1 : i0;
        const float t = static_cast<float>(src - static_cast<double>(i0));
        for (std::size_t c = 0; c < ch; ++c) {
            const float a = samples[i0 * ch + c];
            const float b = samples[i1 * ch + c];
            out[f * ch + c] = a + (b - a) * t;
        }
    }
    return out;
}

}  // namespace detail

AudioClip::AudioClip(std::vector<float> samples, int channels, std::string name_)
    : name(std::move(name_)), samples_(std::move(samples)), channels_(channels == 2 ? 2 : 1) {
    frames_ = static_cast<std::int64_t>(samples_.size() / static_cast<std::size_t>(channels_));
    samples_.resize(static_cast<std::size_t>(frames_ * channels_));  // drop a half frame, if any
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
    auto samples = detail::ResampleToMixerRate(pcm.samples, pcm.channels, pcm.sampleRate);
    return FromSamples(std::move(samples), pcm.channels, std::move(name));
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
    if (!clip && error) *error = path.string() + ": " + *error;
    return clip;
}

}  // namespace platform
