// Plays the holes game: taps a figure that shows the goal once it stands up out of its hole.

#include "games/find/HoleTile.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/scene/Transform.h"
#include "support/FindSolver.h"

namespace testing_support {

namespace {

// Null for a null target, for one without a HoleTile and for a hole with no animation target.
platform::GameObject* Figure(platform::GameObject* target) {
    auto* hole = target ? target->GetComponent<HoleTile>() : nullptr;
    return hole ? hole->animationTarget.get() : nullptr;
}

bool SolveHoles(kit::Game& base, GameDriver& driver, std::string& why) {
    FindSolver::Rules rules;
    rules.tappable = [](platform::GameObject* target) {
        platform::GameObject* figure = Figure(target);
        // The height is local, so the hole's own place on screen does not matter: a figure at
        // -0.05 may be tapped, one at -0.3 may not.
        return figure && figure->activeInHierarchy() && figure->transform()->localPosition().y > -0.1f;
    };
    rules.tapPoint = [](platform::GameObject* target) {
        platform::GameObject* figure = Figure(target);
        auto* box = figure ? figure->GetComponentInChildren<platform::Collider2D>() : nullptr;
        // Without a collider the tap goes to the target itself, which must not be null; FindSolver
        // passes only targets it has found.
        return box ? box->bounds().center : target->transform()->position();
    };
    return SolveFindGame(base, driver, why, rules);
}

const SolverRegistration kHoles{Constants::GAMES::FIND_HOLES, SolveHoles};

}  // namespace

}  // namespace testing_support
