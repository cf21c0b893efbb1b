// Plays select-all-matching as a child would: once the grid takes taps, taps every tile that shows the
// target, one after the other.

#include "core/InputManager.h"
#include "gamekit/GameTile.h"
#include "games/numbers/SelectStaticGame.h"
#include "platform/scene/Ref.h"
#include "support/GameSolver.h"

namespace testing_support {

namespace {

GameTile* NextMatch(SelectStaticGame& game) {
    for (const auto& tile : game.answerTiles)
        if (tile && tile->isCorrect && tile->gameObject()->activeInHierarchy()) return tile.get();
    return nullptr;
}

bool SolveSelectStatic(BaseGame& base, GameDriver& driver, std::string& why) {
    auto* game = dynamic_cast<SelectStaticGame*>(&base);
    if (!game) {
        why = "the game on screen is not select-all-matching";
        return false;
    }
    platform::Ref<SelectStaticGame> ref(game);
    while (ref && !ref->gameEndTriggered) {
        if (!driver.RunUntil(
                [&] { return !ref || ref->gameEndTriggered || (InputOpen() && !ref->answerTiles.empty()); },
                60.0f)) {
            why = "the grid never took taps";
            return false;
        }
        if (!ref || ref->gameEndTriggered) break;
        GameTile* tile = NextMatch(*ref);
        if (!tile) {
            why = "no tile shows the target \"" + ref->target + "\" and the game has not ended";
            return false;
        }
        const int before = ref->correctAnswersSelected;
        driver.TapObject(tile->gameObject());
        if (!driver.RunUntil(
                [&] { return !ref || ref->gameEndTriggered || ref->correctAnswersSelected > before; },
                10.0f)) {
            why = "the tap on \"" + ref->target + "\" was not taken";
            return false;
        }
    }
    if (!ref) {
        why = "the game went away while being played";
        return false;
    }
    return true;
}

const SolverRegistration kSelectStatic{Constants::GAMES::SELECT_STATIC, SolveSelectStatic};

}  // namespace

}  // namespace testing_support
