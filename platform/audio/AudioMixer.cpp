// Voice table and mixing loop of the software mixer.

#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"

namespace platform {
namespace {

// Keeps a table of voices and either mixes them to stereo or moves them on silently. The table and
// the retired clips are guarded by mutex_; Find, MixVoice and RetireFinished take no lock
// themselves, so their callers must hold it. Stop and SetVolume only set a target gain, which
// MixVoice approaches step by step and Advance takes at once. Clips of ended voices wait in
// retired_ until Play, Advance or ReleaseFinished lets them go outside the lock.
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 16.0f;
// Gain change per output frame: 1 / (0.005 * 44100) is about 0.0045, so a change from 0 to 1 takes
// 221 frames.
constexpr float kRampStep = 1.0f / (AudioMixer::kRampSeconds * AudioClip::kSampleRate);

// There is no upper limit here; Mix clamps the sum of the voices instead.
float CleanVolume(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }
// The lower bound above 0 keeps each voice moving forward, so one that does not loop reaches its
// end.
float CleanPitch(float p) { return std::isfinite(p) ? std::clamp(p, kMinPitch, kMaxPitch) : 1.0f; }

}  // namespace

// Ids start at 1, so 0 finds nothing and calls made with it do nothing. The pointer holds only
// while the lock is held, since adding or erasing voices can move the table.
AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    for (auto& v : voices_) {
        if (v.id == id && !v.finished) return &v;
    }
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const {
    for (const auto& v : voices_) {
        if (v.id == id && !v.finished) return &v;
    }
    return nullptr;
}

AudioMixer::VoiceId AudioMixer::Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
    if (!clip || clip->frames() == 0) {
        Log::Warning(clip ? "AudioMixer: clip '" + clip->name + "' is empty, not played"
                          : std::string("AudioMixer: null clip, not played"));
        return 0;
    }
    // Locals are destroyed in reverse order, so this must stay declared above the lock guard.
    std::vector<std::shared_ptr<const AudioClip>> dropped;  // freed after the lock is let go
    std::lock_guard lock(mutex_);
    // Ended voices must leave before the count below; voices still fading out keep their place and
    // count toward kMaxVoices.
    RetireFinished();
    dropped.swap(retired_);
    if (static_cast<int>(voices_.size()) >= kMaxVoices) {
        Log::Warning("AudioMixer: all " + std::to_string(kMaxVoices) + " voices busy, '" + clip->name +
                     "' not played");
        return 0;
    }
    Voice v;
    v.id = nextId_++;
    v.volume = CleanVolume(params.volume);
    v.gain = v.volume;  // a clip starts at full level; its own attack is part of the sound
    v.pitch = CleanPitch(params.pitch);
    v.loop = params.loop;
    const double start = std::isfinite(params.startSeconds) ? params.startSeconds * clip->rate() : 0.0;
    // The empty clip check above keeps the upper bound from being -1. A start beyond the end plays
    // just the last frame.
    v.position = std::clamp(start, 0.0, static_cast<double>(clip->frames() - 1));
    v.clip = std::move(clip);
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void AudioMixer::Stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) {
        // The voice stays in the table until MixVoice has brought its gain to 0, or until the next
        // Advance.
        v->stopping = true;
        v->volume = 0.0f;
    }
}

void AudioMixer::StopAll() {
    std::lock_guard lock(mutex_);
    for (auto& v : voices_) {
        v.stopping = true;
        v.volume = 0.0f;
    }
}

void AudioMixer::SetVolume(VoiceId id, float volume) {
    std::lock_guard lock(mutex_);
    // A stopping voice is left alone, as a new volume would raise its target again and undo the
    // fade.
    if (Voice* v = Find(id); v && !v->stopping) v->volume = CleanVolume(volume);
}

void AudioMixer::SetPitch(VoiceId id, float pitch) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->pitch = CleanPitch(pitch);
}

void AudioMixer::SetLoop(VoiceId id, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->loop = loop;
}

void AudioMixer::SetPosition(VoiceId id, float seconds) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id); v && std::isfinite(seconds)) {
        // Position counts clip frames, so 0.5 s into a 22050 Hz clip is frame 11025 at any pitch.
        v->position = std::clamp(static_cast<double>(seconds) * v->clip->rate(), 0.0,
                                 static_cast<double>(v->clip->frames() - 1));
    }
}

bool AudioMixer::IsPlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v && !v->stopping;
}

float AudioMixer::Position(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v && !v->stopping ? static_cast<float>(v->position / v->clip->rate()) : 0.0f;
}

int AudioMixer::playingVoiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [](const Voice& v) { return !v.finished && !v.stopping; }));
}

// Adds the voice to what `out` already holds, so the caller clears the buffer first. An ended
// voice is only marked here, because erasing it would upset the caller's loop over the table.
void AudioMixer::MixVoice(Voice& voice, float* out, int frames) {
    const AudioClip& clip = *voice.clip;
    const std::int64_t length = clip.frames();
    const double lengthD = static_cast<double>(length);
    // Clip frames per mixer frame: the clip keeps its own rate.
    const double rateStep = static_cast<double>(clip.rate()) / AudioClip::kSampleRate;
    for (int i = 0; i < frames; ++i) {
        if (voice.gain < voice.volume) {
            // min and max make the gain land exactly on the target instead of swinging around it.
            voice.gain = std::min(voice.volume, voice.gain + kRampStep);
        } else if (voice.gain > voice.volume) {
            voice.gain = std::max(voice.volume, voice.gain - kRampStep);
        }
        if (voice.stopping && voice.gain <= 0.0f) {
            voice.finished = true;
            return;
        }
        const auto i0 = static_cast<std::int64_t>(voice.position);
        const float t = static_cast<float>(voice.position - static_cast<double>(i0));
        std::int64_t i1 = i0 + 1;
        // The last frame has no successor: a loop blends into frame 0, other voices repeat the
        // last frame, and neither reads past the samples.
        if (i1 >= length) i1 = voice.loop ? 0 : i0;
        for (int c = 0; c < kChannels; ++c) {
            const float a = clip.Sample(i0, c);
            const float b = clip.Sample(i1, c);
            // Blends linearly between frames: at position 10.25 with a = 0.4 and b = 0.8 the
            // result is 0.5 before gain.
            out[i * kChannels + c] += (a + (b - a) * t) * voice.gain;
        }
        // A 22050 Hz clip at pitch 1 moves half a clip frame per output frame.
        voice.position += voice.pitch * rateStep;
        if (voice.position >= lengthD) {
            if (!voice.loop) {
                voice.finished = true;
                return;
            }
            // Keeps the overshoot so the loop stays in time: position 100.5 in a 100 frame clip
            // becomes 0.5. It also copes with steps longer than the clip.
            voice.position = std::fmod(voice.position, lengthD);
        }
    }
}

void AudioMixer::Mix(std::span<float> stereoOut) {
    std::fill(stereoOut.begin(), stereoOut.end(), 0.0f);
    const int frames = static_cast<int>(stereoOut.size() / kChannels);
    {
        std::lock_guard lock(mutex_);
        for (auto& v : voices_) {
            if (!v.finished) MixVoice(v, stereoOut.data(), frames);
        }
        RetireFinished();
    }
    // Voices add up, so two loud ones can pass 1. The buffer belongs to the caller, so this needs
    // no lock.
    for (float& s : stereoOut) s = std::clamp(s, -1.0f, 1.0f);
}

void AudioMixer::Advance(double seconds) {
    // An infinite time would turn a looping voice's position into NaN.
    if (!(seconds > 0.0) || !std::isfinite(seconds)) return;
    std::vector<std::shared_ptr<const AudioClip>> dropped;
    std::lock_guard lock(mutex_);
    for (auto& v : voices_) {
        if (v.finished) continue;
        if (v.stopping) {
            // Nothing is heard here, so there is no fade to wait for.
            v.finished = true;
            continue;
        }
        v.gain = v.volume;
        const double length = static_cast<double>(v.clip->frames());
        v.position += seconds * v.clip->rate() * v.pitch;
        if (v.position >= length) {
            if (v.loop) {
                v.position = std::fmod(v.position, length);
            } else {
                v.finished = true;
            }
        }
    }
    RetireFinished();
    dropped.swap(retired_);
}

void AudioMixer::RetireFinished() {
    // Clips are moved aside rather than freed here: this may run on the device thread.
    for (auto& v : voices_) {
        // Must come before the erase, which would otherwise drop the clip reference while the lock
        // is held.
        if (v.finished && v.clip) retired_.push_back(std::move(v.clip));
    }
    std::erase_if(voices_, [](const Voice& v) { return v.finished; });
}

// The inner block lets go of the lock before `dropped` is destroyed, so freeing samples does not
// hold up Mix.
void AudioMixer::ReleaseFinished() {
    std::vector<std::shared_ptr<const AudioClip>> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(retired_);
    }
}

}  // namespace platform
