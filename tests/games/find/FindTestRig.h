#pragma once
// A find game against the real managers on the game's own camera (orthographic size 8): a player whose
// knack scores the cases set, the topic of the run, the knack and end events heard, and helpers that
// make, start and step the game.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Constants.h"
#include "core/EventManager.h"
#include "core/RandomUtil.h"
#include "gamekit/KitServices.h"
#include "games/find/FindGame.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/storage/Settings.h"
#include "platform/time/Time.h"
#include "shell/UserData.h"
#include "support/FindSolver.h"
#include "support/ManagerRig.h"
#include "support/TestEngine.h"

namespace findtest {

using Knack = Constants::KNACK_CATEGORIES;
using Topic = Constants::GAME_CATEGORIES;
using Goal = FindGame::FIND_GOALS;

inline constexpr const char* kBalloons = "FIND_BALLOONS";
inline constexpr const char* kParachutes = "FIND_PARACHUTE";

// Hears the hub's knack and end events.
class EventRecorder : public platform::Component {
public:
    std::vector<std::pair<Knack, float>> knackSteps;
    std::vector<platform::GameObject*> ends;
    std::vector<std::string> sounds;
    void OnKnack(Knack category, float change) { knackSteps.emplace_back(category, change); }
    void OnEnd(platform::GameObject* game, bool /*handoff*/) { ends.push_back(game); }
};

class FindTestRig {
public:
    explicit FindTestRig(unsigned seed = 1234) : engine(seed) {
        kit::ResetServices();
        RandomUtil::InitRandom(seed);
        platform::ScriptedInput::Clear();
        rig.camera->orthographicSize = 8.0f;
        player = std::make_shared<UserData>("Kim", "icon_lemon");
        rig.users->savedUsers.push_back(player);
        rig.users->activeUser = player;
        recorder = platform::GameObject::Create("Recorder", rig.managers->transform())
                       ->AddComponent<EventRecorder>();
        rig.events->UpdateKnackValue.Subscribe(recorder, &EventRecorder::OnKnack);
        rig.events->GameEnd.Subscribe(recorder, &EventRecorder::OnEnd);
        EventRecorder* r = recorder;
        kit::services().playOneShot = [r](const std::string& key, float, kit::Action onDone, float, float) {
            r->sounds.push_back(key);
            if (onDone) onDone();
            return 0.35f;
        };
    }
    ~FindTestRig() {
        platform::ScriptedInput::Clear();
        kit::ResetServices();
    }

    void Score(Knack category, float value) { player->knackScores[static_cast<int32_t>(category)] = value; }

    // Made from its template in the topic, with its first frame run (the goal is chosen then).
    template <class T = FindGame>
    T* Make(const char* key, Topic topic) {
        rig.queue->currentGameCategory = topic;
        platform::GameObject* go = platform::Templates::Instantiate(key);
        T* game = go ? go->GetComponent<T>() : nullptr;
        engine.Step();
        return game;
    }

    // Started, and stepped until the first target is on its way.
    static constexpr float kRevealLimit = 10.0f;
    bool StartAndWaitForTargets(FindGame* game) {
        game->GameStart();
        return engine.RunUntil([game] { return !game->activeItems.empty(); }, kRevealLimit);
    }

    int KnackEvents() const { return static_cast<int>(recorder->knackSteps.size()); }

    testing_support::TestEngine engine;
    testing_support::ManagerRig rig;
    std::shared_ptr<UserData> player;
    EventRecorder* recorder = nullptr;
};

}  // namespace findtest
