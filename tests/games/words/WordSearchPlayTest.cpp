// The word search in the real app at each difficulty: from the home screen into the letters topic,
// two words found by dragging (a picture is written to the build folder then), the rest by the solver.

#include <gtest/gtest.h>

#include <string>

#include "games/words/WordSearchGameView.h"
#include "platform/scene/Transform.h"
#include "support/GameSolver.h"
#include "support/LogAudit.h"
#include "support/PlayHarness.h"

namespace {

using testing_support::GameDriver;
using testing_support::PlayHarness;
using Cat = Constants::GAME_CATEGORIES;

// Plays a whole word search through the app at the difficulty given as the parameter. Landed tells
// when the grid can be read, DragWord finds words by real drags, and the solver then finishes the
// same game. The log is audited last, so it covers the opening, the drags and the ending.
class WordSearchPlayTest : public ::testing::TestWithParam<int> {};

bool Landed(const WordSearchGameView& game) {
    // Both are needed before tiles are compared: the grid holds the expected letters, and the
    // words are filled in by the reveal.
    if (!game.bestGrid || game.words.empty()) return false;
    for (int x = 0; x < game.gridWidth; ++x)
        for (int y = 0; y < game.gridHeight; ++y) {
            const WordSearchTile* tile = game.TileAt(x, y);
            // A tile counts as landed once it shows its letter from the chosen grid. The cast is
            // there because the getter is called on a const tile.
            if (!tile ||
                const_cast<WordSearchTile*>(tile)->GetStringValue() != game.bestGrid->Cell(x, y)->letter)
                return false;
        }
    return true;
}

// Drags over word w of the list.
void DragWord(GameDriver& driver, const WordSearchGameView& game, size_t w) {
    // Words lie in a straight line, so dragging from the first tile to the last crosses the ones
    // between. The index must be within the list and the word must have tiles.
    const auto& tiles = game.correctWordTiles[w];
    const platform::Vector3 a = tiles.front()->transform()->position();
    const platform::Vector3 b = tiles.back()->transform()->position();
    driver.WaitForInput();
    driver.Drag({{a.x, a.y, 0}, {b.x, b.y, 0}}, 24);
}

TEST_P(WordSearchPlayTest, TwoWordsFoundThenToTheEnd) {
    if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack at " << GAME_PACK_DIR;
    const int difficulty = GetParam();
    PlayHarness play;
    kit::Game* opened = play.OpenGame(Cat::READING, {Constants::GAMES::SPELLING_WORD_SEARCH}, difficulty);
    ASSERT_NE(opened, nullptr);
    const auto* game = testing_support::ViewOf<WordSearchGameView>(*opened);
    ASSERT_NE(game, nullptr);
    // Difficulties 1, 2 and 3 give widths of 3, 4 and 5.
    EXPECT_EQ(game->gridWidth, difficulty + 2);
    ASSERT_TRUE(play.RunUntil([&] { return Landed(*game); }, 30.0f));
    EXPECT_EQ(game->words.size(), game->bestGrid->targetWords.size());

    GameDriver driver(play);
    // A small grid may hold fewer than two words, so the count is capped by the list.
    const size_t shown = std::min<size_t>(2, game->words.size());
    for (size_t w = 0; w < shown; ++w) {
        DragWord(driver, *game, w);
        // Waits for the find to register before the next drag starts.
        ASSERT_TRUE(play.RunUntil([&] { return game->wordsFound[w]; }, 2.0f)) << game->words[w];
    }
    play.Advance(0.5f);
    // The difficulty is part of the name, so the three runs do not overwrite each other's picture.
    EXPECT_TRUE(play.Screenshot(std::string(GAME_BINARY_DIR) + "/word_search_" + std::to_string(difficulty) +
                                ".png"));
    EXPECT_TRUE(play.PlayGameOnScreen(*opened));

    testing_support::LogAudit audit(play.log());
    EXPECT_EQ(testing_support::LogAudit::Join(audit.Errors()), "");
    EXPECT_EQ(testing_support::LogAudit::Join(audit.MissingAssets()), "");
}

INSTANTIATE_TEST_SUITE_P(WordSearchEachDifficulty, WordSearchPlayTest, ::testing::Values(1, 2, 3));

}  // namespace
