#pragma once
// Plays a find game as a child would: works the goal out from what the game asks (the banner's words,
// else the thought bubble's goal tile, whose picture is the goal of the matching pictures), waits for a
// target on screen that shows it and taps it where it is at that moment (a scripted touch at the target's
// world position).

#include <functional>
#include <string>
#include <utility>

#include "gamekit/Game.h"
#include "games/find/FindGameView.h"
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
        // Whether the target's face can be read yet (a picture still loading cannot); empty: always.
        std::function<bool(platform::GameObject* target)> faceShown;
    };

    FindSolver(TestEngine& engine, kit::Game& game);
    // Steps through the harness, so its window shows every frame played.
    FindSolver(PlayHarness& play, kit::Game& game);
    FindSolver(GameDriver& driver, kit::Game& game);

    void SetRules(Rules rules) { rules_ = std::move(rules); }

    // True when this live target shows the goal.
    bool ShowsGoal(platform::GameObject* target) const;
    // True when the goal is asked and the target's face can be read: only then can it be told apart.
    bool Readable(platform::GameObject* target) const;
    // The goal as the game asks for it, lower case: the last word of the banner (the colour before
    // "shapes"), else the text of the thought bubble's goal tile; empty when it names none (a picture).
    static std::string GoalWord(const kit::Game& game);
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
    kit::Game& game_;
    const FindGameView* view_;  // null when the game is not a find game
    Rules rules_;
};

// Plays a find game on screen to its end: waits for it to start, taps a target that does not show the goal
// (the game must judge it wrong and fill no star), then taps goals until its end begins, each judged
// right, then waits for GameEnd. The variants' solvers pass their rules.
bool SolveFindGame(kit::Game& game, GameDriver& driver, std::string& why,
                   const FindSolver::Rules& rules = {});

}  // namespace testing_support
