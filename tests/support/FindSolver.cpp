#include "support/FindSolver.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "gamekit/GameTileColor.h"
#include "gamekit/GameTileSet.h"
#include "gamekit/GameTileShape.h"
#include "gamekit/GameTileText.h"
#include "gamekit/KitScreen.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/scene/Transform.h"

namespace testing_support {

namespace {
using Goal = FindGame::FIND_GOALS;

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

template <class T>
T* Tile(platform::GameObject* go) {
    return go ? go->GetComponentInChildren<T>(true) : nullptr;
}

bool OnScreen(platform::Vector3 p) {
    const platform::Vector3 lo = kit::ViewportToWorld({0.02f, 0.02f});
    const platform::Vector3 hi = kit::ViewportToWorld({0.98f, 0.98f});
    return p.x > lo.x && p.x < hi.x && p.y > lo.y && p.y < hi.y;
}
}  // namespace

FindSolver::FindSolver(TestEngine& engine, FindGame& game)
    : step_([&engine] { engine.Step(); }),
      runUntil_([&engine](const std::function<bool()>& p, float s) { return engine.RunUntil(p, s); }),
      game_(game) {}

FindSolver::FindSolver(PlayHarness& play, FindGame& game)
    : step_([&play] { play.Step(); }),
      runUntil_([&play](const std::function<bool()>& p, float s) { return play.RunUntil(p, s); }),
      game_(game) {}

FindSolver::FindSolver(GameDriver& driver, FindGame& game)
    : step_([&driver] { driver.Step(); }),
      runUntil_([&driver](const std::function<bool()>& p, float s) { return driver.RunUntil(p, s); }),
      game_(game) {}

bool FindSolver::ShowsGoal(platform::GameObject* target) const {
    if (rules_.showsGoal) return rules_.showsGoal(target);
    switch (game_.activeGoal) {
        case Goal::NUMBERS: {
            auto* t = Tile<GameTileNumber>(target);
            return t && !game_.mathOptions.empty() &&
                   t->GetStringValue() == std::to_string(game_.mathOptions[0]);
        }
        case Goal::LETTERS:
        case Goal::WORDS: {
            auto* t = Tile<GameTileNumber>(target);
            return t && !game_.literacyOptions.empty() &&
                   Lower(t->GetStringValue()) == Lower(game_.literacyOptions[0]);
        }
        case Goal::SHAPES: {
            auto* t = Tile<GameTileShape>(target);
            return t && !game_.shapeOptions.empty() && t->shape == game_.shapeOptions[0];
        }
        case Goal::COLORS: {
            auto* t = Tile<GameTileColor>(target);
            return t && !game_.setOptions.empty() && t->colorName == game_.setOptions[0];
        }
        case Goal::SETS: {
            auto* t = Tile<GameTileSet>(target);
            return t && !game_.setOptions.empty() && t->setObjName == game_.setOptions[0];
        }
        case Goal::NOT_SET:
            break;
    }
    return false;
}

platform::GameObject* FindSolver::FindTarget(bool wanted) const {
    for (const auto& item : game_.activeItems) {
        platform::GameObject* go = item.get();
        if (!go || go->IsPendingDestroy() || ShowsGoal(go) != wanted) continue;
        if (rules_.tappable && !rules_.tappable(go)) continue;
        const platform::Vector3 p = rules_.tapPoint ? rules_.tapPoint(go) : go->transform()->position();
        if (!OnScreen(p)) continue;
        // A point that another target also covers could be taken by that one.
        bool covered = false;
        for (const auto& other : game_.activeItems) {
            if (!other || other.get() == go || other->IsPendingDestroy()) continue;
            auto* box = other->GetComponent<platform::Collider2D>();
            if (box && box->BoundsContainPoint({p.x, p.y})) covered = true;
        }
        if (!covered) return go;
    }
    return nullptr;
}

platform::GameObject* FindSolver::Tap(bool wanted, float maxSeconds) {
    platform::GameObject* found = nullptr;
    if (!runUntil_([&] { return (found = FindTarget(wanted)) != nullptr; }, maxSeconds)) return nullptr;
    platform::ScriptedInput::TapWorld(rules_.tapPoint ? rules_.tapPoint(found)
                                                      : found->transform()->position());
    return found;
}

platform::GameObject* FindSolver::TapGoal(float maxSeconds) { return Tap(true, maxSeconds); }

platform::GameObject* FindSolver::TapWrong(float maxSeconds) { return Tap(false, maxSeconds); }

int FindSolver::SolveUntil(const std::function<bool()>& done, float maxSecondsPerTap) {
    int taps = 0;
    while (!done()) {
        if (!TapGoal(maxSecondsPerTap)) break;
        ++taps;
        // Let the touch land before looking again.
        step_();
        step_();
    }
    return taps;
}

namespace {

bool SolveFind(BaseGame& base, GameDriver& driver, std::string& why) {
    return SolveFindGame(base, driver, why);
}

const SolverRegistration kBalloons{Constants::GAMES::FIND_BALLOONS, SolveFind};
const SolverRegistration kParachutes{Constants::GAMES::FIND_PARACHUTE, SolveFind};

}  // namespace

bool SolveFindGame(BaseGame& base, GameDriver& driver, std::string& why, const FindSolver::Rules& rules) {
    auto* game = dynamic_cast<FindGame*>(&base);
    if (!game) {
        why = "the game on screen is not a find game";
        return false;
    }
    platform::Ref<FindGame> ref(game);
    if (!driver.RunUntil([&] { return !ref || ref->gameStarted; }, 30.0f) || !ref) {
        why = "the game never started";
        return false;
    }
    FindSolver solver(driver, *game);
    solver.SetRules(rules);
    solver.SolveUntil([&] { return !ref || ref->endAnimStarted || ref->gameEndTriggered; });
    if (!ref) {
        why = "the game went away while being played";
        return false;
    }
    if (!driver.RunUntil([&] { return !ref || ref->gameEndTriggered; }, 30.0f)) {
        why = "no goal came in time and the game did not end";
        return false;
    }
    return true;
}

}  // namespace testing_support
