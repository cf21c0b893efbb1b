/*
 * Works out what a find game asks for, picks a live target that does or does not show it, and taps
 * it through scripted input. Tap steps the game until FindTarget yields a target; FindTarget
 * passes each active item through Readable, ShowsGoal, the variant's rules and the position
 * checks. SolveFindGame drives this for a whole game: one wrong tap first, then goals until the
 * end begins, with each verdict checked. The goal and the targets are read afresh on every look,
 * since both can change between frames.
 */
#include "support/FindSolver.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "gamekit/GameTileColor.h"
#include "gamekit/GameTileSet.h"
#include "gamekit/GameTileShape.h"
#include "gamekit/GameTileText.h"
#include "gamekit/KitScreen.h"
#include "gamekit/ScoreBoard.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Transform.h"

namespace testing_support {

namespace {
std::string Lower(std::string s) {
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char may hold for non-ASCII text.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

template <class T>
T* Tile(platform::GameObject* go) {
    return go ? go->GetComponentInChildren<T>(true) : nullptr;
}

bool OnScreen(platform::Vector3 p) {
    // Leaves a margin of 2% of the view at each edge: a point at 0.99 of the width is refused, one
    // at 0.97 is accepted.
    const platform::Vector3 lo = kit::ViewportToWorld({0.02f, 0.02f});
    const platform::Vector3 hi = kit::ViewportToWorld({0.98f, 0.98f});
    return p.x > lo.x && p.x < hi.x && p.y > lo.y && p.y < hi.y;
}
}  // namespace

// Each constructor reduces its driver to the same two callbacks, so the rest of the class does not
// care who steps the frames. The driver and the game are held by reference and must outlive the
// solver.
FindSolver::FindSolver(TestEngine& engine, kit::Game& game)
    : step_([&engine] { engine.Step(); }),
      runUntil_([&engine](const std::function<bool()>& p, float s) { return engine.RunUntil(p, s); }),
      game_(game),
      view_(ViewOf<FindGameView>(game)) {}

FindSolver::FindSolver(PlayHarness& play, kit::Game& game)
    : step_([&play] { play.Step(); }),
      runUntil_([&play](const std::function<bool()>& p, float s) { return play.RunUntil(p, s); }),
      game_(game),
      view_(ViewOf<FindGameView>(game)) {}

FindSolver::FindSolver(GameDriver& driver, kit::Game& game)
    : step_([&driver] { driver.Step(); }),
      runUntil_([&driver](const std::function<bool()>& p, float s) { return driver.RunUntil(p, s); }),
      game_(game),
      view_(ViewOf<FindGameView>(game)) {}

std::string FindSolver::GoalWord(const kit::Game& game) {
    // Such a banner names no goal in words; the empty answer leaves the goal to the thought
    // bubble's picture.
    if (Lower(BannerText(game)).find("matching picture") != std::string::npos) return "";
    const std::vector<std::string> words = BannerWords(game);
    if (!words.empty()) {
        // A banner ending in "red shapes" gives "red", while "shapes" standing alone is itself the
        // goal.
        if (words.back() == "shapes" && words.size() > 1) return words[words.size() - 2];
        return words.back();
    }
    // No banner yet: the text the thought bubble's goal tile shows.
    auto* bubble = dynamic_cast<const GameTileText*>(game.solution.get());
    if (bubble && bubble->text && bubble->text->enabled() && !bubble->text->text.empty())
        return Lower(bubble->text->text);
    return "";
}

namespace {
// The picture the thought bubble shows for a picture goal.
std::string BubblePicture(const kit::Game& game) {
    const GameTile* goal = game.solution.get();
    // The picture is read from the goal tile's first child, so a tile without children has to be
    // turned away before GetChild(0).
    if (!goal || goal->transform()->childCount() == 0) return "";
    auto* renderer = goal->transform()->GetChild(0)->GetComponent<platform::SpriteRenderer>();
    return renderer && renderer->sprite ? renderer->sprite->name() : "";
}
}  // namespace

// A variant's own rule replaces everything below. Otherwise the first tile kind found on the
// target decides, in the order colour, shape, picture, number, and an unknown goal matches
// nothing.
bool FindSolver::ShowsGoal(platform::GameObject* target) const {
    if (rules_.showsGoal) return rules_.showsGoal(target);
    const std::string goal = GoalWord(game_);
    if (auto* color = Tile<GameTileColor>(target)) return !goal.empty() && Lower(color->colorName) == goal;
    if (auto* shape = Tile<GameTileShape>(target)) {
        const std::string name = Lower(::ToString(shape->shape));
        // Accepts the plural as well: a shape named "circle" answers both "circle" and "circles".
        return !goal.empty() && (name == goal || name + "s" == goal);
    }
    if (auto* set = Tile<GameTileSet>(target)) {
        const std::string picture = BubblePicture(game_);
        return set->loadComplete && set->activeSprite && set->activeSprite->sprite && !picture.empty() &&
               set->activeSprite->sprite->name() == picture;
    }
    if (auto* text = Tile<GameTileNumber>(target))
        return !goal.empty() && Lower(text->GetStringValue()) == goal;
    return false;
}

// ShowsGoal also says false when the goal is unknown or a picture is still loading. Asking this
// first keeps such targets from being taken for wrong ones by TapWrong.
bool FindSolver::Readable(platform::GameObject* target) const {
    // The rule can only refuse; a target it accepts must still pass the checks below.
    if (rules_.faceShown && !rules_.faceShown(target)) return false;
    if (auto* set = Tile<GameTileSet>(target))
        return set->loadComplete && set->activeSprite && set->activeSprite->sprite &&
               !BubblePicture(game_).empty();
    return !GoalWord(game_).empty();
}

platform::GameObject* FindSolver::FindTarget(bool wanted) const {
    if (!view_) return nullptr;
    for (const auto& item : view_->activeItems) {
        platform::GameObject* go = item.get();
        // Items about to be destroyed can still be in the active list, so they are passed over
        // here and in the overlap check below.
        if (!go || go->IsPendingDestroy() || !Readable(go) || ShowsGoal(go) != wanted) continue;
        if (rules_.tappable && !rules_.tappable(go)) continue;
        const platform::Vector3 p = rules_.tapPoint ? rules_.tapPoint(go) : go->transform()->position();
        if (!OnScreen(p)) continue;
        // A point that another target also covers could be taken by that one.
        bool covered = false;
        // Every collider of every other live item counts, whether or not that item shows the goal:
        // a tap taken by a neighbour would bring a verdict on the wrong target.
        for (const auto& other : view_->activeItems) {
            if (!other || other.get() == go || other->IsPendingDestroy()) continue;
            for (auto* box : other->GetComponentsInChildren<platform::Collider2D>())
                if (box->BoundsContainPoint({p.x, p.y})) covered = true;
        }
        if (!covered) return go;
    }
    return nullptr;
}

platform::GameObject* FindSolver::Tap(bool wanted, float maxSeconds) {
    platform::GameObject* found = nullptr;
    // The predicate stores the target as it finds it, so the tap below uses the target and its
    // position from the frame in which the wait ended, before it can move on.
    if (!runUntil_([&] { return (found = FindTarget(wanted)) != nullptr; }, maxSeconds)) return nullptr;
    platform::ScriptedInput::TapWorld(rules_.tapPoint ? rules_.tapPoint(found)
                                                      : found->transform()->position());
    return found;
}

platform::GameObject* FindSolver::TapGoal(float maxSeconds) { return Tap(true, maxSeconds); }

platform::GameObject* FindSolver::TapWrong(float maxSeconds) { return Tap(false, maxSeconds); }

// `done` is asked before each tap, so nothing is tapped if it already holds. The count is of taps
// sent, not of taps judged right.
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

// Needed because a default argument is not part of a function's type: SolveFindGame takes four
// parameters when used as a pointer, while a solver takes three.
bool SolveFind(kit::Game& base, GameDriver& driver, std::string& why) {
    return SolveFindGame(base, driver, why);
}

const SolverRegistration kBalloons{Constants::GAMES::FIND_BALLOONS, SolveFind};
const SolverRegistration kParachutes{Constants::GAMES::FIND_PARACHUTE, SolveFind};

}  // namespace

bool SolveFindGame(kit::Game& base, GameDriver& driver, std::string& why, const FindSolver::Rules& rules) {
    const FindGameView* view = ViewOf<FindGameView>(base);
    if (!view) {
        why = "the game on screen is not a find game";
        return false;
    }
    kit::Game* game = &base;
    platform::Ref<kit::Game> ref(game);
    if (!driver.RunUntil([&] { return !ref || ref->gameStarted; }, 30.0f) || !ref) {
        why = "the game never started";
        return false;
    }
    FindSolver solver(driver, *game);
    solver.SetRules(rules);
    Verdicts verdicts(*game);
    // `ref` is tested first so that `view` is not read once the game has gone.
    auto done = [&] { return !ref || view->endAnimStarted || ref->gameEndTriggered; };
    auto stars = [&] { return ref && view->scoreboard ? view->scoreboard->StarFillCount() : 0; };
    // A child's first tap is on a target that does not show the goal: judged wrong, and no star comes.
    bool judgedWrong = false;
    // Up to four tries, as a moving target can slip away from the tap. A tap with no verdict uses
    // up a try; one judged wrong ends the loop.
    for (int tries = 0; tries < 4 && !judgedWrong && !done(); ++tries) {
        const int before = stars();
        verdicts.Mark();
        if (!solver.TapWrong()) break;
        const Verdicts::Verdict got = verdicts.Await(driver, 1.0f);
        if (got == Verdicts::Verdict::NONE) continue;  // the target moved away from the finger
        const std::string what = "a target not showing \"" + FindSolver::GoalWord(*game) + "\"";
        if (!Verdicts::Agrees(got, false, "the first tap", what, why)) return false;
        // Gives a star time to fill before the count is compared with the one taken before the
        // tap.
        driver.Advance(1.0f);
        if (stars() != before) {
            why = "the first tap: " + what + " filled a star";
            return false;
        }
        judgedWrong = true;
    }
    // A game that finished or went away during the tries is not failed for lacking a wrong tap.
    if (!done() && !judgedWrong) {
        why = "no target without the goal came to be tapped and judged";
        return false;
    }
    for (int tap = 1; !done(); ++tap) {
        verdicts.Mark();
        // No goal within TapGoal's 20 seconds is not yet a failure: the game may be about to end
        // by itself, which the wait after the loop decides.
        if (!solver.TapGoal()) break;
        const Verdicts::Verdict got = verdicts.Await(driver, 1.0f);
        const std::string what = "a target showing \"" + (ref ? FindSolver::GoalWord(*ref) : "") + "\"";
        if (!Verdicts::Agrees(got, true, "tap " + std::to_string(tap), what, why, false)) return false;
    }
    if (!driver.RunUntil([&] { return !ref || ref->gameEndTriggered; }, 30.0f)) {
        why = "no goal came in time and the game did not end";
        return false;
    }
    return true;
}

}  // namespace testing_support
