#pragma once
// What the characters ask of the app's managers (hub, sound, music, fades), behind one table of calls so
// tests can replace single entries to watch the calls. The defaults, wired in CharacterServices.cpp, go
// to the hub, the sound and music managers and the shared fades; a manager missing from the scene (tests,
// developer scenes) makes its calls do nothing.

#include <functional>
#include <memory>
#include <string>

#include "core/Constants.h"
#include "core/MusicManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class MonkeyController;

namespace characters {

// Music levels the characters ask for.
inline constexpr float kMusicVolBed = MusicManager::MUSIC_VOL_BED;
inline constexpr float kMusicVolQuiet = MusicManager::MUSIC_VOL_QUIET;
inline constexpr float kMusicVolIntro = 0.6f;  // the title animation's own level

using MusicTrack = MusicManager::MUSIC_TRACKS;

struct Services {
    std::function<Constants::GAME_CATEGORIES()> activeCategory;
    std::function<void(MonkeyController*)> registerActiveMonkey;
    // One-shot of a clip in hand, or of a sound by key.
    std::function<void(const std::shared_ptr<platform::AudioClip>&, float volume)> playClip;
    std::function<void(const std::string& key, float volume)> playSound;
    // Loops a clip in hand; the caller keeps the source and stops it.
    std::function<platform::Ref<platform::AudioSource>(const std::shared_ptr<platform::AudioClip>&,
                                                       float volume)>
        playLoop;
    std::function<void(Constants::GAME_CATEGORIES, bool playShort, float delay)> playMonkeyCategory;
    std::function<void(Constants::GAME_CATEGORIES, float delay)> playMonkeyChatter;
    std::function<void(MusicTrack, float volume)> playMusic;
    std::function<void(float volume)> setMusicVolume;
    // Fades every sprite (or text) on the object and below it to `alpha`.
    std::function<void(platform::GameObject*, float alpha, float duration, float delay)> fadeAllSprites;
    std::function<void(platform::GameObject*, float alpha, float duration, float delay)> fadeAllTexts;
};

Services& services();
// Puts every entry back to its default.
void ResetServices();

}  // namespace characters
