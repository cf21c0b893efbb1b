// The number-blocks game on the real screens: photographed with the right group in the tray
// (build/screenshots), then played to its end.

#include <gtest/gtest.h>

#include <filesystem>

#include "games/numbers/NumberBlocksGameView.h"
#include "support/NumberBlocksSolver.h"
#include "support/PlayHarness.h"

namespace {

using testing_support::PlayHarness;

TEST(NumberBlocksScreenTest, ARightGroupSitsInTheTrayOverItsLitCells) {
    if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack";
    PlayHarness play;
    kit::Game* opened = play.OpenGame(Constants::GAME_CATEGORIES::MATH, {Constants::GAMES::NUMBER_BLOCKS});
    ASSERT_NE(opened, nullptr);
    const auto* game = testing_support::ViewOf<NumberBlocksGameView>(*opened);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(play.RunUntil([&] { return game->takingAnswers; }, 30.0f));
    // The second question asks a number of more than one block whatever the shuffle gave first.
    testing_support::GameDriver driver(play);
    if (game->targetValue == 1) {
        testing_support::DragGroupToTray(*game, *testing_support::BoardGroup(*game, 1), driver);
        ASSERT_TRUE(play.RunUntil([&] { return game->currentVal == 1 && game->takingAnswers; }, 30.0f));
    }
    NumberBlockGroup* right = testing_support::BoardGroup(*game, game->targetValue);
    ASSERT_NE(right, nullptr);
    testing_support::DragGroupToTray(*game, *right, driver);
    play.Advance(0.4f);
    // Landed over the first cell; it waits there a second before flying to the middle.
    const platform::Vector3 tray = game->blockParent->transform()->position();
    EXPECT_NEAR(right->transform()->position().x, tray.x + game->startPos, 0.05f);
    EXPECT_NEAR(right->transform()->position().y, tray.y - 0.15f, 0.05f);
    const std::filesystem::path dir = std::filesystem::path(GAME_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(play.Screenshot((dir / "number_blocks_tray.png").string()));
    EXPECT_TRUE(play.PlayGameOnScreen(*opened));
}

}  // namespace
