#pragma once
// A word game against the real managers (the generic game rig) with the word bank, and the pack's
// pictures and clips stood in for: every key exists unless the case names it missing, pictures arrive on
// the next frame, clips come with a length the case may set, and the speech queue is recorded.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/SoundManager.h"
#include "gamekit/KitServices.h"
#include "gamekit/WordManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"
#include "support/GameRig.h"

namespace wordstest {

// Runs the stood-in loads one frame after they were asked for, as the catalogue would.
class LoadDeliverer : public platform::Component {
public:
    std::vector<std::function<void()>> pending;

protected:
    void Update() override {
        auto due = std::move(pending);
        pending.clear();
        for (auto& done : due) done();
    }
};

class WordsTestRig : public testing_support::GameRig {
public:
    explicit WordsTestRig(unsigned seed = 1234) : GameRig(seed) {
        rig.managers->AddComponent<WordManager>();
        sound = rig.managers->AddComponent<SoundManager>();
        loads = rig.managers->AddComponent<LoadDeliverer>();
        auto& s = kit::services();
        s.assetExists = [this](const std::string& key) { return !key.empty() && missing.count(key) == 0; };
        s.loadSprite = [this](const std::string& key,
                              std::function<void(std::shared_ptr<platform::Sprite>)> done) {
            loads->pending.push_back([key, done] {
                done(platform::Sprite::Create(platform::Texture::White(), {0.5f, 0.5f}, 1.0f, key));
            });
        };
        s.loadAudioClip = [this](const std::string& key,
                                 std::function<void(std::shared_ptr<platform::AudioClip>)> done) {
            const float seconds = clipSeconds.count(key) ? clipSeconds[key] : 0.5f;
            loads->pending.push_back([key, done, seconds] {
                done(platform::AudioClip::FromSamples(
                    std::vector<float>(static_cast<size_t>(seconds * platform::AudioClip::kSampleRate), 0.0f),
                    1, key));
            });
        };
        s.playClip = [this](const std::shared_ptr<platform::AudioClip>& clip, float volume) {
            sounds.push_back({clip ? clip->name : std::string(), volume, 1.0f, platform::Time::time()});
            return clip ? clip->length() : 0.0f;
        };
        // Every text has a recording, named by the voice-key rule's shape.
        s.voiceFileName = [](const std::string& text) { return "v_" + text; };
        s.stopSpeechQueue = [this] { speech.push_back("|stop"); };
        s.queueSpeechClip = [this](const std::shared_ptr<platform::AudioClip>& clip) {
            speech.push_back(clip ? clip->name : std::string("(none)"));
        };
        s.queueSpeechFile = [this](const AudioFilePtr& file) {
            speech.push_back(file ? file->name : "(none)");
        };
        s.makeAudioFile = [](const std::string& key, float before, float after) {
            return AudioFile::Make(key, nullptr, before, after);
        };
        s.playSpeechQueue = [this] { speech.push_back("|play"); };
        s.playVocalHint = [this](float) {
            sounds.push_back({"v_heres_a_hint_2", 1.0f, 1.0f, platform::Time::time()});
        };
        s.playLoop = [this](const std::string& key, float) {
            loops.push_back(key);
            return platform::Ref<platform::AudioSource>();
        };
    }

    int Count(const std::string& key) const { return static_cast<int>(SoundTimes(key).size()); }

    SoundManager* sound = nullptr;
    LoadDeliverer* loads = nullptr;
    std::set<std::string> missing;
    std::map<std::string, float> clipSeconds;
    std::vector<std::string> speech;
    std::vector<std::string> loops;
};

}  // namespace wordstest
