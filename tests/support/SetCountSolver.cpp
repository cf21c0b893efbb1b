// Plays the counting game: for each set, once the tiles take drags, drags the tile showing the set's size
// onto the set, then waits for the next set or the end.

#include <string>

#include "core/InputManager.h"
#include "gamekit/GameAnswerArea.h"
#include "gamekit/GameTileText.h"
#include "games/numbers/SetCountGame.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "support/GameSolver.h"

namespace testing_support {

namespace {

GameTileNumber* TileShowing(SetCountGame& game, int n) {
    for (const auto& tile : game.answerTiles)
        if (tile && tile->gameObject()->activeInHierarchy() && tile->GetValueInt() == n) return tile.get();
    return nullptr;
}

bool SolveSetCount(BaseGame& base, GameDriver& driver, std::string& why) {
    auto* game = dynamic_cast<SetCountGame*>(&base);
    if (!game) {
        why = "the game on screen is not the counting game";
        return false;
    }
    platform::Ref<SetCountGame> ref(game);
    if (!driver.RunUntil([&] { return !ref || ref->gameStarted; }, 30.0f) || !ref) {
        why = "the game never started";
        return false;
    }
    for (int attempt = 0; attempt < 12 && ref && !ref->gameEndTriggered; ++attempt) {
        const int counted = ref->correctCount;
        // Ready once the set is shown and its tiles have popped in, with input on.
        auto ready = [&] {
            if (!ref || ref->gameEndTriggered) return true;
            GameAnswerArea* area = ref->answerAreas[static_cast<size_t>(ref->activeStep)].get();
            if (!InputOpen() || !area || !area->gameObject()->activeInHierarchy() || area->isAnswered)
                return false;
            GameTileNumber* tile = TileShowing(*ref, area->correctValueInt);
            return tile && tile->transform()->localScale().x > 0.99f;
        };
        const bool wasReady = driver.RunUntil(ready, 30.0f);
        driver.Advance(0.3f);
        if (!ref) break;
        if (ref->gameEndTriggered) return true;
        if (!wasReady || !ready()) {
            why = "the tiles never took drags for set " + std::to_string(ref->activeStep);
            return false;
        }
        GameAnswerArea* area = ref->answerAreas[static_cast<size_t>(ref->activeStep)].get();
        GameTileNumber* tile = area ? TileShowing(*ref, area->correctValueInt) : nullptr;
        if (!tile) {
            why = "no tile shows the size of set " + std::to_string(ref->activeStep);
            return false;
        }
        driver.Drag({CentreOf(tile->gameObject()), CentreOf(area->gameObject())}, 20);
        driver.RunUntil([&] { return !ref || ref->gameEndTriggered || ref->correctCount > counted; }, 20.0f);
    }
    if (!ref) {
        why = "the game went away while being played";
        return false;
    }
    if (!driver.RunUntil([&] { return !ref || ref->gameEndTriggered; }, 20.0f)) {
        why = "the third set was counted but the game did not end";
        return false;
    }
    return true;
}

const SolverRegistration kSetCountSolver{Constants::GAMES::SET_COUNT_MATCH, SolveSetCount};

}  // namespace

}  // namespace testing_support
