// Default wiring of the characters' calls into the app. Entries whose manager is not part of the build yet
// play nothing and say so once.
#include "characters/CharacterServices.h"

#include <set>

#include "characters/MonkeyController.h"
#include "characters/TransformTweens.h"
#include "core/GameManager.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"

namespace characters {
namespace {

void NotYetWired(const char* what) {
    static std::set<std::string> told;
    if (told.insert(what).second) platform::Log::Info(std::string("characters: no ") + what + " service yet");
}

void FadeSprites(platform::GameObject* go, float alpha, float duration, float delay) {
    if (!go) return;
    for (platform::SpriteRenderer* spr : go->GetComponentsInChildren<platform::SpriteRenderer>(true)) {
        platform::Tween::To<float>([spr] { return spr->color.a; }, [spr](float a) { spr->color.a = a; },
                                   alpha, duration)
            .SetTarget(spr)
            .SetDelay(delay);
    }
}

Services Defaults() {
    Services s;
    // The hub is looked for without the warning its lookup gives: a character may live without one.
    s.activeCategory = [] {
        GameManager* hub = platform::FindObjectOfType<GameManager>(true);
        return hub ? hub->GetActiveCategory() : Constants::GAME_CATEGORIES::NONE;
    };
    s.registerActiveMonkey = [](MonkeyController* monkey) {
        if (GameManager* hub = platform::FindObjectOfType<GameManager>(true)) hub->activeMonkey = monkey;
    };
    s.playClip = [](const std::shared_ptr<platform::AudioClip>& clip, float) {
        if (!clip) platform::Log::Warning("Attempt to play null audio clip");
        NotYetWired("sound manager");
    };
    s.playSound = [](const std::string&, float) { NotYetWired("sound manager"); };
    s.playLoop = [](const std::shared_ptr<platform::AudioClip>&, float) {
        NotYetWired("sound manager");
        return platform::Ref<platform::AudioSource>();
    };
    s.playMonkeyCategory = [](Constants::GAME_CATEGORIES, bool, float) { NotYetWired("sound manager"); };
    s.playMonkeyChatter = [](Constants::GAME_CATEGORIES, float) { NotYetWired("sound manager"); };
    s.playMusic = [](MusicTrack, float) { NotYetWired("music manager"); };
    s.setMusicVolume = [](float) { NotYetWired("music manager"); };
    s.fadeAllSprites = FadeSprites;
    s.fadeAllTexts = [](platform::GameObject*, float, float, float) { NotYetWired("text fades"); };
    return s;
}

}  // namespace

Services& services() {
    static Services s = Defaults();
    return s;
}

void ResetServices() { services() = Defaults(); }

}  // namespace characters
