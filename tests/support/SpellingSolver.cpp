// Plays the spelling game as a child would: reads the word from its picture ("img_" and the word), and
// whenever a box is open and the tiles take drags, drags a tile with the word's letter at that box onto it,
// judged right, until the word is spelled and the game ends; onto the first box it drags another letter
// first, judged wrong.

#include <algorithm>
#include <cctype>
#include <string>

#include "core/InputManager.h"
#include "gamekit/GameTileText.h"
#include "games/words/SpellingGameAnswerAreaLetter.h"
#include "games/words/SpellingGameView.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "support/GameSolver.h"

namespace testing_support {

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The word the picture shows: its key is "img_" and the word.
std::string ShownWord(const SpellingGameView& game) {
    const platform::SpriteRenderer* picture = game.introWordPicture.get();
    if (picture && picture->sprite && picture->sprite->name().rfind("img_", 0) == 0)
        return Lower(picture->sprite->name().substr(4));
    return "";
}

// A tile on the board whose letter is (or, with `same` false, is not) `letter`.
GameTileLetter* TileWith(const SpellingGameView& game, const std::string& letter, bool same) {
    for (const auto& tile : game.letterTiles)
        if (tile && tile->gameObject()->activeInHierarchy() &&
            (Lower(tile->GetStringValue()) == letter) == same)
            return tile.get();
    return nullptr;
}

// The box that stands open for the next letter, or null.
SpellingGameAnswerAreaLetter* OpenBox(const SpellingGameView& game) {
    for (const auto& box : game.answerArea)
        if (box && box->currentState == SpellingGameAnswerAreaLetter::BoxStates::Active) return box.get();
    return nullptr;
}

// The open box's letter in the word, or empty.
std::string LetterFor(const SpellingGameView& game) {
    const SpellingGameAnswerAreaLetter* box = OpenBox(game);
    const std::string word = ShownWord(game);
    if (!box || box->index < 0 || box->index >= static_cast<int>(word.size())) return "";
    return word.substr(static_cast<size_t>(box->index), 1);
}

bool Ready(const SpellingGameView& game) {
    InputManager* input = InputManager::instance();
    return input && input->IsEnabled() && OpenBox(game) && TileWith(game, LetterFor(game), true);
}

bool SolveSpelling(kit::Game& base, GameDriver& driver, std::string& why) {
    auto* game = ViewOf<SpellingGameView>(base);
    if (!game) {
        why = "the game on screen is not the spelling game";
        return false;
    }
    platform::Ref<kit::Game> ref(&base);
    Verdicts verdicts(base);
    bool slipped = false;
    // One drop per letter; a drop that did not land is tried again, a few times at most.
    for (int attempt = 0; attempt < 3 * SpellingGameView::kMostLetters + 3 && ref && !ref->gameEndTriggered;
         ++attempt) {
        if (!driver.RunUntil([&] { return !ref || ref->gameEndTriggered || Ready(*game); }, 40.0f)) {
            why = "no box opened for the next letter";
            return false;
        }
        if (!ref || ref->gameEndTriggered) break;
        SpellingGameAnswerAreaLetter* box = OpenBox(*game);
        const std::string letter = LetterFor(*game);
        GameTileLetter* slip = slipped ? nullptr : TileWith(*game, letter, false);
        GameTileLetter* tile = slip ? slip : TileWith(*game, letter, true);
        const int index = box->index;
        const std::string what = "the letter \"" + tile->GetStringValue() + "\" in box " +
                                 std::to_string(index + 1) + " of " + ShownWord(*game);
        verdicts.Mark();
        driver.Drag({CentreOf(tile->gameObject()), CentreOf(box->gameObject())}, 20);
        // A drop beside the box is no answer and is tried again.
        if (!Verdicts::Agrees(verdicts.Await(driver, 2.0f), !slip, "box " + std::to_string(index + 1), what,
                              why, false))
            return false;
        if (slip) {
            slipped = slipped || verdicts.Now() != Verdicts::Verdict::NONE;
            continue;
        }
        driver.RunUntil(
            [&] {
                return !ref || ref->gameEndTriggered ||
                       (game->answerArea[static_cast<size_t>(index)] &&
                        game->answerArea[static_cast<size_t>(index)]->currentState ==
                            SpellingGameAnswerAreaLetter::BoxStates::Answered);
            },
            3.0f);
        if (ref &&
            game->answerArea[static_cast<size_t>(index)]->currentState ==
                SpellingGameAnswerAreaLetter::BoxStates::Answered &&
            index + 1 >= static_cast<int>(ShownWord(*game).size()))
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
