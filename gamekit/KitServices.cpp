// Default wiring of the kit's calls into the app's managers and helpers. Where a manager is missing
// (tests, developer scenes) the call does nothing, and a sound says so once.
#include "gamekit/KitServices.h"

#include "core/AnimationUtil.h"
#include "core/AssetManager.h"
#include "core/AudioFile.h"
#include "core/MusicManager.h"
#include "core/ServiceTable.h"
#include "core/SoundManager.h"
#include "core/TextVertexUtils.h"
#include "core/TweenStateHelper.h"
#include "gamekit/GameContext.h"
#include "platform/assets/AssetCatalogue.h"
#include "platform/log/Log.h"

namespace kit {
namespace {

// Fills the services table with default entries that forward to the app's managers and animation
// helpers. Entries that need a manager look it up at each call, so the table may be built before
// the managers exist and follows them as they come and go. Without a sound manager the entries
// that return something still give a usable result, so callers need no special case, and asset
// calls fall back to the main catalogue. ServiceTable takes its contents from Defaults; services()
// hands them out and ResetServices() restores them.
platform::AssetCatalogue& Catalogue() {
    if (AssetManager* assets = Existing<AssetManager>()) {
        if (assets->catalogue) return *assets->catalogue;
    }
    // Reached without a manager and also with a manager whose catalogue is not set.
    return platform::AssetCatalogue::Main();
}

Services Defaults() {
    Services s;
    s.playOneShot = [](const std::string& key, float volume, Action onDone, float delay, float pitch) {
        if (SoundManager* sound = Existing<SoundManager>())
            return sound->PlayOneShot(key, volume, onDone, delay, pitch);
        NoManagerOnce("sound manager");
        // Runs before this call returns and without waiting out `delay`, so a game that chains its
        // next step on the end of the sound still goes on. Callers must be ready for the callback
        // to come that early.
        if (onDone) onDone();
        return SoundManager::kPendingClipLength;
    };
    s.playClip = [](const std::shared_ptr<platform::AudioClip>& clip, float volume) {
        if (SoundManager* sound = Existing<SoundManager>()) return sound->PlayOneShot(clip, volume);
        // Only the path without a manager needs this test, since it reads the clip's length below;
        // with a manager a null clip is passed on as it is.
        if (!clip) {
            platform::Log::Warning("Attempt to play null audio clip");
            return 0.0f;
        }
        NoManagerOnce("sound manager");
        // The real length is returned though nothing is heard, so steps timed by the clip keep
        // their pace.
        return clip->length();
    };
    s.playLoop = [](const std::string& key, float volume) {
        if (SoundManager* sound = Existing<SoundManager>()) {
            return platform::Ref<platform::AudioSource>(sound->PlayLoop(key, volume));
        }
        NoManagerOnce("sound manager");
        // An empty reference: the caller has to test it before stopping the loop.
        return platform::Ref<platform::AudioSource>();
    };
    s.voiceFileName = [](const std::string& text) {
        if (SoundManager* sound = Existing<SoundManager>()) return sound->GetVoiceFileName(text);
        NoManagerOnce("sound manager");
        // Reads to the caller like a text that has no recording, so both cases take the same path.
        return std::string();
    };
    s.voiceFileNameOfNumber = [](int number) {
        if (SoundManager* sound = Existing<SoundManager>()) return sound->GetVoiceFileName(number);
        NoManagerOnce("sound manager");
        return std::string();
    };
    s.playVocalHint = [](float delay) {
        if (SoundManager* sound = Existing<SoundManager>()) sound->PlayVocalHint(delay);
    };
    s.playDragPickUp = [] {
        if (SoundManager* sound = Existing<SoundManager>()) sound->PlayDragPickUp();
    };
    // Needs no sound manager: the record is made either way, and queueing it later does nothing if
    // the manager is missing.
    s.makeAudioFile = [](const std::string& key, float delayBefore, float delayAfter) {
        return AudioFile::Make(key, delayBefore, delayAfter);
    };
    s.stopSpeechQueue = [] {
        if (SoundManager* sound = Existing<SoundManager>()) sound->StopSpeechQueue();
    };
    s.queueSpeechClip = [](const std::shared_ptr<platform::AudioClip>& clip) {
        if (SoundManager* sound = Existing<SoundManager>()) sound->QueueSpeechClip(clip, 0.0f, 0.0f);
    };
    s.queueSpeechFile = [](const std::shared_ptr<AudioFile>& file) {
        if (SoundManager* sound = Existing<SoundManager>()) sound->QueueSpeechClip(file);
    };
    s.playSpeechQueue = [] {
        if (SoundManager* sound = Existing<SoundManager>()) sound->PlaySpeechQueue();
    };
    s.setMusicVolume = [](float volume) {
        if (MusicManager* music = Existing<MusicManager>()) music->setMusicVolume(volume);
    };

    // The animation entries call static helpers, so they work without any manager. The target is
    // handed on without a null check here.
    s.popIn = [](platform::GameObject* target, float duration, float popAmount, float bounceDown, float delay,
                 float finalScale, Action onStart, Action onComplete) {
        return AnimationUtil::PopIn(target, duration, popAmount, bounceDown, delay, finalScale,
                                    std::move(onStart), std::move(onComplete));
    };
    s.smallPop = [](platform::GameObject* target, float popAmount, float bounceDown, float delay) {
        return AnimationUtil::SmallPop(target, popAmount, bounceDown, delay);
    };
    s.scaleYBounce = [](platform::GameObject* target, float duration, float popAmount, float bounceDown,
                        float delay) {
        return AnimationUtil::ScaleYBounce(target, duration, popAmount, bounceDown, delay);
    };
    // The end point has z 0, so a target that sits at another local depth is moved to 0 as well.
    s.doSlide = [](platform::Vector2 pos, platform::GameObject* target, float duration, float delay) {
        return AnimationUtil::DoSlide(platform::Vector3(pos.x, pos.y, 0), target, duration, delay);
    };
    s.fadeAndScaleOut = [](platform::GameObject* target, float duration) {
        return AnimationUtil::FadeAndScaleOut(target, duration);
    };
    s.fadeAllSprites = [](platform::GameObject* container, float duration, float delay, float alpha) {
        AnimationUtil::FadeAllSprites(container, duration, delay, alpha);
    };
    s.fadeAllTexts = [](platform::GameObject* container, float duration, float delay, float alpha) {
        AnimationUtil::FadeAllTextMesh(container, duration, delay, alpha);
    };

    // A null object counts as having no rest state, so callers may ask without testing first.
    s.hasTweenState = [](platform::GameObject* go) {
        return go && go->GetComponent<TweenStateHelper>() != nullptr;
    };
    // A second call keeps the first record, so calling it in the middle of an animation does not
    // replace the rest state with a passing pose. The first call must therefore come while the
    // object is at rest.
    s.addTweenState = [](platform::GameObject* go) {
        // The helper notes the rest state when it wakes, which is at once for a component added now.
        if (go && !go->GetComponent<TweenStateHelper>()) go->AddComponent<TweenStateHelper>();
    };
    // Has an effect only after addTweenState, or on an object that already carries the helper;
    // otherwise, and for null, it does nothing.
    s.resetTweenState = [](platform::GameObject* go) {
        if (auto* state = go ? go->GetComponent<TweenStateHelper>() : nullptr) state->Reset();
    };
    s.resetTextEffects = [](platform::GameObject* go) {
        if (auto* effects = go ? go->GetComponent<TextVertexUtils>() : nullptr) effects->ResetAll();
    };

    s.assetExists = [](const std::string& key) {
        // With a manager its answer is final, and the main catalogue is not asked as well.
        if (AssetManager* assets = Existing<AssetManager>()) return assets->AssetExists(key);
        platform::AssetCatalogue& catalogue = platform::AssetCatalogue::Main();
        // A catalogue that is not initialised yet answers false, so LoadPictureFor gives up on a
        // picture asked for that early and does not retry. A sound key counts too, so true does
        // not promise that a sprite can be loaded.
        return catalogue.isInitialized() && (catalogue.Contains(key, platform::AssetType::Picture) ||
                                             catalogue.Contains(key, platform::AssetType::Sound));
    };
    s.loadSprite = [](const std::string& key, std::function<void(std::shared_ptr<platform::Sprite>)> done) {
        // The catalogue is picked at the time of the call; a manager that appears later does not
        // affect a load already requested.
        Catalogue().LoadSprite(key, std::move(done));
    };
    s.loadAudioClip = [](const std::string& key,
                         std::function<void(std::shared_ptr<platform::AudioClip>)> done) {
        Catalogue().LoadAudioClip(key, std::move(done));
    };
    return s;
}

}  // namespace

using Wired = ServiceTable<Services, Defaults>;

// The table is handed out by reference, so an entry replaced through it stays replaced for later
// callers until ResetServices().
Services& services() { return Wired::Get(); }
void ResetServices() { Wired::Reset(); }

}  // namespace kit
