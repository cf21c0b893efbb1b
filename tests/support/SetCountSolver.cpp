// Plays the counting game as a child would: for each set, once its pictures are in and the tiles take
// drags, counts the pictures the set shows and drags the tile showing that number onto the set, judged
// right, then waits for the next set or the end; onto the first set it drags another number first,
// judged wrong.

#include <string>

#include "core/InputManager.h"
#include "gamekit/BaseClipArtController.h"
#include "gamekit/GameAnswerArea.h"
#include "gamekit/GameTileText.h"
#include "games/numbers/SetCountGameView.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "support/GameSolver.h"

namespace testing_support {

namespace {

GameTileNumber* TileShowing(const SetCountGameView& game, int n, bool shows = true) {
    for (const auto& tile : game.answerTiles)
        if (tile && tile->gameObject()->activeInHierarchy() && (tile->GetValueInt() == n) == shows)
            return tile.get();
    return nullptr;
}

// The pictures the set being asked about shows, each fully faded in; -1 while one is still arriving.
int PicturesInSet(const SetCountGameView& game) {
    const auto step = static_cast<size_t>(game.activeStep);
    if (step >= game.answerAreaObjects.size()) return -1;
    int shown = 0;
    for (const auto& holder : game.answerAreaObjects[step]) {
        if (!holder || !holder->gameObject()->activeInHierarchy()) continue;
        const platform::SpriteRenderer* picture =
            holder->sprite ? holder->sprite.get()
                           : holder->GetComponentInChildren<platform::SpriteRenderer>();
        if (!picture || !picture->sprite) continue;
        if (picture->color.a < 0.99f) return -1;
        ++shown;
    }
    return shown;
}

bool SolveSetCount(kit::Game& base, GameDriver& driver, std::string& why) {
    auto* game = ViewOf<SetCountGameView>(base);
    if (!game) {
        why = "the game on screen is not the counting game";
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
        const int counted = game->correctCount;
        // Ready once the set is shown and its tiles have popped in, with input on.
        auto ready = [&] {
            if (!ref || ref->gameEndTriggered) return true;
            GameAnswerArea* area = game->answerAreas[static_cast<size_t>(game->activeStep)].get();
            if (!InputOpen() || !area || !area->gameObject()->activeInHierarchy() || area->isAnswered)
                return false;
            GameTileNumber* tile = TileShowing(*game, PicturesInSet(*game));
            return tile && tile->transform()->localScale().x > 0.99f;
        };
        const bool wasReady = driver.RunUntil(ready, 30.0f);
        driver.Advance(0.3f);
        if (!ref) break;
        if (ref->gameEndTriggered) return true;
        if (!wasReady || !ready()) {
            why = "the tiles never took drags for set " + std::to_string(game->activeStep);
            return false;
        }
        GameAnswerArea* area = game->answerAreas[static_cast<size_t>(game->activeStep)].get();
        const int count = PicturesInSet(*game);
        const std::string round = "set " + std::to_string(game->activeStep + 1);
        GameTileNumber* slip = slipped ? nullptr : TileShowing(*game, count, false);
        GameTileNumber* tile = slip ? slip : TileShowing(*game, count);
        if (!tile || !area) {
            why = round + ": no tile shows its " + std::to_string(count) + " pictures";
            return false;
        }
        const std::string what = tile->GetStringValue() + " for " + std::to_string(count) + " pictures";
        verdicts.Mark();
        driver.Drag({CentreOf(tile->gameObject()), CentreOf(area->gameObject())}, 20);
        // A drop beside the set is no answer and is tried again.
        if (!Verdicts::Agrees(verdicts.Await(driver, 2.0f), !slip, round, what, why, false)) return false;
        if (slip) {
            slipped = verdicts.Now() != Verdicts::Verdict::NONE;
            continue;
        }
        driver.RunUntil([&] { return !ref || ref->gameEndTriggered || game->correctCount > counted; }, 20.0f);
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
