// Audio source voices on the shared mixer.

#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/log/Log.h"

namespace platform {

void AudioSource::SetVolume(float volume) {
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    AudioMixer& m = Audio::mixer();
    m.SetVolume(voice_, volume_);
    for (const auto& s : oneShots_) m.SetVolume(s.id, volume_ * s.scale);
}

void AudioSource::SetPitch(float pitch) {
    if (!std::isfinite(pitch) || pitch <= 0.0f) {
        Log::Warning("AudioSource " + ToString() + ": pitch " + std::to_string(pitch) +
                     " is not above 0; using 1");
        pitch = 1.0f;
    }
    // The mixer limits pitch to 0.01..16 on its side, so pitch() may report 20 while the voice
    // plays at 16.
    pitch_ = pitch;
    AudioMixer& m = Audio::mixer();
    m.SetPitch(voice_, pitch_);
    for (const auto& s : oneShots_) m.SetPitch(s.id, pitch_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    Audio::mixer().SetLoop(voice_, loop_);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource " + ToString() + ": cannot play a disabled audio source");
        return;
    }
    AudioMixer& m = Audio::mixer();
    // Stopped before the clip check, so Play() without a clip still ends the earlier sound. The
    // old voice fades out while the new one starts.
    m.Stop(voice_);
    voice_ = 0;
    if (!clip_) {
        Log::Warning("AudioSource " + ToString() + ": Play() without a clip");
        return;
    }
    voice_ = m.Play(clip_, {.volume = volume_, .pitch = pitch_, .loop = loop_});
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning("AudioSource " + ToString() + ": PlayOneShot() with a null clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource " + ToString() + ": cannot play a disabled audio source");
        return;
    }
    // Forgets ended one-shots first, so the list does not grow with each sound played.
    PruneOneShots();
    const float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
    // Loop stays at its default of false, so a one-shot ends by itself. An id of 0 means the mixer
    // refused it, and nothing is kept.
    const auto id = Audio::mixer().Play(std::move(clip), {.volume = volume_ * scale, .pitch = pitch_});
    if (id) oneShots_.push_back({id, scale});
}

void AudioSource::Stop() {
    AudioMixer& m = Audio::mixer();
    m.Stop(voice_);
    voice_ = 0;
    for (const auto& s : oneShots_) m.Stop(s.id);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    const AudioMixer& m = Audio::mixer();
    // voice_ stays set after a clip runs out, so the mixer has to be asked.
    if (voice_ && m.IsPlaying(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& s) { return m.IsPlaying(s.id); });
}

float AudioSource::time() const { return voice_ ? Audio::mixer().Position(voice_) : 0.0f; }

void AudioSource::SetTime(float seconds) { Audio::mixer().SetPosition(voice_, seconds); }

void AudioSource::PruneOneShots() {
    const AudioMixer& m = Audio::mixer();
    std::erase_if(oneShots_, [&](const OneShot& s) { return !m.IsPlaying(s.id); });
}

}  // namespace platform
