// Plays the correct-spelling game as a child would: each round, once the options take taps, taps the
// one that spells the word, until the third right answer ends the game.

#include <string>

#include "core/InputManager.h"
#include "games/words/CorrectSpellingGame.h"
#include "platform/scene/Ref.h"
#include "support/GameSolver.h"

namespace testing_support {

namespace {

bool Ready(const CorrectSpellingGame& game) {
    InputManager* input = InputManager::instance();
    GameTileLetter* right = game.RightOption();
    return input && input->IsEnabled() && game.checkForIdle && right &&
           right->gameObject()->activeInHierarchy();
}

bool SolveCorrectSpelling(BaseGame& base, GameDriver& driver, std::string& why) {
    auto* game = dynamic_cast<CorrectSpellingGame*>(&base);
    if (!game) {
        why = "the game on screen is not the correct-spelling game";
        return false;
    }
    platform::Ref<CorrectSpellingGame> ref(game);
    for (int attempt = 0; attempt < 3 * CorrectSpellingGame::kRounds && ref && !ref->gameEndTriggered;
         ++attempt) {
        if (!driver.RunUntil([&] { return !ref || ref->gameEndTriggered || Ready(*ref); }, 40.0f)) {
            why = "the options never took taps in round " + std::to_string(ref ? ref->currentRound : -1);
            return false;
        }
        if (!ref || ref->gameEndTriggered) break;
        const int round = ref->currentRound;
        driver.TapObject(ref->RightOption()->gameObject());
        driver.RunUntil([&] { return !ref || ref->gameEndTriggered || ref->currentRound > round; }, 10.0f);
        if (ref && ref->currentRound >= CorrectSpellingGame::kRounds) break;
    }
    if (!ref) {
        why = "the game went away while being played";
        return false;
    }
    if (!driver.RunUntil([&] { return !ref || ref->gameEndTriggered; }, 20.0f)) {
        why = "three right answers but the game did not end";
        return false;
    }
    return true;
}

const SolverRegistration kCorrectSpellingSolver{Constants::GAMES::SPELLING_CORRECT, SolveCorrectSpelling};

}  // namespace

}  // namespace testing_support
