#pragma once
// A sound decoded once (mono or stereo), shared by every voice that plays it. Sounds read from files keep
// their own rate as 16-bit samples (a voice at 16 kHz holds a fifth of what float at the mixer rate
// would); the mixer steps through them at their rate.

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

    // Interleaved 16-bit samples at `rate` frames a second.
    static std::shared_ptr<AudioClip> FromPcm16(std::vector<std::int16_t> samples, int channels, int rate,
                                                std::string name);

    AudioClip(std::vector<float> samples, int channels, std::string name);
    AudioClip(std::vector<std::int16_t> samples, int channels, int rate, std::string name);

    std::string name;

    int channels() const { return channels_; }
    int rate() const { return rate_; }               // frames a second
    std::int64_t frames() const { return frames_; }  // at rate()
    float length() const { return static_cast<float>(static_cast<double>(frames_) / rate_); }  // seconds
    // Bytes its samples take.
    std::size_t bytes() const {
        return floats_.size() * sizeof(float) + pcm16_.size() * sizeof(std::int16_t);
    }

    // The sample of one channel at a frame; mono clips answer the same for both channels.
    float Sample(std::int64_t frame, int channel) const {
        const auto i = static_cast<std::size_t>(frame * channels_ + (channels_ == 2 ? channel : 0));
        return pcm16_.empty() ? floats_[i] : static_cast<float>(pcm16_[i]) * (1.0f / 32768.0f);
    }

private:
    std::vector<float> floats_;
    std::vector<std::int16_t> pcm16_;
    int channels_ = 1;
    int rate_ = kSampleRate;
    std::int64_t frames_ = 0;
};

}  // namespace platform
