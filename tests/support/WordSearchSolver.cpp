// Plays the word search as a child would: once the letters have landed, drags a finger from the first
// letter of each unfound word to its last, in list order, until the game ends. Knows where the words
// are from the grid the game revealed.

#include <string>
#include <vector>

#include "core/Constants.h"
#include "games/words/WordSearchGame.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "support/GameSolver.h"

namespace testing_support {

namespace {

// Every tile shows the letter the grid gave it.
bool LettersLanded(const WordSearchGame& game) {
    if (!game.bestGrid || game.words.empty()) return false;
    for (int x = 0; x < game.gridWidth; ++x) {
        for (int y = 0; y < game.gridHeight; ++y) {
            WordSearchTile* tile = game.TileAt(x, y);
            const LetterPuzzle* cell = game.bestGrid->Cell(x, y);
            if (!tile || !cell || tile->GetStringValue() != cell->letter) return false;
        }
    }
    return true;
}

bool SolveWordSearch(BaseGame& base, GameDriver& driver, std::string& why) {
    auto* game = dynamic_cast<WordSearchGame*>(&base);
    if (!game) {
        why = "the game on screen is not the word search";
        return false;
    }
    platform::Ref<WordSearchGame> ref(game);
    if (!driver.RunUntil([&] { return !ref || ref->gameEndTriggered || LettersLanded(*ref); }, 60.0f) ||
        !ref) {
        why = "the grid was never revealed";
        return false;
    }
    while (ref && !ref->gameEndTriggered) {
        size_t next = ref->words.size();
        for (size_t w = 0; w < ref->words.size(); ++w) {
            if (!ref->wordsFound[w]) {
                next = w;
                break;
            }
        }
        if (next == ref->words.size()) break;
        if (!driver.WaitForInput(30.0f)) {
            why = "input never came back";
            return false;
        }
        const auto& tiles = ref->correctWordTiles[next];
        if (tiles.empty() || !tiles.front() || !tiles.back()) {
            why = "the word " + ref->words[next] + " has no tiles";
            return false;
        }
        const platform::Vector3 from = tiles.front()->transform()->position();
        const platform::Vector3 to = tiles.back()->transform()->position();
        driver.Drag({{from.x, from.y, 0.0f}, {to.x, to.y, 0.0f}}, 24);
        if (!driver.RunUntil([&] { return !ref || ref->wordsFound[next]; }, 2.0f) || !ref) {
            why = "dragging over " + ref->words[next] + " did not find it";
            return false;
        }
    }
    if (!driver.RunUntil([&] { return !ref || ref->gameEndTriggered; }, 10.0f) || !ref) {
        why = "every word is found but the game did not end";
        return false;
    }
    return true;
}

const SolverRegistration kWordSearchSolver{Constants::GAMES::SPELLING_WORD_SEARCH, SolveWordSearch};

}  // namespace

}  // namespace testing_support
