// Default wiring of the characters' calls into the app: the hub, the sound and music managers and the
// shared fades. A manager missing from the scene leaves its calls silent and says so once.
#include "characters/CharacterServices.h"

#include "characters/MonkeyController.h"
#include "core/GameManager.h"
#include "core/MusicManager.h"
#include "core/ServiceTable.h"
#include "core/SoundManager.h"
#include "gamekit/GameContext.h"
#include "gamekit/KitServices.h"

namespace characters {
namespace {

// The calls the kit's table also makes go through it, so the wiring to the managers stands in one place.
Services Defaults() {
    Services s;
    s.activeCategory = [] {
        GameManager* hub = kit::Hub();
        return hub ? hub->GetActiveCategory() : Constants::GAME_CATEGORIES::NONE;
    };
    s.registerActiveMonkey = [](MonkeyController* monkey) {
        if (GameManager* hub = kit::Hub()) hub->activeMonkey = monkey;
    };
    s.playClip = [](const std::shared_ptr<platform::AudioClip>& clip, float volume) {
        kit::services().playClip(clip, volume);
    };
    s.playSound = [](const std::string& key, float volume) { kit::PlaySound(key, volume); };
    s.playLoop = [](const std::shared_ptr<platform::AudioClip>& clip, float volume) {
        SoundManager* sound = kit::Sound();
        if (!sound) kit::NoManagerOnce("sound manager");
        return platform::Ref<platform::AudioSource>(sound ? sound->PlayLoop(clip, volume) : nullptr);
    };
    s.playMonkeyCategory = [](Constants::GAME_CATEGORIES category, bool playShort, float delay) {
        if (SoundManager* sound = kit::Sound()) sound->PlayMonkeyCategory(category, playShort, delay);
    };
    s.playMonkeyChatter = [](Constants::GAME_CATEGORIES category, float delay) {
        if (SoundManager* sound = kit::Sound()) sound->PlayMonkeyChatter(category, delay);
    };
    s.playMusic = [](MusicTrack track, float volume) {
        if (MusicManager* music = kit::Existing<MusicManager>()) {
            music->PlayMusic(track, volume);
        } else {
            kit::NoManagerOnce("music manager");
        }
    };
    s.setMusicVolume = [](float volume) { kit::services().setMusicVolume(volume); };
    s.fadeAllSprites = [](platform::GameObject* go, float alpha, float duration, float delay) {
        kit::services().fadeAllSprites(go, duration, delay, alpha);
    };
    s.fadeAllTexts = [](platform::GameObject* go, float alpha, float duration, float delay) {
        kit::services().fadeAllTexts(go, duration, delay, alpha);
    };
    return s;
}

}  // namespace

using Wired = ServiceTable<Services, Defaults>;

Services& services() { return Wired::Get(); }
void ResetServices() { Wired::Reset(); }

}  // namespace characters
