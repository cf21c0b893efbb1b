// Plays picture categories: once the cards are dealt, the one that belongs to the category is tapped.

#include <string>

#include "core/InputManager.h"
#include "gamekit/FlippableTile.h"
#include "games/words/CategoryGame.h"
#include "platform/scene/Ref.h"
#include "support/GameSolver.h"

namespace testing_support {

namespace {

bool SolveCategory(BaseGame& base, GameDriver& driver, std::string& why) {
    auto* found = dynamic_cast<CategoryGame*>(&base);
    if (!found) {
        why = "the game on screen is not picture categories";
        return false;
    }
    platform::Ref<CategoryGame> game(found);
    if (!driver.RunUntil([&] { return !game || game->gameStarted; }, 30.0f) || !game) {
        why = "the game never started";
        return false;
    }
    while (game && !game->gameEndTriggered && game->roundCounter < CategoryGame::kRoundCount) {
        const int round = game->roundCounter;
        auto ready = [&] {
            InputManager* input = InputManager::instance();
            return !game || game->gameEndTriggered || (game->acceptingAnswers && input && input->IsEnabled());
        };
        if (!driver.RunUntil(ready, 30.0f) || !game) {
            why = "the cards of round " + std::to_string(round + 1) + " were never dealt";
            return false;
        }
        if (game->gameEndTriggered) break;
        FlippableTile* card = game->CorrectCard();
        if (!card) {
            why = "no dealt card belongs to the category";
            return false;
        }
        driver.TapObject(card->gameObject());
        if (!driver.RunUntil([&] { return !game || game->roundCounter > round || game->gameEndTriggered; },
                             15.0f)) {
            why = "the tap on the right card was not taken";
            return false;
        }
    }
    if (!driver.RunUntil([&] { return !game || game->gameEndTriggered; }, 10.0f) || !game) {
        why = game ? "the last round did not end the game" : "the game went away while being played";
        return false;
    }
    return true;
}

const SolverRegistration kCategory{Constants::GAMES::CATEGORY, SolveCategory};

}  // namespace

}  // namespace testing_support
