#include "gamekit/GameContext.h"

#include <cctype>
#include <set>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "gamekit/KitServices.h"
#include "platform/log/Log.h"

namespace kit {

void NoManagerOnce(const std::string& what) {
    static std::set<std::string> told;
    if (told.insert(what).second)
        platform::Log::Info("game kit: no " + what + " in the scene; it stays silent");
}

GameManager* Hub() { return Existing<GameManager>(); }
EventManager* Events() { return Existing<EventManager>(); }
SoundManager* Sound() { return Existing<SoundManager>(); }

float PlaySound(const std::string& key, float volume, float delay, float pitch) {
    const auto& play = services().playOneShot;
    return play ? play(key, volume, nullptr, delay, pitch) : 0.0f;
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace kit
