#pragma once
// The software mixer: voices of shared clips with volume, pitch (by resampling) and looping, mixed to
// stereo float at AudioClip::kSampleRate. An audio device pulls Mix() from its own thread; without one the
// game calls Advance() each frame, which moves the same voices along silently so "is it still playing"
// answers by the clock.

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

class AudioMixer {
public:
    using VoiceId = std::uint64_t;  // 0 means no voice
    static constexpr int kChannels = 2;
    static constexpr int kMaxVoices = 256;
    // Stops and volume changes glide over this long so they do not click.
    static constexpr float kRampSeconds = 0.005f;

    struct VoiceParams {
        float volume = 1.0f;  // linear gain, 0..
        float pitch = 1.0f;   // playback rate; 2 plays an octave up in half the time
        bool loop = false;
        float startSeconds = 0.0f;
    };

    AudioMixer() = default;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Starts a voice; returns 0 (and logs) for a null or empty clip or when every voice is taken.
    VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params);
    // Fades the voice out over kRampSeconds; it reads as stopped at once.
    void Stop(VoiceId id);
    void StopAll();

    void SetVolume(VoiceId id, float volume);
    void SetPitch(VoiceId id, float pitch);
    void SetLoop(VoiceId id, bool loop);
    void SetPosition(VoiceId id, float seconds);

    bool IsPlaying(VoiceId id) const;
    // Seconds into the clip of a playing voice, else 0.
    float Position(VoiceId id) const;
    int playingVoiceCount() const;

    // Device thread: overwrites `stereoOut` (interleaved L, R) with the next frames and moves every voice on.
    void Mix(std::span<float> stereoOut);
    // No device: moves every voice on by `seconds` without making sound.
    void Advance(double seconds);
    // Frees clips of voices that ended on the device thread; called from the main thread.
    void ReleaseFinished();

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        double position = 0;  // frames into the clip
        float volume = 1.0f;  // target gain
        float gain = 0.0f;    // gain reached so far (ramps toward volume)
        float pitch = 1.0f;
        bool loop = false;
        bool stopping = false;
        bool finished = false;
    };

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    static void MixVoice(Voice& voice, float* out, int frames);
    void RetireFinished();

    mutable std::mutex mutex_;  // held only for table edits and one Mix() call
    std::vector<Voice> voices_;
    std::vector<std::shared_ptr<const AudioClip>> retired_;
    VoiceId nextId_ = 1;
};

}  // namespace platform
