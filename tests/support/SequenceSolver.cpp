// Plays the pattern game as a child would: each round, once the answer tiles take drags, finds the
// shortest repeat (of one, two or three items) that the row's shown tiles follow, and drags the answer tile
// whose face continues it onto the drop box, judged right, then waits for the next round or the end; in
// the first round it drags a tile that breaks the pattern first, judged wrong.

#include <string>

#include "core/InputManager.h"
#include "gamekit/GameAnswerArea.h"
#include "gamekit/GameTile.h"
#include "games/numbers/SequenceGameView.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "support/GameSolver.h"

namespace testing_support {

namespace {

// What continues the row's pattern in the box's place, from the faces of the row's other tiles; empty
// when no repeat of up to three items fits them.
std::string PatternAnswer(const SequenceGameView& game) {
    const int n = static_cast<int>(game.sequenceTiles.size());
    const int hole = game.answerLocation;
    if (hole < 0 || hole >= n) return "";
    auto face = [&](int i) {
        GameTile* tile = game.sequenceTiles[static_cast<size_t>(i)].get();
        return tile ? tile->GetStringValue() : std::string();
    };
    for (int period = 1; period <= 3; ++period) {
        bool fits = true;
        for (int i = 0; i + period < n && fits; ++i)
            if (i != hole && i + period != hole) fits = face(i) == face(i + period) && !face(i).empty();
        const int from = hole >= period ? hole - period : hole + period;
        if (fits && from < n) return face(from);
    }
    return "";
}

GameTile* AnswerTile(const SequenceGameView& game, const std::string& answer, bool continues) {
    for (const auto& tile : game.answerTiles)
        if (tile && tile->gameObject()->activeInHierarchy() && !answer.empty() &&
            (tile->GetStringValue() == answer) == continues)
            return tile.get();
    return nullptr;
}

bool SolveSequence(kit::Game& base, GameDriver& driver, std::string& why) {
    auto* game = ViewOf<SequenceGameView>(base);
    if (!game) {
        why = "the game on screen is not the pattern game";
        return false;
    }
    platform::Ref<kit::Game> ref(&base);
    if (!driver.RunUntil([&] { return !ref || ref->gameStarted; }, 30.0f) || !ref) {
        why = "the game never started";
        return false;
    }
    Verdicts verdicts(*ref);
    bool slipped = false;
    // Three rounds; a drop that did not land is tried again, a few times at most.
    for (int attempt = 0; attempt < 12 && ref && !ref->gameEndTriggered; ++attempt) {
        const int round = game->currentRound;
        const bool ready = driver.RunUntil(
            [&] {
                return !ref || ref->gameEndTriggered ||
                       (InputOpen() && ref->checkForIdle && AnswerTile(*game, PatternAnswer(*game), true));
            },
            30.0f);
        if (!ref) break;
        if (ref->gameEndTriggered) return true;
        const std::string roundName = "round " + std::to_string(round + 1);
        if (!ready) {
            why =
                roundName + ": no answer tile continuing the row \"" + PatternAnswer(*game) + "\" took drags";
            return false;
        }
        if (!game->answerArea) {
            why = "the game has no drop box";
            return false;
        }
        const std::string answer = PatternAnswer(*game);
        GameTile* slip = slipped ? nullptr : AnswerTile(*game, answer, false);
        GameTile* tile = slip ? slip : AnswerTile(*game, answer, true);
        const std::string what =
            "\"" + tile->GetStringValue() + "\" where the row asks for \"" + answer + "\"";
        verdicts.Mark();
        driver.Drag({CentreOf(tile->gameObject()), CentreOf(game->answerArea->gameObject())}, 20);
        // A drop beside the box is no answer and is tried again.
        if (!Verdicts::Agrees(verdicts.Await(driver, 2.0f), !slip, roundName, what, why, false)) return false;
        if (slip) {
            slipped = verdicts.Now() != Verdicts::Verdict::NONE;
            continue;
        }
        driver.RunUntil([&] { return !ref || ref->gameEndTriggered || game->currentRound > round; }, 20.0f);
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
