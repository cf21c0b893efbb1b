/*
 * Finds the app's managers through their registered instances and gives callers a harmless answer
 * when one is absent. The character and the topic are both reached through the hub, so they depend
 * on it alone. No manager is cached here; the only state kept is the set of names already reported
 * as missing.
 */
#include "gamekit/GameContext.h"

#include <cctype>
#include <set>

#include "characters/MonkeyController.h"
#include "core/AssetManager.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "gamekit/KitServices.h"
#include "platform/log/Log.h"

namespace kit {

void NoManagerOnce(const std::string& what) {
    static std::set<std::string> told;
    // The insertion succeeds only the first time a name is seen.
    if (told.insert(what).second)
        platform::Log::Info("game kit: no " + what + " in the scene; it stays silent");
}

GameManager* Hub() { return Existing<GameManager>(); }
EventManager* Events() { return Existing<EventManager>(); }
SoundManager* Sound() { return Existing<SoundManager>(); }

MonkeyController* Monkey() {
    GameManager* hub = Hub();
    return hub ? hub->activeMonkey.get() : nullptr;
}

Constants::GAME_CATEGORIES ActiveTopic() {
    GameManager* hub = Hub();
    return hub ? hub->GetActiveCategory() : Constants::GAME_CATEGORIES::NONE;
}

bool AssetIndexReady() {
    AssetManager* assets = Existing<AssetManager>();
    return !assets || assets->initComplete;
}

float PlaySound(const std::string& key, float volume, float delay, float pitch) {
    const auto& play = services().playOneShot;
    // An unset sound service yields 0, so the caller doesn't wait.
    return play ? play(key, volume, nullptr, delay, pitch) : 0.0f;
}

std::string Lower(std::string text) {
    // The cast matters: a negative char passed to tolower is undefined behaviour.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace kit
