#pragma once
// What the game kit asks of the app's shared services (sounds and speech, music, the animation helpers,
// the answer objects' rest state, text effects, pictures), behind one table of calls. Defaults are wired
// in KitServices.cpp to the managers and helpers of core/; tests replace single entries to watch the
// calls.

#include <functional>
#include <memory>
#include <string>

#include "core/AudioFile.h"
#include "platform/math/Math.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

namespace platform {
class AudioClip;
class AudioSource;
}  // namespace platform

namespace kit {

using Action = std::function<void()>;

struct Services {
    // ---- sounds and speech
    // One-shot by key; returns the wait the caller may take before its next step.
    std::function<float(const std::string& key, float volume, Action onDone, float delay, float pitch)>
        playOneShot;
    std::function<float(const std::shared_ptr<platform::AudioClip>& clip, float volume)> playClip;
    // Loops a sound by key; the caller keeps the source and stops it.
    std::function<platform::Ref<platform::AudioSource>(const std::string& key, float volume)> playLoop;
    // The voice-key rule; the empty text when there is no recording.
    std::function<std::string(const std::string& text)> voiceFileName;
    std::function<std::string(int number)> voiceFileNameOfNumber;
    std::function<void(float delay)> playVocalHint;
    std::function<void()> playDragPickUp;
    // Speech queue: a clip record by key; its load starts now.
    std::function<AudioFilePtr(const std::string& key, float delayBefore, float delayAfter)> makeAudioFile;
    std::function<void()> stopSpeechQueue;
    std::function<void(const std::shared_ptr<platform::AudioClip>& clip)> queueSpeechClip;
    std::function<void(const AudioFilePtr& file)> queueSpeechFile;
    std::function<void()> playSpeechQueue;

    // ---- music
    std::function<void(float volume)> setMusicVolume;

    // ---- animation helpers (each plays at once and hands back what it built)
    std::function<platform::Sequence(platform::GameObject* target, float duration, float popAmount,
                                     float bounceDown, float delay, float finalScale, Action onStart,
                                     Action onComplete)>
        popIn;
    std::function<platform::Sequence(platform::GameObject* target, float popAmount, float bounceDown,
                                     float delay)>
        smallPop;
    std::function<platform::Sequence(platform::GameObject* target, float duration, float popAmount,
                                     float bounceDown, float delay)>
        scaleYBounce;
    // Local move to (pos.x, pos.y, 0), linear.
    std::function<platform::Tween(platform::Vector2 pos, platform::GameObject* target, float duration,
                                  float delay)>
        doSlide;
    // Uniform scale to 0.5, linear.
    std::function<platform::Tween(platform::GameObject* target, float duration)> fadeAndScaleOut;
    // Alpha of every active sprite (text) on the object and its active descendants to `alpha`.
    std::function<void(platform::GameObject* container, float duration, float delay, float alpha)>
        fadeAllSprites;
    std::function<void(platform::GameObject* container, float duration, float delay, float alpha)>
        fadeAllTexts;

    // ---- rest state of animated answer objects
    std::function<bool(platform::GameObject* go)> hasTweenState;
    // Adds the rest-state record when missing; it notes the local position and scale now.
    std::function<void(platform::GameObject* go)> addTweenState;
    std::function<void(platform::GameObject* go)> resetTweenState;
    // Clears glyph effects of a text object, when it has them.
    std::function<void(platform::GameObject* go)> resetTextEffects;

    // ---- pictures
    std::function<bool(const std::string& key)> assetExists;
    // Calls back on a later frame with the sprite, or null when it cannot be had.
    std::function<void(const std::string& key, std::function<void(std::shared_ptr<platform::Sprite>)> done)>
        loadSprite;
    std::function<void(const std::string& key,
                       std::function<void(std::shared_ptr<platform::AudioClip>)> done)>
        loadAudioClip;
};

Services& services();
// Puts every entry back to its default.
void ResetServices();

}  // namespace kit
