// Plays the adding game: for each equation, once the tiles take drags, drags the tile showing the result
// onto the box, then waits for the next equation or the end.

#include <string>

#include "core/InputManager.h"
#include "gamekit/GameAnswerArea.h"
#include "gamekit/GameTileText.h"
#include "games/numbers/ArithmeticGame.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "support/GameSolver.h"

namespace testing_support {

namespace {

bool SolveArithmetic(BaseGame& base, GameDriver& driver, std::string& why) {
    auto* game = dynamic_cast<ArithmeticGame*>(&base);
    if (!game) {
        why = "the game on screen is not the adding game";
        return false;
    }
    platform::Ref<ArithmeticGame> ref(game);
    if (!driver.RunUntil([&] { return !ref || ref->gameStarted; }, 30.0f) || !ref) {
        why = "the game never started";
        return false;
    }
    for (int attempt = 0; attempt < 12 && ref && !ref->gameEndTriggered; ++attempt) {
        const int round = ref->roundNumber;
        const bool ready = driver.RunUntil(
            [&] {
                return !ref || ref->gameEndTriggered || (InputOpen() && ref->listening && ref->checkForIdle);
            },
            30.0f);
        if (!ref) break;
        if (ref->gameEndTriggered) return true;
        if (!ready || !ref->correctTile || !ref->answerArea) {
            why = "the answer tiles never took drags for equation " + std::to_string(round);
            return false;
        }
        driver.Drag({CentreOf(ref->correctTile->gameObject()), CentreOf(ref->answerArea->gameObject())}, 20);
        driver.RunUntil([&] { return !ref || ref->gameEndTriggered || ref->roundNumber > round; }, 20.0f);
    }
    if (!ref) {
        why = "the game went away while being played";
        return false;
    }
    if (!driver.RunUntil([&] { return !ref || ref->gameEndTriggered; }, 20.0f)) {
        why = "the third equation was solved but the game did not end";
        return false;
    }
    return true;
}

const SolverRegistration kArithmeticSolver{Constants::GAMES::ARITHMETIC, SolveArithmetic};

}  // namespace

}  // namespace testing_support
