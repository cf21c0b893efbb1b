#pragma once
// A sound decoded once to float PCM at the mixer rate (mono or stereo), shared by every voice that plays it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    // Decodes WAV (PCM8, PCM16, float32) or Ogg Vorbis from memory; the format is told by the bytes.
    // Returns null and fills `error` (when given) on a file it cannot read.
    static std::shared_ptr<AudioClip> Decode(std::span<const std::uint8_t> bytes, std::string name,
                                             std::string* error = nullptr);
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& path, std::string name,
                                               std::string* error = nullptr);
    // Interleaved samples already at kSampleRate; channels is 1 or 2 (anything else is treated as 1).
    static std::shared_ptr<AudioClip> FromSamples(std::vector<float> samples, int channels, std::string name);

    AudioClip(std::vector<float> samples, int channels, std::string name);

    std::string name;

    int channels() const { return channels_; }
    std::int64_t frames() const { return frames_; }
    float length() const { return static_cast<float>(frames_) / kSampleRate; }  // seconds
    const std::vector<float>& samples() const { return samples_; }              // interleaved

    // The sample of one channel at a frame; mono clips answer the same for both channels.
    float Sample(std::int64_t frame, int channel) const {
        return samples_[static_cast<std::size_t>(frame * channels_ + (channels_ == 2 ? channel : 0))];
    }

private:
    std::vector<float> samples_;
    int channels_ = 1;
    std::int64_t frames_ = 0;
};

namespace detail {
// Linear resampling of interleaved samples to AudioClip::kSampleRate.
std::vector<float> ResampleToMixerRate(const std::vector<float>& samples, int channels, int sourceRate);
}  // namespace detail

}  // namespace platform
