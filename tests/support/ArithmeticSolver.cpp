// Plays the adding game as a child would: for each equation, once the tiles take drags, works out left +
// right (or left - right) from the equation's faces and drags the tile showing it onto the box, judged
// right, then waits for the next equation or the end; in the first equation it drags another number
// first, judged wrong.

#include <string>

#include "core/InputManager.h"
#include "gamekit/GameAnswerArea.h"
#include "gamekit/GameTileText.h"
#include "games/numbers/ArithmeticGameView.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "support/GameSolver.h"

namespace testing_support {

namespace {

// The equation's result as its faces show it, or false when they show no equation.
bool ShownResult(const ArithmeticGameView& game, int& result) {
    GameTileNumber* left = game.equationLeft.get();
    GameTileNumber* right = game.equationRight.get();
    GameTileText* op = game.operatorTile.get();
    if (!left || !right || !op) return false;
    const std::string sign = op->GetStringValue();
    if (sign != "+" && sign != "-") return false;
    result =
        sign == "+" ? left->GetValueInt() + right->GetValueInt() : left->GetValueInt() - right->GetValueInt();
    return true;
}

// An answer tile on screen showing (or, with `shows` false, not showing) `value`.
GameTileNumber* TileShowing(const ArithmeticGameView& game, int value, bool shows) {
    for (const auto& tile : game.answerTiles)
        if (tile && tile->gameObject()->activeInHierarchy() && (tile->GetValueInt() == value) == shows)
            return tile.get();
    return nullptr;
}

bool SolveArithmetic(kit::Game& base, GameDriver& driver, std::string& why) {
    auto* game = ViewOf<ArithmeticGameView>(base);
    if (!game) {
        why = "the game on screen is not the adding game";
        return false;
    }
    platform::Ref<kit::Game> ref(&base);
    if (!driver.RunUntil([&] { return !ref || ref->gameStarted; }, 30.0f) || !ref) {
        why = "the game never started";
        return false;
    }
    Verdicts verdicts(*ref);
    bool slipped = false;
    for (int attempt = 0; attempt < 12 && ref && !ref->gameEndTriggered; ++attempt) {
        const int round = game->roundNumber;
        const bool ready = driver.RunUntil(
            [&] {
                return !ref || ref->gameEndTriggered || (InputOpen() && game->listening && ref->checkForIdle);
            },
            30.0f);
        if (!ref) break;
        if (ref->gameEndTriggered) return true;
        int result = 0;
        if (!ready || !game->answerArea || !ShownResult(*game, result)) {
            why = "the answer tiles never took drags for equation " + std::to_string(round + 1);
            return false;
        }
        GameTileNumber* slip = slipped ? nullptr : TileShowing(*game, result, false);
        GameTileNumber* tile = slip ? slip : TileShowing(*game, result, true);
        const std::string equation = game->equationLeft->GetStringValue() + " " +
                                     game->operatorTile->GetStringValue() + " " +
                                     game->equationRight->GetStringValue();
        if (!tile) {
            why = "equation " + std::to_string(round + 1) + ": no tile shows " + std::to_string(result) +
                  " for " + equation;
            return false;
        }
        const std::string what = tile->GetStringValue() + " for " + equation;
        verdicts.Mark();
        driver.Drag({CentreOf(tile->gameObject()), CentreOf(game->answerArea->gameObject())}, 20);
        // A drop beside the box is no answer and is tried again.
        if (!Verdicts::Agrees(verdicts.Await(driver, 2.0f), !slip, "equation " + std::to_string(round + 1),
                              what, why, false))
            return false;
        if (slip) {
            slipped = verdicts.Now() != Verdicts::Verdict::NONE;
            continue;
        }
        driver.RunUntil([&] { return !ref || ref->gameEndTriggered || game->roundNumber > round; }, 20.0f);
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
