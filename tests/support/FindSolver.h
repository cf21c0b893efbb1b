#pragma once
// Plays a find game as a child would: waits for a target on screen that shows the goal and taps it
// where it is at that moment (a scripted touch at the target's world position). Decides what the
// goal is from the game's options, not from the game's own judgement.

#include <functional>
#include <string>
#include <utility>

#include "games/find/FindGame.h"
#include "platform/scene/GameObject.h"
#include "support/GameSolver.h"
#include "support/PlayHarness.h"
#include "support/TestEngine.h"

namespace testing_support {

class FindSolver {
public:
    // What a variant changes: whether a target shows the goal (in place of the goal's own comparison),
    // whether it may be tapped now (say, face up) and where to tap it (its position otherwise). Each may
    // be left empty.
    struct Rules {
        std::function<bool(platform::GameObject* target)> showsGoal;
        std::function<bool(platform::GameObject* target)> tappable;
        std::function<platform::Vector3(platform::GameObject* target)> tapPoint;
    };

    FindSolver(TestEngine& engine, FindGame& game);
    // Steps through the harness, so its window shows every frame played.
    FindSolver(PlayHarness& play, FindGame& game);
    FindSolver(GameDriver& driver, FindGame& game);

    void SetRules(Rules rules) { rules_ = std::move(rules); }

    // True when this live target shows the goal.
    bool ShowsGoal(platform::GameObject* target) const;
    // A live target on screen, showing the goal (or, with `wanted` false, not showing it), whose centre
    // lies in no other target's tap box; null when there is none right now.
    platform::GameObject* FindTarget(bool wanted) const;
    // Steps until such a target is there, then taps it; the touch lands on the next frame. Returns the
    // target tapped, or null when maxSeconds ran out.
    platform::GameObject* TapGoal(float maxSeconds = 20.0f);
    platform::GameObject* TapWrong(float maxSeconds = 20.0f);
    // Taps goals until `done` holds or a goal does not come in time; returns the number of taps.
    int SolveUntil(const std::function<bool()>& done, float maxSecondsPerTap = 20.0f);

private:
    platform::GameObject* Tap(bool wanted, float maxSeconds);

    std::function<void()> step_;
    std::function<bool(const std::function<bool()>&, float)> runUntil_;
    FindGame& game_;
    Rules rules_;
};

// Plays a find game on screen to its end: waits for it to start, taps goals until its end begins, then
// waits for GameEnd. The variants' solvers pass their rules.
bool SolveFindGame(BaseGame& game, GameDriver& driver, std::string& why, const FindSolver::Rules& rules = {});

}  // namespace testing_support
