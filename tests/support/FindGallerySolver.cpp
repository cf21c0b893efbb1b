// Plays the gallery: taps a card that shows the goal, only while it is face up.

#include "core/Touchable.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/scene/Transform.h"
#include "support/FindSolver.h"

namespace testing_support {

namespace {

bool SolveGallery(kit::Game& base, GameDriver& driver, std::string& why) {
    FindSolver::Rules rules;
    rules.tappable = [](platform::GameObject* target) {
        auto* touch = target ? target->GetComponent<Touchable>() : nullptr;
        return touch && touch->isTouchable;
    };
    // The card's face stands on its post above the rail.
    rules.tapPoint = [](platform::GameObject* target) {
        auto* box = target->GetComponent<platform::Collider2D>();
        return box ? box->bounds().center : target->transform()->position();
    };
    return SolveFindGame(base, driver, why, rules);
}

const SolverRegistration kGallery{Constants::GAMES::FIND_GALLERY, SolveGallery};

}  // namespace

}  // namespace testing_support
