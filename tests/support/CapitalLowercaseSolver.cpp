// Plays big and little letters: for each question, the tile that matches the target is dragged into the box.

#include <string>

#include "gamekit/GameAnswerArea.h"
#include "gamekit/GameTileText.h"
#include "games/words/CapitalLowercaseGame.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "support/GameSolver.h"

namespace testing_support {

namespace {

bool SolveCapitalLowercase(BaseGame& base, GameDriver& driver, std::string& why) {
    auto* found = dynamic_cast<CapitalLowercaseGame*>(&base);
    if (!found) {
        why = "the game on screen is not big and little letters";
        return false;
    }
    platform::Ref<CapitalLowercaseGame> game(found);
    if (!driver.RunUntil([&] { return !game || game->gameStarted; }, 30.0f) || !game) {
        why = "the game never started";
        return false;
    }
    while (game && !game->gameEndTriggered && game->currentStep < CapitalLowercaseGame::kQuestionCount) {
        const int step = game->currentStep;
        // Input comes on once the question's tiles stand in their row and the box is there.
        if (!driver.WaitForInput(30.0f) || !game) {
            why = "input never came on for question " + std::to_string(step + 1);
            return false;
        }
        GameTileLetter* match = game->MatchingChoice();
        GameAnswerArea* area = game->answerArea.get();
        if (!match || !area) {
            why = "no tile shows the target's letter";
            return false;
        }
        driver.Drag({match->transform()->position(), area->transform()->position()}, 20);
        if (!driver.RunUntil([&] { return !game || game->currentStep > step || game->gameEndTriggered; },
                             10.0f)) {
            why = "the drop on the box was not taken as the answer";
            return false;
        }
    }
    if (!driver.RunUntil([&] { return !game || game->gameEndTriggered; }, 10.0f) || !game) {
        why = game ? "the last answer did not end the game" : "the game went away while being played";
        return false;
    }
    return true;
}

const SolverRegistration kCapitalLowercase{Constants::GAMES::UPPER_LOWERCASE, SolveCapitalLowercase};

}  // namespace

}  // namespace testing_support
