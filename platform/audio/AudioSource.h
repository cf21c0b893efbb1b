#pragma once
// A sound emitter on a scene object: its own clip played with Play(), any number of one-shots on top,
// volume, pitch and looping. Destroying or disabling the source stops everything it plays.

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/scene/Component.h"

namespace platform {

class AudioSource : public Component {
public:
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A new clip takes effect at the next Play().
    void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }

    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1; applies to what is playing now
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);  // > 0; applies to what is playing now
    bool loop() const { return loop_; }
    void SetLoop(bool loop);

    // Plays the source's clip from the start, replacing an earlier Play(); one-shots go on.
    void Play();
    // Plays `clip` once on top of whatever plays, heard at volume() x volumeScale.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    // Stops the clip and every one-shot.
    void Stop();
    // True while the clip or any one-shot is still sounding.
    bool isPlaying() const;

    // Seconds into the clip started by Play(); 0 when it is not playing.
    float time() const;
    void SetTime(float seconds);

protected:
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    struct OneShot {
        AudioMixer::VoiceId id;
        float scale;
    };
    void PruneOneShots();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    AudioMixer::VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace platform
