// The word grid generator: spot weights, the line check, the score, and properties of many seeded grids;
// the candidate search's keep rule, its stretches and its end.
// The property runs build 10,000 grids per difficulty; sanitizer and debug builds build 1,000 unless
// GAME_FULL_GRIDS=1 asks for the full count.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gamekit/BadWordList.h"
#include "gamekit/LetterManager.h"
#include "gamekit/WordManager.h"
#include "games/words/WordGridPuzzle.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "support/SanitizedBuild.h"
#include "support/TestEngine.h"

namespace {

using Part = LetterPuzzle::WORD_PART;

// The variable is read at run time and must be exactly "1" to count; unset or any other value
// leaves the choice to the build kind below.
int PropertyGridCount() {
    const char* full = std::getenv("GAME_FULL_GRIDS");
    if (full && std::string(full) == "1") return 10000;
#if GAME_TEST_SANITIZED || !defined(NDEBUG)
    return 1000;
#else
    return 10000;
#endif
}

// Builds the word straight from its text instead of asking the WordManager, so a case can use
// whatever letters it needs.
WordPtr MakeWord(const std::string& text) { return std::make_shared<const Word>(text); }

// One step across the grid. A horizontal word advances x and a vertical one advances y, with y 0
// as the top row.
struct Dir {
    int dx, dy;
};
// The four lines through a cell, both ways along each. Starting from all cells with these steps
// therefore also finds text written backwards, without a separate reversed search.
constexpr Dir kEight[] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};

class WordGridPuzzleTest : public ::testing::Test {
protected:
    // The fixed seed makes a failing grid repeatable. Tests that depend on a long random run seed
    // again themselves, so their numbers do not shift when this setup changes.
    void SetUp() override {
        platform::Random::InitState(2024);
        platform::GameObject* managers = platform::GameObject::Create("Managers");
        managers->AddComponent<WordManager>();
        managers->AddComponent<LetterManager>();
    }

    // A grid of `fill` letters with the words written in (each claims its spot as the generator does).
    static std::unique_ptr<WordGridPuzzle> Board(
        int size, const std::vector<std::tuple<std::string, int, int, bool>>& words, char fill = 'q') {
        auto puzzle = std::make_unique<WordGridPuzzle>(size, size);
        // The fill goes in before the words, because claiming a spot writes the word's letters
        // over it. The default 'q' must not occur in the words a case uses, or the filler could
        // add readings of its own.
        for (int x = 0; x < size; ++x)
            for (int y = 0; y < size; ++y) puzzle->Cell(x, y)->letter = std::string(1, fill);
        for (const auto& [text, x, y, horz] : words) {
            puzzle->targetWords.emplace_back(MakeWord(text), puzzle->grid);
            // The spot is taken as given, without asking getPossSpots, so a case must choose spots
            // that fit the board and agree where words cross: "cat" at (0,0) across and "tip" at
            // (2,0) down share the t. The weight is not worked out here either.
            WordSpot spot(x, y, horz);
            puzzle->targetWords.back().savedSpot = spot;
            puzzle->targetWords.back().ClaimSpot(spot);
        }
        return puzzle;
    }

    // As a fixture member the engine exists before SetUp creates game objects, and it outlives the
    // test body.
    testing_support::TestEngine engine{2024};
};

// ---- spots ----

TEST_F(WordGridPuzzleTest, SpotWeightsAndRejections) {
    struct Case {
        const char* what;
        std::vector<std::tuple<std::string, int, int, bool>> placed;
        std::string word;
        int x, y;
        bool horz;
        int weight;  // -1: no such spot
    };
    // A spot weighs 1 at the top-left corner or 2 elsewhere, plus the word's length, plus 11 for
    // each crossing. "cap" down column 0 meets the c of "cat" and the p of "pig", so 1 + 3 + 22 =
    // 26. "tub" across from (2,0) matches the t there, but that cell already serves one word in
    // each direction. "frog" from column 2 would need columns 2 to 5 of a board that ends at 4.
    const std::vector<Case> cases = {
        {"top-left, no crossing: 1 + L", {}, "cat", 0, 0, true, 4},
        {"elsewhere, no crossing: 2 + L", {}, "cat", 1, 2, true, 5},
        {"vertical elsewhere", {}, "frog", 3, 1, false, 6},
        {"one right-angle crossing adds 11", {{"cat", 0, 0, true}}, "tip", 2, 0, false, 2 + 3 + 11},
        {"two crossings add 11 each",
         {{"cat", 0, 0, true}, {"pig", 0, 2, true}},
         "cap",
         0,
         0,
         false,
         1 + 3 + 22},
        {"a different letter rejects", {{"cat", 0, 0, true}}, "dog", 0, 0, false, -1},
        {"no overlap along the same line", {{"cat", 0, 0, true}}, "tip", 2, 0, true, -1},
        {"a crossed cell is not used a third time",
         {{"cat", 0, 0, true}, {"tip", 2, 0, false}},
         "tub",
         2,
         0,
         true,
         -1},
        {"too little room", {}, "frog", 2, 0, true, -1},
    };
    for (const Case& c : cases) {
        auto board = Board(5, c.placed);
        const std::vector<WordSpot> spots = board->getPossSpots(MakeWord(c.word));
        // The search compares position and direction only, so a wrong weight fails the weight
        // check below instead of looking like a missing spot.
        auto it = std::find_if(spots.begin(), spots.end(), [&](const WordSpot& s) {
            return s.x == c.x && s.y == c.y && s.isHorz == c.horz;
        });
        if (c.weight < 0) {
            // A refused spot must be absent from the list altogether, not listed with a low
            // weight.
            EXPECT_EQ(it, spots.end()) << c.what;
        } else {
            ASSERT_NE(it, spots.end()) << c.what;
            EXPECT_EQ(it->weight, c.weight) << c.what;
        }
    }
}

TEST_F(WordGridPuzzleTest, HorizontalSpotsComeFirst) {
    WordGridPuzzle puzzle(3, 3);
    const std::vector<WordSpot> spots = puzzle.getPossSpots(MakeWord("cat"));
    // A three-letter word has one start in each of the 3 rows and 3 columns, which makes 6 spots,
    // the first three horizontal.
    ASSERT_EQ(spots.size(), 6u);
    for (size_t i = 0; i < spots.size(); ++i) EXPECT_EQ(spots[i].isHorz, i < 3) << i;
    // A null word and a word longer than the grid both give an empty list, so a caller can treat
    // the two alike.
    EXPECT_TRUE(puzzle.getPossSpots(nullptr).empty());
    EXPECT_TRUE(puzzle.getPossSpots(MakeWord("frog")).empty());
}

TEST_F(WordGridPuzzleTest, ClaimMarksCellsAndCrossings) {
    auto board = Board(4, {{"cat", 0, 0, true}, {"tip", 2, 0, false}});
    EXPECT_EQ(board->Cell(0, 0)->wordParts, Part::WORD_PART_HORZ);
    // Cell (2,0) holds the last letter of "cat" and the first of "tip". The second claim must add
    // to the first one's mark, not replace it, since the combined mark is what keeps a third word
    // off the cell.
    EXPECT_EQ(board->Cell(2, 0)->wordParts, Part::WORD_PART_ALL);
    EXPECT_EQ(board->Cell(2, 2)->wordParts, Part::WORD_PART_VERT);
    EXPECT_EQ(board->Cell(2, 2)->letter, "p");
    const AnswerWord& tip = board->targetWords[1];
    ASSERT_EQ(tip.letters.size(), 3u);
    // The word lists its cells in reading order, so the first entry is the crossing cell it shares
    // with "cat".
    EXPECT_EQ(tip.letters[0]->gridPos, platform::Vector2(2, 0));
    EXPECT_EQ(tip.letters[2]->gridPos, platform::Vector2(2, 2));
}

// ---- the line check ----

TEST_F(WordGridPuzzleTest, SecondReadingsAreRejectedOwnReadingsAreNot) {
    struct Case {
        const char* what;
        std::vector<std::tuple<std::string, int, int, bool>> words;
        std::vector<std::tuple<int, int, char>> extra;  // letters written after the words
        bool clean;
    };
    // A reading counts as a second one when it covers other cells than the word's own. "pop" read
    // from its far end covers the same three cells and passes; extended to "popop" along the row,
    // cells 2 to 4 spell it again and the grid fails. "pit" fails beside "tip" because each is the
    // other read backwards.
    const std::vector<Case> cases = {
        {"one word", {{"tip", 0, 0, true}}, {}, true},
        {"pit reads tip backwards", {{"tip", 0, 0, true}, {"pit", 0, 2, true}}, {}, false},
        {"a palindrome along its own cells", {{"pop", 1, 1, true}}, {}, true},
        {"a vertical palindrome along its own cells", {{"pop", 1, 1, false}}, {}, true},
        {"a palindrome again further along its row",
         {{"pop", 0, 0, true}},
         {{3, 0, 'o'}, {4, 0, 'p'}},
         false},
        {"a vertical palindrome again above its start",
         {{"pop", 0, 2, false}},
         {{0, 1, 'o'}, {0, 0, 'p'}},
         false},
        {"a vertical palindrome again below its end",
         {{"pop", 0, 0, false}},
         {{0, 3, 'o'}, {0, 4, 'p'}},
         false},
        {"again on a diagonal", {{"cat", 0, 0, true}}, {{1, 1, 'a'}, {2, 2, 't'}}, false},
        {"again on a rising diagonal", {{"cat", 0, 4, true}}, {{1, 3, 'a'}, {2, 2, 't'}}, false},
        {"backwards on a column", {{"cat", 0, 0, true}}, {{4, 4, 'c'}, {4, 3, 'a'}, {4, 2, 't'}}, false},
    };
    for (const Case& c : cases) {
        auto board = Board(5, c.words);
        // The extra letters go straight into the cells without a claim, so they stand for filler
        // that happens to complete a second reading.
        for (const auto& [x, y, letter] : c.extra) board->Cell(x, y)->letter = std::string(1, letter);
        const std::string problem = board->checkActiveForErrors();
        if (c.clean) {
            EXPECT_EQ(problem, "") << c.what;
        } else {
            // rfind with position 0 matches only at the start of the text, so this is a prefix
            // test; the details after the prefix are left open.
            EXPECT_EQ(problem.rfind("has dupe: ", 0), 0u) << c.what << ": " << problem;
        }
    }
}

TEST_F(WordGridPuzzleTest, OffensiveRunsInEveryDirection) {
    const std::string bad = BadWordList::Instance().list().front();
    ASSERT_GE(bad.size(), 3u);
    // Column 2, row 2 is the middle of the board, so a run of three letters ends exactly on the
    // edge whichever way it goes.
    for (const Dir& d : kEight) {
        auto board = Board(5, {});
        for (size_t t = 0; t < bad.size(); ++t)
            board->Cell(2 + static_cast<int>(t) * d.dx, 2 + static_cast<int>(t) * d.dy)->letter =
                std::string(1, bad[t]);
        const std::string problem = board->checkActiveForErrors();
        EXPECT_EQ(problem.rfind("bad word found in ", 0), 0u) << d.dx << "," << d.dy << ": " << problem;
    }
    // The control case: filler alone raises no problem, so the failures above come from the
    // written runs.
    EXPECT_EQ(Board(5, {})->checkActiveForErrors(), "");
}

TEST_F(WordGridPuzzleTest, Palindromes) {
    // The two shortest inputs differ: empty text is not a palindrome, while a single letter is.
    const std::vector<std::pair<std::string, bool>> cases = {{"", false},    {"a", true},    {"pop", true},
                                                             {"noon", true}, {"tip", false}, {"ab", false}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(WordGridPuzzle::CheckPalindrome(text), expected) << text;
}

TEST_F(WordGridPuzzleTest, DebugOutputWritesScoreRowsAndWords) {
    auto board = Board(3, {{"cat", 0, 0, true}});
    // The score is set by hand so that the expected text is known. Rows are expected from the top
    // down, then a blank line, then the words with a comma after each.
    board->score = 2;
    board->DebugOutput();
    EXPECT_TRUE(engine.log().Contains(platform::LogLevel::Info, "GRID SCORE:2\ncat\nqqq\nqqq\n\ncat,"));
}

// ---- many seeded grids ----

// Every way a hidden word can be read in the grid, as the set of cells it covers.
std::set<std::set<std::pair<int, int>>> Readings(const WordGridPuzzle& g, const std::string& word) {
    // Collecting sets of cells, not starts and directions, makes a palindrome's two readings fall
    // together: "pop" from (0,0) rightwards and from (2,0) leftwards give the same set, hence one
    // entry.
    std::set<std::set<std::pair<int, int>>> found;
    const int n = static_cast<int>(word.size());
    for (int x = 0; x < g.colCount; ++x)
        for (int y = 0; y < g.rowCount; ++y)
            for (const Dir& d : kEight) {
                std::set<std::pair<int, int>> cells;
                int t = 0;
                for (; t < n; ++t) {
                    // Cell gives null outside the grid, which ends a run at the edge without
                    // separate bounds checks.
                    const LetterPuzzle* c = g.Cell(x + t * d.dx, y + t * d.dy);
                    if (!c || c->letter != std::string(1, word[static_cast<size_t>(t)])) break;
                    cells.insert({x + t * d.dx, y + t * d.dy});
                }
                if (t == n) found.insert(cells);
            }
    return found;
}

// Every straight line from every cell to the edge, in the eight directions.
std::vector<std::string> Rays(const WordGridPuzzle& g) {
    std::vector<std::string> rays;
    for (int x = 0; x < g.colCount; ++x)
        for (int y = 0; y < g.rowCount; ++y)
            for (const Dir& d : kEight) {
                std::string ray;
                // The loop ends when Cell returns null past the edge. As a ray leaves from each
                // cell in all eight directions, a screened word anywhere on a straight line lies
                // inside at least one of them.
                for (int t = 0; const LetterPuzzle* c = g.Cell(x + t * d.dx, y + t * d.dy); ++t)
                    ray += c->letter;
                rays.push_back(ray);
            }
    return rays;
}

// What an accepted grid must hold; empty when it does.
std::string Violation(const WordGridPuzzle& g, int difficulty) {
    const int count = static_cast<int>(g.targetWords.size());
    // Difficulty 1 hides 1 or 2 words, difficulty 2 hides 2 or 3, and difficulty 3 hides 2 to 4.
    const int lowCount = difficulty == 1 ? 1 : 2;
    const int highCount = difficulty == 1 ? 2 : difficulty == 2 ? 3 : 4;
    if (count < lowCount || count > highCount) return "word count " + std::to_string(count);
    // This has to come before the loop, which dereferences each word's saved spot.
    if (!g.AllWordsPlaced()) return "a listed word has no spot";
    int weights = 0;
    std::set<char> hiddenLetters;
    std::set<std::pair<int, int>> wordCells;
    for (const AnswerWord& aw : g.targetWords) {
        const std::string& w = aw.word->word;
        // Words run from three letters up to difficulty + 2, which is also the side of the square
        // grids the callers build.
        if (static_cast<int>(w.size()) < 3 || static_cast<int>(w.size()) > difficulty + 2)
            return "length of " + w;
        const WordSpot& s = *aw.savedSpot;
        weights += s.weight;
        std::set<std::pair<int, int>> own;
        for (int i = 0; i < static_cast<int>(w.size()); ++i) {
            const int x = s.isHorz ? s.x + i : s.x, y = s.isHorz ? s.y : s.y + i;
            const LetterPuzzle* c = g.Cell(x, y);
            if (!c || c->letter != std::string(1, w[static_cast<size_t>(i)]))
                return w + " does not read from its spot";
            // The pointers are compared, not the letters, so a word that lists a different cell
            // with the same letter is caught.
            if (aw.letters.size() != w.size() || aw.letters[static_cast<size_t>(i)].get() != c)
                return w + " lists other cells";
            own.insert({x, y});
            wordCells.insert({x, y});
        }
        hiddenLetters.insert(w.begin(), w.end());
        const auto readings = Readings(g, w);
        // Exactly one set of cells may spell the word, and it must be the word's own; a single
        // reading elsewhere would not do.
        if (readings.size() != 1 || *readings.begin() != own) return w + " can be read a second time";
    }
    // The score is the sum of the spot weights, less 2 when there is a single word. One
    // three-letter word away from the corner weighs 2 + 3 = 5 and scores 3.
    const int expected = weights - (count == 1 ? 2 : 0);
    if (g.score != expected)
        return "score " + std::to_string(g.score) + ", weights say " + std::to_string(expected);
    for (int x = 0; x < g.colCount; ++x)
        for (int y = 0; y < g.rowCount; ++y) {
            // Word cells are skipped since they must show hidden letters. With none of those
            // letters in the filler, a hidden word cannot be read through a filler cell.
            if (wordCells.count({x, y})) continue;
            if (hiddenLetters.count(g.Cell(x, y)->letter[0])) return "filler shows a hidden word's letter";
        }
    for (const std::string& ray : Rays(g))
        if (!BadWordList::Instance().checkString(ray)) return "an offensive run in " + ray;
    return {};
}

// The base fixture is a plain Test, so the parameter comes in through WithParamInterface and the
// managers' setup is reused.
class WordGridPropertyTest : public WordGridPuzzleTest, public ::testing::WithParamInterface<int> {};

TEST_P(WordGridPropertyTest, EveryAcceptedGridIsCleanAndFinishable) {
    const int difficulty = GetParam();
    const int size = difficulty + 2;
    // Replaces the seed from SetUp, giving each difficulty its own repeatable sequence (7001,
    // 7002, 7003).
    platform::Random::InitState(static_cast<uint32_t>(7000 + difficulty));
    const int grids = PropertyGridCount();
    int accepted = 0;
    for (int i = 0; i < grids; ++i) {
        WordGridPuzzle g(size, size);
        const int score = g.BuildGrid(difficulty);
        EXPECT_EQ(score, g.score);
        // A negative score marks a rejected candidate. Only the reason is checked here, because
        // the accepted-grid rules do not apply to it.
        if (score < 0) {
            // Rejected: a word without a spot, or a grid that failed its check.
            EXPECT_TRUE(!g.AllWordsPlaced() || score == WordGridPuzzle::kRejectedScore) << "grid " << i;
            continue;
        }
        ++accepted;
        const std::string problem = Violation(g, difficulty);
        // An assertion stops at the first bad grid, so one broken rule does not report thousands
        // of times.
        ASSERT_EQ(problem, "") << "grid " << i << " at difficulty " << difficulty;
    }
    // Enough good candidates that a search of 1,025 finds one many times over.
    EXPECT_GT(accepted, grids / 20) << accepted << " of " << grids;
}

TEST_P(WordGridPropertyTest, FullSearchesEndOnAUsableGrid) {
    const int difficulty = GetParam();
    const int size = difficulty + 2;
    const int searches = GAME_TEST_SANITIZED ? 1 : 4;
    for (int s = 0; s < searches; ++s) {
        platform::Random::InitState(static_cast<uint32_t>(100 * difficulty + s));
        int attempts = 0;
        int frames = 0;
        std::shared_ptr<WordGridPuzzle> best;
        // The loop follows the order a caller must keep: ask whether the search is over, take the
        // level for the attempts so far, then build one batch, which advances attempts and may
        // replace best.
        while (!wordgrid::SearchComplete(attempts, best.get())) {
            const int level = wordgrid::SearchDifficulty(difficulty, attempts);
            // A negative level means the search has given up, and no batch may be built with it.
            ASSERT_GE(level, 0);
            wordgrid::BuildCandidateBatch(size, size, level, wordgrid::kCandidatesPerBatch, attempts, best);
            ++frames;
        }
        // 41 batches for 1,025 attempts make 25 candidates per batch. After 40 batches, at 1,000
        // attempts, the search must still be running even if it already holds a usable grid.
        EXPECT_EQ(frames, 41);
        EXPECT_EQ(attempts, 1025);
        ASSERT_TRUE(wordgrid::IsUsable(best.get()));
        EXPECT_EQ(Violation(*best, difficulty), "");
    }
}

INSTANTIATE_TEST_SUITE_P(WordGridEachDifficulty, WordGridPropertyTest, ::testing::Values(1, 2, 3));

// ---- the candidate search ----

TEST_F(WordGridPuzzleTest, TiesKeepTheEarlierGrid) {
    // These grids are never built; only their scores are set, so the comparison is seen to rest on
    // the score.
    WordGridPuzzle first(3, 3), second(3, 3), third(3, 3);
    first.score = 7;
    second.score = 7;
    third.score = 8;
    EXPECT_TRUE(wordgrid::IsBetter(first, nullptr));
    EXPECT_FALSE(wordgrid::IsBetter(second, &first));
    EXPECT_TRUE(wordgrid::IsBetter(third, &first));

    // Through the batch: the kept grid changes only on a strictly higher score.
    int attempts = 0;
    std::shared_ptr<WordGridPuzzle> best;
    // Batches of one candidate let the kept grid be compared before and after each single attempt.
    for (int k = 0; k < 40; ++k) {
        const WordGridPuzzle* before = best.get();
        // The score is copied before the call because the earlier grid may be released once best
        // points to another; afterwards its old pointer is only compared, not followed.
        const int beforeScore = before ? before->score : WordGridPuzzle::kUnbuiltScore;
        wordgrid::BuildCandidateBatch(4, 4, 2, 1, attempts, best);
        if (before && best.get() != before) {
            EXPECT_GT(best->score, beforeScore);
        }
    }
    // Attempts count all candidates, including those that were not kept.
    EXPECT_EQ(attempts, 40);
}

TEST_F(WordGridPuzzleTest, SearchStretchesThenLowersTheDifficulty) {
    struct Case {
        int difficulty, attempts, level;
    };
    // Attempts grow by 25, so 2,000 and 2,025 are the last count of the first stretch and the
    // first count after it. From there the level drops by one per 1,000 attempts: difficulty 3
    // goes to 2 at 2,025, 1 at 3,025, 0 at 4,025 and -1, giving up, at 5,025. Difficulty 1 has
    // fewer levels to lose and gives up at 3,025.
    const std::vector<Case> cases = {
        {3, 0, 3},    {3, 1000, 3}, {3, 1025, 3},  {3, 2000, 3}, {3, 2025, 2},  {3, 3025, 1},
        {3, 4025, 0}, {3, 5000, 0}, {3, 5025, -1}, {1, 2025, 0}, {1, 3025, -1}, {2, 1025, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wordgrid::SearchDifficulty(c.difficulty, c.attempts), c.level)
            << "difficulty " << c.difficulty << " after " << c.attempts;
}

TEST_F(WordGridPuzzleTest, ASearchThatFailsAtItsDifficultyFallsBackToFewerWords) {
    // Two words never share one row of five, so at difficulty 3 every candidate lacks a spot for a word;
    // the search must still end on a grid the child can finish, with one word.
    platform::Random::InitState(99);
    int attempts = 0;
    std::shared_ptr<WordGridPuzzle> best;
    while (!wordgrid::SearchComplete(attempts, best.get())) {
        const int level = wordgrid::SearchDifficulty(3, attempts);
        ASSERT_GE(level, 0);
        // The grid is 5 wide and 1 high. Vertical words have no room, and two words of at least
        // three letters would need six cells in the row.
        wordgrid::BuildCandidateBatch(5, 1, level, wordgrid::kCandidatesPerBatch, attempts, best);
    }
    ASSERT_TRUE(wordgrid::IsUsable(best.get()));
    EXPECT_EQ(best->targetWords.size(), 1u);
    // Levels 3 and 2 ask for at least two words, so success has to wait for level 1, which allows
    // a single word and starts at 3,025 attempts.
    EXPECT_GT(attempts, 3000);
}

TEST_F(WordGridPuzzleTest, ASearchWithNoRoomGivesUpAfterItsStretches) {
    // No word fits a 2 by 2 grid: every stretch is spent, then the search says so.
    int attempts = 0, frames = 0;
    std::shared_ptr<WordGridPuzzle> best;
    for (;;) {
        // Running out of attempts is not completion: SearchComplete stays false throughout, and
        // only the negative level ends this loop. A caller has to check both.
        ASSERT_FALSE(wordgrid::SearchComplete(attempts, best.get()));
        const int level = wordgrid::SearchDifficulty(3, attempts);
        if (level < 0) break;
        wordgrid::BuildCandidateBatch(2, 2, level, wordgrid::kCandidatesPerBatch, attempts, best);
        ++frames;
    }
    // 201 batches of 25 make 5,025 attempts, the first count at which difficulty 3 has no level
    // left.
    EXPECT_EQ(frames, 201);
    EXPECT_FALSE(wordgrid::IsUsable(best.get()));
}

TEST_F(WordGridPuzzleTest, OneWordGridsScoreTwoLessThanTheirSpot) {
    platform::Random::InitState(5);
    int oneWord = 0;
    for (int i = 0; i < 200; ++i) {
        WordGridPuzzle g(3, 3);
        // Rejected grids and grids with two words are passed over, as the deduction of 2 applies
        // to one-word grids alone.
        if (g.BuildGrid(1) < 0 || g.targetWords.size() != 1) continue;
        ++oneWord;
        // A word at the top-left corner weighs 1 + 3 = 4 and so scores 2; elsewhere it weighs 5
        // and scores 3.
        EXPECT_EQ(g.score, g.targetWords[0].savedSpot->weight - 2);
        EXPECT_EQ(g.targetWords[0].word->GetLength(), 3);
    }
    // Without this count the test would also pass if no one-word grid ever came up.
    EXPECT_GT(oneWord, 10);
}

}  // namespace
