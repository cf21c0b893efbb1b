#pragma once
// One candidate grid of the word search: draws its words from the word bank, puts each on its lightest
// spot (left to right or top to bottom), fills the other cells with letters of none of the words, and
// rejects itself when a straight line shows an offensive word or a hidden word can be read a second
// time. The score says how good it is; the word search builds many and keeps the best.
// Below it, the candidate search the word search runs over frames.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gamekit/Word.h"
#include "games/words/AnswerWord.h"
#include "games/words/LetterPuzzle.h"
#include "games/words/WordSpot.h"

class WordGridPuzzle {
public:
    static constexpr int kUnbuiltScore = -9999;
    static constexpr int kRejectedScore = -99999;  // offensive run or a second reading
    static constexpr int kNoSpotPenalty = 99999;   // per word that found no spot
    static constexpr int kOneWordPenalty = 2;
    static constexpr int kCrossingWeight = 12;
    static constexpr int kMaxDraws = 7;
    static constexpr int kMinWordLength = 3;
    static constexpr int kRunLength = 5;  // longest offensive word screened

    WordGridPuzzle(int cols, int rows);

    // Draws and places the words, fills and checks the grid; a negative score marks a rejected grid.
    int BuildGrid(int difficulty);
    // The legal spots of a word: every horizontal one, then every vertical one.
    std::vector<WordSpot> getPossSpots(const WordPtr& w) const;
    void getPossSpotsSub(const WordPtr& w, bool horz, std::vector<WordSpot>& possPos) const;
    // For an ascending sort by weight: 1 when w1 is heavier, -1 when lighter, 0 when equal.
    static int SortSpots(const WordSpot& w1, const WordSpot& w2);
    // Empty when the grid is clean, otherwise what the first problem found is.
    std::string checkActiveForErrors() const;
    static bool CheckPalindrome(std::string_view CheckString);
    void DebugOutput() const;

    // The cell at [column, row]; null outside the grid.
    LetterPuzzle* Cell(int x, int y) const;
    // Every word of the list has a spot (a grid the child can finish).
    bool AllWordsPlaced() const;

    std::vector<AnswerWord> targetWords;
    int score = kUnbuiltScore;
    int colCount = 0;
    int rowCount = 0;
    std::shared_ptr<LetterGrid> grid;

private:
    // True when the reading from (x, y) along (dx, dy) is the word's own, on exactly its own cells.
    static bool IsOwnReading(const AnswerWord& aw, int x, int y, int dx, int dy);
};

// ---- the candidate search ----
// A batch of candidates is built per frame, so the screen keeps moving. The search ends once more than
// kSearchAttempts grids were built and the best is complete. A best grid that is still rejected (a word
// without a spot, a bad line) is no puzzle: the search goes on at the same difficulty for another
// stretch, then one difficulty lower per stretch, down to a single word, and gives up only after that.
namespace wordgrid {

inline constexpr int kCandidatesPerBatch = 25;
inline constexpr int kSearchAttempts = 1000;
inline constexpr int kRetryAttempts = 1000;
// The lowest level: one three-letter word.
inline constexpr int kOneWordDifficulty = 0;

// Builds `count` candidates at `difficulty`, adding each to attemptCount. A candidate replaces bestGrid
// only with a strictly higher score, so a tie keeps the earlier grid.
void BuildCandidateBatch(int cols, int rows, int difficulty, int count, int& attemptCount,
                         std::shared_ptr<WordGridPuzzle>& bestGrid);
// The candidate replaces the best only with a strictly higher score.
bool IsBetter(const WordGridPuzzle& candidate, const WordGridPuzzle* best);
// A best grid the game can be played on: every word placed and nothing rejected.
bool IsUsable(const WordGridPuzzle* best);
// The search is over once this many grids are built and the best is usable.
bool SearchComplete(int attemptCount, const WordGridPuzzle* best);
// The difficulty the next batch is built at after attemptCount grids; -1 once every stretch is spent.
int SearchDifficulty(int difficulty, int attemptCount);

}  // namespace wordgrid
