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
#include "support/GameRig.h"
#include "support/ManagerRig.h"
#include "support/TestEngine.h"

namespace findtest {

using Knack = Constants::KNACK_CATEGORIES;
using Topic = Constants::GAME_CATEGORIES;
using Goal = FindGame::FIND_GOALS;

inline constexpr const char* kBalloons = "FIND_BALLOONS";
inline constexpr const char* kParachutes = "FIND_PARACHUTE";
inline constexpr const char* kBubbles = "FIND_BUBBLES";
inline constexpr const char* kGallery = "FIND_GALLERY";
inline constexpr const char* kHoles = "FIND_HOLES";
inline constexpr const char* kStampede = "FIND_STAMPEDE";

// The generic game rig with the find games' own start: started, and stepped until the first target is on
// its way.
class FindTestRig : public testing_support::GameRig {
public:
    using GameRig::GameRig;

    template <class T = FindGame>
    T* Make(const char* key, Topic topic) {
        return GameRig::Make<T>(key, topic);
    }

    static constexpr float kRevealLimit = 10.0f;
    bool StartAndWaitForTargets(FindGame* game) {
        game->GameStart();
        return engine.RunUntil([game] { return !game->activeItems.empty(); }, kRevealLimit);
    }
};

}  // namespace findtest
