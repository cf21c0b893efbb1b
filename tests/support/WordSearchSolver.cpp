// Plays the word search as a child would: once the letters have landed, looks for each word of the list
// in the grid's letters along a row, a column or a diagonal, and drags a finger from its first letter to
// its last, in list order, each judged right, until the game ends. First it drags over two letters that
// spell no word of the list, judged wrong.

#include <algorithm>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "games/words/WordSearchGameView.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "support/GameSolver.h"

namespace testing_support {

namespace {

// Every tile shows the letter the grid gave it.
bool LettersLanded(const WordSearchGameView& game) {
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

struct Run {
    WordSearchTile* first = nullptr;
    WordSearchTile* last = nullptr;
};

// The word's letters in a straight line of tiles, read from its first letter; none when it is not there.
Run FindInGrid(const WordSearchGameView& game, const std::string& word) {
    const int steps[8][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}, {-1, 0}, {0, -1}, {-1, -1}, {-1, 1}};
    const int n = static_cast<int>(word.size());
    for (int x = 0; x < game.gridWidth; ++x) {
        for (int y = 0; y < game.gridHeight; ++y) {
            for (const auto& step : steps) {
                int k = 0;
                while (k < n) {
                    WordSearchTile* tile = game.TileAt(x + step[0] * k, y + step[1] * k);
                    if (!tile || tile->GetStringValue() != word.substr(static_cast<size_t>(k), 1)) break;
                    ++k;
                }
                if (n > 0 && k == n)
                    return {game.TileAt(x, y), game.TileAt(x + step[0] * (n - 1), y + step[1] * (n - 1))};
            }
        }
    }
    return {};
}

// Two neighbouring letters of a row that spell no word of the list.
Run NoWord(const WordSearchGameView& game) {
    for (int y = 0; y < game.gridHeight; ++y) {
        for (int x = 0; x + 1 < game.gridWidth; ++x) {
            WordSearchTile* a = game.TileAt(x, y);
            WordSearchTile* b = game.TileAt(x + 1, y);
            if (!a || !b) continue;
            const std::string spelled = a->GetStringValue() + b->GetStringValue();
            if (std::find(game.words.begin(), game.words.end(), spelled) == game.words.end()) return {a, b};
        }
    }
    return {};
}

void DragOver(GameDriver& driver, const Run& run) {
    const platform::Vector3 from = run.first->transform()->position();
    const platform::Vector3 to = run.last->transform()->position();
    driver.Drag({{from.x, from.y, 0.0f}, {to.x, to.y, 0.0f}}, 24);
}

bool SolveWordSearch(kit::Game& base, GameDriver& driver, std::string& why) {
    auto* game = ViewOf<WordSearchGameView>(base);
    if (!game) {
        why = "the game on screen is not the word search";
        return false;
    }
    platform::Ref<kit::Game> ref(&base);
    if (!driver.RunUntil([&] { return !ref || ref->gameEndTriggered || LettersLanded(*game); }, 60.0f) ||
        !ref) {
        why = "the grid was never revealed";
        return false;
    }
    Verdicts verdicts(*ref);
    auto allFound = [&] {
        return std::find(game->wordsFound.begin(), game->wordsFound.end(), false) == game->wordsFound.end();
    };
    if (!driver.RunUntil([&] { return !ref || ref->gameEndTriggered || allFound() || InputOpen(); }, 30.0f) ||
        !ref) {
        why = "input never came on";
        return false;
    }
    const Run slip = ref->gameEndTriggered || allFound() ? Run{} : NoWord(*game);
    if (slip.first) {
        const std::string what = "\"" + slip.first->GetStringValue() + slip.last->GetStringValue() + "\"";
        verdicts.Mark();
        DragOver(driver, slip);
        if (!ref || !Verdicts::Agrees(verdicts.Await(driver, 2.0f), false, "the first drag", what, why))
            return false;
    }
    while (ref && !ref->gameEndTriggered) {
        size_t next = game->words.size();
        for (size_t w = 0; w < game->words.size(); ++w) {
            if (!game->wordsFound[w]) {
                next = w;
                break;
            }
        }
        if (next == game->words.size()) break;
        if (!driver.WaitForInput(30.0f)) {
            why = "input never came back";
            return false;
        }
        const std::string word = game->words[next];
        const Run run = FindInGrid(*game, word);
        if (!run.first || !run.last) {
            why = "the word " + word + " is nowhere in the grid's rows, columns or diagonals";
            return false;
        }
        verdicts.Mark();
        DragOver(driver, run);
        if (!ref || !Verdicts::Agrees(verdicts.Await(driver, 2.0f), true, "word " + std::to_string(next + 1),
                                      "\"" + word + "\"", why))
            return false;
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
