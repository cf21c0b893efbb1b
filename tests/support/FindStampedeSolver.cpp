// Plays the stampede: taps a pony's card that shows the goal, where the card is.

#include "gamekit/GameTile.h"
#include "platform/scene/Transform.h"
#include "support/FindSolver.h"

namespace testing_support {

namespace {

bool SolveStampede(kit::Game& base, GameDriver& driver, std::string& why) {
    FindSolver::Rules rules;
    rules.tapPoint = [](platform::GameObject* target) {
        auto* card = target->GetComponentInChildren<GameTile>();
        return card ? card->transform()->position() : target->transform()->position();
    };
    return SolveFindGame(base, driver, why, rules);
}

const SolverRegistration kStampede{Constants::GAMES::FIND_STAMPEDE, SolveStampede};

}  // namespace

}  // namespace testing_support
