// Claiming a spot: the word's letters go into its cells, which remember the way they are used.

#include "games/words/AnswerWord.h"

#include "platform/log/Log.h"

// Walks the word from the spot's x, y, rightwards or along rising y, writing each letter into its
// cell and keeping that cell in `letters`. The cells are shared with the grid's other words, so
// the mark an earlier word left decides how this one marks the cell. The letter is written without
// a comparison, so a crossing relies on both words having the same letter there.
void AnswerWord::ClaimSpot(const WordSpot& ws) {
    if (!word || !grid) {
        platform::Log::Warning("AnswerWord: no word or no grid to claim a spot in");
        return;
    }
    using Part = LetterPuzzle::WORD_PART;
    const int cols = static_cast<int>(grid->size());
    for (int i = 0; i < word->GetLength(); ++i) {
        const int x = ws.isHorz ? ws.x + i : ws.x;
        const int y = ws.isHorz ? ws.y : ws.y + i;
        if (x < 0 || x >= cols || y < 0 || y >= static_cast<int>((*grid)[static_cast<size_t>(x)].size())) {
            platform::Log::Warning("AnswerWord: \"" + word->word + "\" runs off the grid at its spot");
            return;
        }
        const std::shared_ptr<LetterPuzzle>& cell = (*grid)[static_cast<size_t>(x)][static_cast<size_t>(y)];
        letters.push_back(cell);
        // A first use records the direction, a second one the crossing: a cell marked HORZ that a
        // vertical word enters becomes ALL.
        if (cell->wordParts != Part::WORD_PART_NONE) {
            cell->wordParts = Part::WORD_PART_ALL;
        } else {
            cell->wordParts = ws.isHorz ? Part::WORD_PART_HORZ : Part::WORD_PART_VERT;
        }
        cell->letter = std::string(1, word->GetLetter(i));
    }
}

std::vector<WordPtr> WordsOf(const std::vector<AnswerWord>& answers) {
    std::vector<WordPtr> words;
    words.reserve(answers.size());
    for (const AnswerWord& a : answers) words.push_back(a.word);
    return words;
}
