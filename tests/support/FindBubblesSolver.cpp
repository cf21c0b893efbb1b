// Plays the bubble game: taps a bubble holding as many pictures as the banner's number asks, counted
// from the pictures it shows.

#include <string>

#include "games/find/BubbleTile.h"
#include "support/FindSolver.h"

namespace testing_support {

namespace {

// The pictures a child sees: the main one and its copies, once the picture has loaded.
int PicturesShown(const BubbleTile& bubble) {
    if (!bubble.loadComplete) return 0;
    int shown = bubble.activeSprite && bubble.activeSprite->sprite ? 1 : 0;
    for (const auto& copy : bubble.Copies())
        if (copy && copy->sprite) ++shown;
    return shown;
}

bool SolveBubbles(kit::Game& base, GameDriver& driver, std::string& why) {
    kit::Game* game = &base;
    FindSolver::Rules rules;
    rules.showsGoal = [game](platform::GameObject* target) {
        auto* bubble = target ? target->GetComponent<BubbleTile>() : nullptr;
        const std::string asked = FindSolver::GoalWord(*game);
        return bubble && !asked.empty() && std::to_string(PicturesShown(*bubble)) == asked;
    };
    rules.faceShown = [](platform::GameObject* target) {
        auto* bubble = target ? target->GetComponent<BubbleTile>() : nullptr;
        return bubble && bubble->loadComplete;
    };
    return SolveFindGame(base, driver, why, rules);
}

const SolverRegistration kBubbles{Constants::GAMES::FIND_BUBBLES, SolveBubbles};

}  // namespace

}  // namespace testing_support
