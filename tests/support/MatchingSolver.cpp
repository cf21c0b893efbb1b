// Plays word-to-picture matching: each picture in turn is joined to its word by a drag.

#include <string>

#include "core/InputManager.h"
#include "games/words/DragConnectTile.h"
#include "games/words/NamePictureMatchingGame.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "support/GameSolver.h"

namespace testing_support {

namespace {

// Play has begun once every tile's line is set up, which the game does when its entrance is over.
bool Ready(const NamePictureMatchingGame& game) {
    if (game.clipArts.empty()) return false;
    for (const auto* list : {&game.clipArts, &game.words}) {
        for (const auto& tile : *list) {
            auto* connect = tile ? tile->GetComponent<DragConnectTile>() : nullptr;
            if (!connect || !connect->connector || !connect->connector->enabled()) return false;
        }
    }
    return true;
}

bool Idle(const NamePictureMatchingGame& game) {
    InputManager* input = InputManager::instance();
    return Ready(game) && input && input->IsEnabled() && !game.activeTile && !game.collidedTile;
}

bool SolveMatching(BaseGame& base, GameDriver& driver, std::string& why) {
    auto* found = dynamic_cast<NamePictureMatchingGame*>(&base);
    if (!found) {
        why = "the game on screen is not word-to-picture matching";
        return false;
    }
    platform::Ref<NamePictureMatchingGame> game(found);
    if (!driver.RunUntil([&] { return !game || game->gameStarted; }, 30.0f) || !game) {
        why = "the game never started";
        return false;
    }
    while (game && !game->gameEndTriggered && game->matchesCompleted < game->PairCount()) {
        const int done = game->matchesCompleted;
        if (!driver.RunUntil([&] { return !game || game->gameEndTriggered || Idle(*game); }, 30.0f) ||
            !game) {
            why = "the tiles never became free to drag after " + std::to_string(done) + " matches";
            return false;
        }
        if (game->gameEndTriggered) break;
        platform::GameObject* picture = nullptr;
        platform::GameObject* word = nullptr;
        for (const auto& p : game->clipArts) {
            auto* connect = p ? p->GetComponent<DragConnectTile>() : nullptr;
            if (!connect || connect->locked) continue;
            picture = p.get();
            break;
        }
        for (const auto& w : game->words) {
            auto* connect = w ? w->GetComponent<DragConnectTile>() : nullptr;
            if (!connect || connect->locked || game->WordOf(w.get()) != game->WordOf(picture)) continue;
            word = w.get();
            break;
        }
        if (!picture || !word) {
            why = "no unmatched picture with its word is left";
            return false;
        }
        driver.Drag({picture->transform()->position(), word->transform()->position()}, 30);
        if (!driver.RunUntil([&] { return !game || game->matchesCompleted > done || game->gameEndTriggered; },
                             10.0f)) {
            why = "the line from " + game->WordOf(picture) + " to its word was not taken as a match";
            return false;
        }
    }
    if (!driver.RunUntil([&] { return !game || game->gameEndTriggered; }, 10.0f) || !game) {
        why = game ? "the last match did not end the game" : "the game went away while being played";
        return false;
    }
    return true;
}

const SolverRegistration kMatching{Constants::GAMES::WORD_PICTURE_MATCH, SolveMatching};

}  // namespace

}  // namespace testing_support
