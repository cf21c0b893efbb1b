#pragma once
// One hidden word of the word-search grid: the bank word, the cells it claimed in reading order and the
// spot it took (none when no spot was free). The word bank reads only `word`.

#include <memory>
#include <optional>
#include <vector>

#include "gamekit/Word.h"
#include "games/words/LetterPuzzle.h"
#include "games/words/WordSpot.h"

// The cells of one grid, addressed [column][row]; shared by the grid and its hidden words.
using LetterGrid = std::vector<std::vector<std::shared_ptr<LetterPuzzle>>>;

struct AnswerWord {
    AnswerWord(WordPtr aWord = nullptr, std::shared_ptr<LetterGrid> mygrid = nullptr)
        : word(std::move(aWord)), grid(std::move(mygrid)) {}

    // Writes the word into the grid at the spot; a cell already used by a word becomes a crossing.
    void ClaimSpot(const WordSpot& ws);

    WordPtr word;
    std::vector<std::shared_ptr<LetterPuzzle>> letters;
    std::shared_ptr<LetterGrid> grid;
    std::optional<WordSpot> savedSpot;
};

// The bank words of hidden words, for the word bank's not-in list.
std::vector<WordPtr> WordsOf(const std::vector<AnswerWord>& answers);
