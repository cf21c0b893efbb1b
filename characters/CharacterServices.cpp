// Default wiring of the characters' calls into the app: the hub, the sound and music managers and the
// shared fades. A manager missing from the scene leaves its calls silent and says so once.
#include "characters/CharacterServices.h"

#include <set>

#include "characters/MonkeyController.h"
#include "core/AnimationUtil.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "platform/log/Log.h"

namespace characters {
namespace {

void NoManagerOnce(const char* what) {
    static std::set<std::string> told;
    if (told.insert(what).second)
        platform::Log::Info(std::string("characters: no ") + what + " in the scene; it stays silent");
}

// The managers are looked for without the warning their own lookup gives: a character may live without
// them (tests, developer scenes).
template <class T>
T* Existing(const char* what) {
    if (!platform::FindObjectOfType<T>()) {
        NoManagerOnce(what);
        return nullptr;
    }
    return T::instance();
}

SoundManager* Sound() { return Existing<SoundManager>("sound manager"); }
MusicManager* Music() { return Existing<MusicManager>("music manager"); }

Services Defaults() {
    Services s;
    s.activeCategory = [] {
        GameManager* hub = platform::FindObjectOfType<GameManager>(true);
        return hub ? hub->GetActiveCategory() : Constants::GAME_CATEGORIES::NONE;
    };
    s.registerActiveMonkey = [](MonkeyController* monkey) {
        if (GameManager* hub = platform::FindObjectOfType<GameManager>(true)) hub->activeMonkey = monkey;
    };
    s.playClip = [](const std::shared_ptr<platform::AudioClip>& clip, float volume) {
        if (SoundManager* sound = Sound()) {
            sound->PlayOneShot(clip, volume);
        } else if (!clip) {
            platform::Log::Warning("Attempt to play null audio clip");
        }
    };
    s.playSound = [](const std::string& key, float volume) {
        if (SoundManager* sound = Sound()) sound->PlayOneShot(key, volume);
    };
    s.playLoop = [](const std::shared_ptr<platform::AudioClip>& clip, float volume) {
        SoundManager* sound = Sound();
        return platform::Ref<platform::AudioSource>(sound ? sound->PlayLoop(clip, volume) : nullptr);
    };
    s.playMonkeyCategory = [](Constants::GAME_CATEGORIES category, bool playShort, float delay) {
        if (SoundManager* sound = Sound()) sound->PlayMonkeyCategory(category, playShort, delay);
    };
    s.playMonkeyChatter = [](Constants::GAME_CATEGORIES category, float delay) {
        if (SoundManager* sound = Sound()) sound->PlayMonkeyChatter(category, delay);
    };
    s.playMusic = [](MusicTrack track, float volume) {
        if (MusicManager* music = Music()) music->PlayMusic(track, volume);
    };
    s.setMusicVolume = [](float volume) {
        if (MusicManager* music = Music()) music->setMusicVolume(volume);
    };
    s.fadeAllSprites = [](platform::GameObject* go, float alpha, float duration, float delay) {
        AnimationUtil::FadeAllSprites(go, duration, delay, alpha);
    };
    s.fadeAllTexts = [](platform::GameObject* go, float alpha, float duration, float delay) {
        AnimationUtil::FadeAllTextMesh(go, duration, delay, alpha);
    };
    return s;
}

}  // namespace

Services& services() {
    static Services s = Defaults();
    return s;
}

void ResetServices() { services() = Defaults(); }

}  // namespace characters
