#pragma once
// What a game and the shell's screens reach besides their own objects: the app's managers, and the few
// helpers every game writes otherwise. A manager is found through its registered instance (a scan of
// the scene only before it registered), quietly: a missing manager is normal in tests and developer
// scenes, so the caller checks for null.

#include <string>

#include "core/Constants.h"

class EventManager;
class GameManager;
class MonkeyController;
class SoundManager;

namespace kit {

template <class T>
T* Existing() {
    return T::existing();
}

// Says once per manager kind that calls needing it stay silent.
void NoManagerOnce(const std::string& what);

GameManager* Hub();
EventManager* Events();
SoundManager* Sound();
// The character on screen, and the topic being played (NONE without the hub).
MonkeyController* Monkey();
Constants::GAME_CATEGORIES ActiveTopic();
// Whether the app's asset index has been read; without the app's asset manager the kit looks pictures
// up in the main catalogue, which needs no wait.
bool AssetIndexReady();

// A one-shot by key through the kit's sound service; returns the wait the caller may take.
float PlaySound(const std::string& key, float volume = 1.0f, float delay = 0.0f, float pitch = 1.0f);

// ASCII case changes (letters of the prompts, voice keys).
std::string Lower(std::string text);
std::string Upper(std::string text);

}  // namespace kit
