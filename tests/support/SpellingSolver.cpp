// Plays the spelling game as a child would: whenever a box is open and the tiles take drags, drags a
// tile with the box's letter onto it, until the word is spelled and the game ends.

#include <string>

#include "core/InputManager.h"
#include "games/words/SpellingGame.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "support/GameSolver.h"

namespace testing_support {

namespace {

bool Ready(const SpellingGame& game) {
    InputManager* input = InputManager::instance();
    return input && input->IsEnabled() && game.OpenBox() && game.TileForOpenBox();
}

bool SolveSpelling(BaseGame& base, GameDriver& driver, std::string& why) {
    auto* game = dynamic_cast<SpellingGame*>(&base);
    if (!game) {
        why = "the game on screen is not the spelling game";
        return false;
    }
    platform::Ref<SpellingGame> ref(game);
    // One drop per letter; a drop that did not land is tried again, a few times at most.
    for (int attempt = 0; attempt < 3 * SpellingGame::kMostLetters && ref && !ref->gameEndTriggered;
         ++attempt) {
        if (!driver.RunUntil([&] { return !ref || ref->gameEndTriggered || Ready(*ref); }, 40.0f)) {
            why = "no box opened for the next letter";
            return false;
        }
        if (!ref || ref->gameEndTriggered) break;
        SpellingGameAnswerAreaLetter* box = ref->OpenBox();
        GameTileLetter* tile = ref->TileForOpenBox();
        const int index = box->index;
        driver.Drag({CentreOf(tile->gameObject()), CentreOf(box->gameObject())}, 20);
        driver.RunUntil(
            [&] {
                return !ref || ref->gameEndTriggered ||
                       (ref->answerArea[static_cast<size_t>(index)] &&
                        ref->answerArea[static_cast<size_t>(index)]->currentState ==
                            SpellingGameAnswerAreaLetter::BoxStates::Answered);
            },
            3.0f);
        if (ref &&
            ref->answerArea[static_cast<size_t>(index)]->currentState ==
                SpellingGameAnswerAreaLetter::BoxStates::Answered &&
            index + 1 >= ref->WordLength())
            break;
    }
    if (!ref) {
        why = "the game went away while being played";
        return false;
    }
    if (!driver.RunUntil([&] { return !ref || ref->gameEndTriggered; }, 20.0f)) {
        why = "the word is spelled but the game did not end";
        return false;
    }
    return true;
}

const SolverRegistration kSpellingSolver{Constants::GAMES::SPELLING_INPUT, SolveSpelling};

}  // namespace

}  // namespace testing_support
