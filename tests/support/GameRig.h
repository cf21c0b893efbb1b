#pragma once
// A single game against the real managers, without the screens around it: the managers on the game's own
// camera (orthographic size 8), a player whose knack scores a case sets, the topic of the run, and
// recorders of the knack steps, the end events and the one-shot sounds. Makes a game from its template
// and steps it; what a game test needs and nothing of the shell.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Constants.h"
#include "core/EventManager.h"
#include "core/RandomUtil.h"
#include "gamekit/KitServices.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "shell/UserData.h"
#include "support/GameSolver.h"
#include "support/ManagerRig.h"
#include "support/TestEngine.h"

namespace testing_support {

struct PlayedSound {
    std::string key;
    float volume;
    float pitch;
    float time;
};

// Hears the hub's knack and end events.
class GameEventRecorder : public platform::Component {
public:
    std::vector<std::pair<Constants::KNACK_CATEGORIES, float>> knackSteps;
    std::vector<std::pair<platform::GameObject*, bool>> ends;
    std::vector<float> endTimes;
    void OnKnack(Constants::KNACK_CATEGORIES category, float change) {
        knackSteps.emplace_back(category, change);
    }
    void OnEnd(platform::GameObject* game, bool handoff) {
        ends.emplace_back(game, handoff);
        endTimes.push_back(platform::Time::time());
    }
};

class GameRig {
public:
    static constexpr float kGameCameraSize = 8.0f;  // the game scene's camera

    explicit GameRig(unsigned seed = 1234, float cameraSize = kGameCameraSize) : engine(seed) {
        kit::ResetServices();
        RandomUtil::InitRandom(seed);
        platform::ScriptedInput::Clear();
        rig.camera->orthographicSize = cameraSize;
        player = std::make_shared<UserData>("Kim", "icon_lemon");
        rig.users->savedUsers.push_back(player);
        rig.users->activeUser = player;
        recorder = platform::GameObject::Create("Recorder", rig.managers->transform())
                       ->AddComponent<GameEventRecorder>();
        rig.events->UpdateKnackValue.Subscribe(recorder, &GameEventRecorder::OnKnack);
        rig.events->GameEnd.Subscribe(recorder, &GameEventRecorder::OnEnd);
        kit::services().playOneShot = [this](const std::string& key, float volume, kit::Action onDone, float,
                                             float pitch) {
            sounds.push_back({key, volume, pitch, platform::Time::time()});
            if (onDone) onDone();
            return 0.35f;
        };
    }
    ~GameRig() {
        platform::ScriptedInput::Clear();
        kit::ResetServices();
    }
    GameRig(const GameRig&) = delete;
    GameRig& operator=(const GameRig&) = delete;

    void Score(Constants::KNACK_CATEGORIES category, float value) {
        player->knackScores[static_cast<int32_t>(category)] = value;
    }
    // Every skill at a score that gives this difficulty (1 below 10, 2 below 20, else 3).
    void ScoreAll(int difficulty) {
        const float score = difficulty <= 1 ? 0.0f : difficulty == 2 ? 15.0f : 25.0f;
        for (int k = static_cast<int>(Constants::KNACK_CATEGORIES::SHAPES);
             k <= static_cast<int>(Constants::KNACK_CATEGORIES::COLORS); ++k)
            player->knackScores[k] = score;
    }

    // Made from its template in the topic, with its first frame run.
    template <class T>
    T* Make(const std::string& key, Constants::GAME_CATEGORIES topic) {
        rig.queue->currentGameCategory = topic;
        platform::GameObject* go = platform::Templates::Instantiate(key);
        T* game = go ? go->GetComponent<T>() : nullptr;
        engine.Step();
        return game;
    }

    int KnackEvents() const { return static_cast<int>(recorder->knackSteps.size()); }
    int EndEvents() const { return static_cast<int>(recorder->ends.size()); }
    std::vector<float> SoundTimes(const std::string& key) const {
        std::vector<float> times;
        for (const auto& s : sounds)
            if (s.key == key) times.push_back(s.time);
        return times;
    }
    bool Played(const std::string& key) const { return !SoundTimes(key).empty(); }

    TestEngine engine;
    ManagerRig rig;
    GameDriver driver{engine};
    std::shared_ptr<UserData> player;
    GameEventRecorder* recorder = nullptr;
    std::vector<PlayedSound> sounds;
};

}  // namespace testing_support
