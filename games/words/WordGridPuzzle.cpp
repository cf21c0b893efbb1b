// Building one candidate grid: words and their spots, filler letters, the check of every straight line;
// and the candidate search over batches.

#include "games/words/WordGridPuzzle.h"

#include <algorithm>

#include "core/CollectionExtensions.h"
#include "gamekit/BadWordList.h"
#include "gamekit/KitFind.h"
#include "gamekit/LetterManager.h"
#include "gamekit/WordManager.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"

namespace {

using Part = LetterPuzzle::WORD_PART;

// Builds a letter grid that hides a few words, scores it, and searches many such grids for the
// best. BuildGrid gives each cell a random letter, puts each drawn word on a lightest legal spot,
// replaces the letters of unused cells with filler and then reads the lines for errors. The
// wordParts marks on the cells link these steps: the spot search reads them to judge crossings,
// and the filler skips marked cells. A negative score rejects a grid, and the wordgrid functions
// use score and attempt count to decide whether to go on and at which difficulty.
struct Direction {
    int dx;
    int dy;
};
// Column step, row step; rows run downward.
constexpr Direction kDirections[] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};

// How many words a grid of this difficulty hides: [low, high).
std::pair<int, int> WordCountRange(int difficulty) {
    // The upper bound is excluded: difficulty 3 gives two to four words, and the default, which
    // also takes values outside 1 to 3, exactly one.
    switch (difficulty) {
        case 3:
            return {2, 5};
        case 2:
            return {2, 4};
        case 1:
            return {1, 3};
        default:
            return {1, 2};
    }
}

}  // namespace

WordGridPuzzle::WordGridPuzzle(int cols, int rows)
    : colCount(std::max(0, cols)), rowCount(std::max(0, rows)), grid(std::make_shared<LetterGrid>()) {
    // Stored by column, so a cell is [x][y]. Negative sizes were raised to 0 and give a grid
    // without cells.
    grid->resize(static_cast<size_t>(colCount));
    for (int x = 0; x < colCount; ++x) {
        auto& column = (*grid)[static_cast<size_t>(x)];
        column.reserve(static_cast<size_t>(rowCount));
        for (int y = 0; y < rowCount; ++y) column.push_back(std::make_shared<LetterPuzzle>(x, y));
    }
}

LetterPuzzle* WordGridPuzzle::Cell(int x, int y) const {
    if (x < 0 || y < 0 || x >= colCount || y >= rowCount) return nullptr;
    return (*grid)[static_cast<size_t>(x)][static_cast<size_t>(y)].get();
}

bool WordGridPuzzle::AllWordsPlaced() const {
    // all_of is true for an empty list, so a grid that was never built needs this test.
    if (targetWords.empty()) return false;
    return std::all_of(targetWords.begin(), targetWords.end(),
                       [](const AnswerWord& aw) { return aw.word && aw.savedSpot; });
}

int WordGridPuzzle::BuildGrid(int difficulty) {
    targetWords.clear();
    LetterManager* letters = kit::Existing<LetterManager>();
    WordManager* bank = kit::Existing<WordManager>();
    for (int x = 0; x < colCount; ++x) {
        for (int y = 0; y < rowCount; ++y) {
            LetterPuzzle* cell = Cell(x, y);
            cell->letter = letters ? letters->GetRandomLetterLower() : "-";
            cell->wordParts = Part::WORD_PART_NONE;
        }
    }

    const auto [lowCount, highCount] = WordCountRange(difficulty);
    const int wordCount = platform::Random::Range(lowCount, highCount);
    score = 0;
    // Below difficulty 1 the words stay three letters long.
    const int longest = std::max(kMinWordLength, difficulty + 2);
    for (int draw = 0; draw < kMaxDraws && static_cast<int>(targetWords.size()) < wordCount; ++draw) {
        const int length = platform::Random::Range(kMinWordLength, longest + 1);
        WordPtr w = bank ? bank->GetWordAtLength(length, {}, WordsOf(targetWords)) : nullptr;
        std::vector<WordSpot> spots = getPossSpots(w);
        CollectionExtensions::Shuffle(spots);
        // Stable, so the shuffle alone decides among spots of equal weight.
        std::stable_sort(spots.begin(), spots.end(),
                         [](const WordSpot& a, const WordSpot& b) { return SortSpots(a, b) < 0; });
        // The entry is added even when the word is null or fits nowhere. It then has no savedSpot,
        // and the penalty below pushes the score under zero.
        targetWords.emplace_back(w, grid);
        if (!spots.empty()) {
            AnswerWord& aw = targetWords.back();
            aw.savedSpot = spots.front();
            aw.ClaimSpot(spots.front());
            score += spots.front().weight;
        }
    }
    // A lone three-letter word at the corner scores 1 + 3 - 2 = 2: it ranks lower but is not
    // rejected.
    if (targetWords.size() == 1) score -= kOneWordPenalty;
    for (const AnswerWord& aw : targetWords) {
        if (!aw.savedSpot) score -= kNoSpotPenalty;
    }
    // A null word gets no spots, so past this line each entry has both a word and a spot, and the
    // loops below can use aw.word unchecked.
    if (score < 0) return score;

    // Filler shows no letter of any hidden word, so a word can only be read where it was placed.
    std::vector<std::string> filler = letters ? letters->GetLetterList() : std::vector<std::string>{};
    for (const AnswerWord& aw : targetWords) {
        for (char c : aw.word->letterArray) {
            // A letter that occurs twice, or in two words, may already have been taken out, hence
            // the test for the end.
            auto it = std::find(filler.begin(), filler.end(), std::string(1, c));
            if (it != filler.end()) filler.erase(it);
        }
    }
    // Without a LetterManager the list starts out empty and the grid is rejected here as well.
    if (filler.empty()) {
        platform::Log::Warning("WordGridPuzzle: no filler letter is left");
        score = kRejectedScore;
        return score;
    }
    for (int x = 0; x < colCount; ++x) {
        for (int y = 0; y < rowCount; ++y) {
            LetterPuzzle* cell = Cell(x, y);
            if (cell->wordParts != Part::WORD_PART_NONE) continue;
            cell->letter =
                filler[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(filler.size())))];
        }
    }

    // Runs last because it has to read the filler together with the words. A finding replaces
    // whatever score was earned.
    if (!checkActiveForErrors().empty()) score = kRejectedScore;
    return score;
}

std::vector<WordSpot> WordGridPuzzle::getPossSpots(const WordPtr& w) const {
    std::vector<WordSpot> possPos;
    getPossSpotsSub(w, true, possPos);
    getPossSpotsSub(w, false, possPos);
    return possPos;
}

void WordGridPuzzle::getPossSpotsSub(const WordPtr& w, bool horz, std::vector<WordSpot>& possPos) const {
    if (!w) return;
    const int length = w->GetLength();
    for (int x = 0; x < colCount; ++x) {
        for (int y = 0; y < rowCount; ++y) {
            const int room = horz ? colCount - x : rowCount - y;
            // In four columns a three-letter word can start across at x = 0 or 1. This also keeps
            // Cell from returning null in the loop below.
            if (room < length) continue;
            // The corner is one point lighter, so the first word on an empty grid starts there if
            // it fits, and the shuffle only decides between across and down.
            int weight = x + y == 0 ? 1 : 2;
            bool rejected = false;
            for (int i = 0; i < length && !rejected; ++i) {
                const LetterPuzzle* cell = horz ? Cell(x + i, y) : Cell(x, y + i);
                if (cell->wordParts == Part::WORD_PART_NONE) {
                    weight += 1;
                } else if (cell->letter != std::string(1, w->GetLetter(i)) ||
                           cell->wordParts == Part::WORD_PART_ALL ||
                           (horz && cell->wordParts == Part::WORD_PART_HORZ) ||
                           (!horz && cell->wordParts == Part::WORD_PART_VERT)) {
                    // A used cell can be shared only if it shows the same letter and belongs to a
                    // word in the other direction; a cell already used both ways takes no third
                    // word.
                    rejected = true;
                } else {
                    // Three empty cells away from the corner weigh 2 + 3 = 5, but with one
                    // crossing 2 + 2 + 12 = 16. As the lightest spot wins, words cross only when
                    // no spot of empty cells is left.
                    weight += kCrossingWeight;
                }
            }
            if (rejected) continue;
            WordSpot spot(x, y, horz);
            spot.weight = weight;
            possPos.push_back(spot);
        }
    }
}

int WordGridPuzzle::SortSpots(const WordSpot& w1, const WordSpot& w2) {
    if (w1.weight > w2.weight) return 1;
    if (w1.weight < w2.weight) return -1;
    return 0;
}

bool WordGridPuzzle::IsOwnReading(const AnswerWord& aw, int x, int y, int dx, int dy) {
    if (!aw.savedSpot || !aw.word) return false;
    const WordSpot& s = *aw.savedSpot;
    const int fx = s.isHorz ? 1 : 0, fy = s.isHorz ? 0 : 1;
    const int last = aw.word->GetLength() - 1;
    // Forwards from its first cell, or backwards from its last: the only readings on its own cells.
    if (x == s.x && y == s.y && dx == fx && dy == fy) return true;
    // A three-letter word across from (1, 2) is also read leftwards from (3, 2). Accepting both
    // keeps a palindrome from being reported as a second copy of itself.
    return x == s.x + fx * last && y == s.y + fy * last && dx == -fx && dy == -fy;
}

std::string WordGridPuzzle::checkActiveForErrors() const {
    const BadWordList& filter = BadWordList::Instance();
    std::string run;
    for (int i = 0; i < colCount; ++i) {
        for (int j = 0; j < rowCount; ++j) {
            for (const Direction& d : kDirections) {
                run.clear();
                for (int t = 0; t < kRunLength; ++t) {
                    const LetterPuzzle* cell = Cell(i + t * d.dx, j + t * d.dy);
                    if (!cell) break;
                    run += cell->letter;
                }
                // The run stops at the grid's edge, so near it a direction may give fewer than
                // three letters, and these are not screened.
                if (run.size() >= 3 && !filter.checkString(run)) return "bad word found in " + run;
            }

            const std::string& here = Cell(i, j)->letter;
            for (const AnswerWord& aw : targetWords) {
                // The first letter rules out most cells before the eight directions are tried. An
                // empty word must be skipped, as with no letter to mismatch it would count as
                // found.
                if (!aw.word || aw.word->word.empty() || aw.word->word[0] != here[0]) continue;
                const int length = aw.word->GetLength();
                for (const Direction& d : kDirections) {
                    if (IsOwnReading(aw, i, j, d.dx, d.dy)) continue;
                    int t = 0;
                    for (; t < length; ++t) {
                        const LetterPuzzle* cell = Cell(i + t * d.dx, j + t * d.dy);
                        if (!cell || cell->letter[0] != aw.word->GetLetter(t)) break;
                    }
                    if (t == length) return "has dupe: " + aw.word->word;
                }
            }
        }
    }
    return {};
}

// Compares pairs from both ends inwards, so the middle letter of an odd length needs no partner.
// One letter counts as a palindrome, an empty string does not.
bool WordGridPuzzle::CheckPalindrome(std::string_view CheckString) {
    if (CheckString.empty()) return false;
    const size_t n = CheckString.size();
    for (size_t k = 0; k < n / 2; ++k) {
        if (CheckString[k] != CheckString[n - 1 - k]) return false;
    }
    return true;
}

void WordGridPuzzle::DebugOutput() const {
    std::string out = "GRID SCORE:" + std::to_string(score) + "\n";
    // Rows are the outer loop, although the grid is stored by column, so that the log shows the
    // grid as it is read.
    for (int y = 0; y < rowCount; ++y) {
        for (int x = 0; x < colCount; ++x) out += Cell(x, y)->letter;
        out += "\n";
    }
    out += "\n";
    for (const AnswerWord& aw : targetWords) out += (aw.word ? aw.word->word : std::string()) + ",";
    platform::Log::Info(out);
}

// ---- the candidate search ----

namespace wordgrid {

bool IsBetter(const WordGridPuzzle& candidate, const WordGridPuzzle* best) {
    // The first candidate is taken even when rejected, so a non-null best says nothing about its
    // use. Spots are chosen light, but between grids the higher total wins, which favours more
    // words, longer words and crossings.
    return !best || candidate.score > best->score;
}

bool IsUsable(const WordGridPuzzle* best) { return best && best->score >= 0 && best->AllWordsPlaced(); }

void BuildCandidateBatch(int cols, int rows, int difficulty, int count, int& attemptCount,
                         std::shared_ptr<WordGridPuzzle>& bestGrid) {
    for (int k = 0; k < count; ++k) {
        attemptCount += 1;
        auto candidate = std::make_shared<WordGridPuzzle>(cols, rows);
        candidate->BuildGrid(difficulty);
        if (IsBetter(*candidate, bestGrid.get())) bestGrid = std::move(candidate);
    }
}

bool SearchComplete(int attemptCount, const WordGridPuzzle* best) {
    // Counting from zero in batches of 25, the earliest end is at 1025 grids, even if a usable one
    // turned up long before.
    return attemptCount > kSearchAttempts && IsUsable(best);
}

int SearchDifficulty(int difficulty, int attemptCount) {
    const int start = std::clamp(difficulty, kOneWordDifficulty, 3);
    if (attemptCount <= kSearchAttempts) return start;
    // One more stretch at the same difficulty, then one lower per stretch.
    const int stretch = (attemptCount - kSearchAttempts - 1) / kRetryAttempts;
    // From a start of 3, grids 1001 to 2000 give stretch 0 and stay at 3, and 2001 gives stretch 1
    // and level 2. At 5001 the level falls below 0, and -1 ends the search.
    const int level = start - stretch;
    return level < kOneWordDifficulty ? -1 : level;
}

}  // namespace wordgrid
