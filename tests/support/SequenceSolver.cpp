// Plays the pattern game: each round, once the answer tiles take drags, drags the tile that continues the
// pattern onto the drop box, then waits for the next round or the end.

#include <string>

#include "core/InputManager.h"
#include "gamekit/GameAnswerArea.h"
#include "games/numbers/SequenceGame.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "support/GameSolver.h"

namespace testing_support {

namespace {

bool SolveSequence(BaseGame& base, GameDriver& driver, std::string& why) {
    auto* game = dynamic_cast<SequenceGame*>(&base);
    if (!game) {
        why = "the game on screen is not the pattern game";
        return false;
    }
    platform::Ref<SequenceGame> ref(game);
    if (!driver.RunUntil([&] { return !ref || ref->gameStarted; }, 30.0f) || !ref) {
        why = "the game never started";
        return false;
    }
    // Three rounds; a drop that did not land is tried again, a few times at most.
    for (int attempt = 0; attempt < 12 && ref && !ref->gameEndTriggered; ++attempt) {
        const int round = ref->currentRound;
        const bool ready = driver.RunUntil(
            [&] {
                return !ref || ref->gameEndTriggered ||
                       (InputOpen() && ref->checkForIdle && ref->correctAnswerTile &&
                        ref->correctAnswerTile->activeInHierarchy());
            },
            30.0f);
        if (!ref) break;
        if (ref->gameEndTriggered) return true;
        if (!ready) {
            why = "the answer tiles never took drags in round " + std::to_string(round);
            return false;
        }
        if (!ref->answerArea) {
            why = "the game has no drop box";
            return false;
        }
        const platform::Vector3 from = CentreOf(ref->correctAnswerTile.get());
        const platform::Vector3 to = CentreOf(ref->answerArea->gameObject());
        driver.Drag({from, to}, 20);
        driver.RunUntil([&] { return !ref || ref->gameEndTriggered || ref->currentRound > round; }, 20.0f);
    }
    if (!ref) {
        why = "the game went away while being played";
        return false;
    }
    if (!driver.RunUntil([&] { return !ref || ref->gameEndTriggered; }, 20.0f)) {
        why = "the third round ended but the game did not";
        return false;
    }
    return true;
}

const SolverRegistration kSequenceSolver{Constants::GAMES::SEQUENCES, SolveSequence};

}  // namespace

}  // namespace testing_support
