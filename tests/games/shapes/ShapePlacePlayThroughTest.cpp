// The shape-matching game in the real app at each difficulty: from the home screen into the shapes topic,
// whose run is this game alone, played round by round by the solver to its end. Pictures of the first
// round and of a later one are written to the build folder for a person to look at.

#include <gtest/gtest.h>

#include <string>

#include "gamekit/Game.h"
#include "games/shapes/ShapePlaceGameView.h"
#include "games/shapes/ShapePlaceTile.h"
#include "support/LogAudit.h"
#include "support/PlayHarness.h"
#include "support/ShapePlaceSolver.h"

namespace {

using testing_support::GameDriver;
using testing_support::LogAudit;
using testing_support::PlayHarness;

class ShapePlacePlayThroughTest : public ::testing::TestWithParam<int> {};

// Waits for a tile to place and drops it on its outline; false when none came.
bool PlaceOne(const ShapePlaceGameView& game, GameDriver& driver) {
    ShapePlaceTile* tile = nullptr;
    if (!driver.RunUntil([&] { return (tile = testing_support::TileToPlace(game)) != nullptr; }, 20.0f))
        return false;
    testing_support::DropOn(driver, *tile, *tile->target);
    return true;
}

TEST_P(ShapePlacePlayThroughTest, PlaysEveryRoundToTheEnd) {
    if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack at " << GAME_PACK_DIR;
    const int difficulty = GetParam();
    PlayHarness play;
    kit::Game* game =
        play.OpenGame(Constants::GAME_CATEGORIES::MISC, {Constants::GAMES::SHAPE_PLACE}, difficulty);
    ASSERT_NE(game, nullptr);
    const auto* view = testing_support::ViewOf<ShapePlaceGameView>(*game);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(game->GetDifficulty(), difficulty);
    const std::string name = std::string(GAME_BINARY_DIR) + "/shape_place_" + std::to_string(difficulty);

    play.Advance(0.6f);
    EXPECT_TRUE(play.Screenshot(name + "_intro.png"));
    GameDriver driver(play);
    ASSERT_TRUE(PlaceOne(*view, driver));
    play.Advance(0.5f);
    EXPECT_TRUE(play.Screenshot(name + "_round1.png"));
    while (view->roundCounter < 2) ASSERT_TRUE(PlaceOne(*view, driver));
    ASSERT_TRUE(driver.RunUntil([&] { return testing_support::TileToPlace(*view) != nullptr; }, 20.0f));
    EXPECT_TRUE(play.Screenshot(name + "_round3.png"));
    std::string why;
    testing_support::Verdicts verdicts(*game);
    EXPECT_TRUE(testing_support::SolveShapePlace(*game, driver, why)) << why;
    EXPECT_EQ(verdicts.Wrongs(), 1) << "the solver's one drop on another outline";
    LogAudit audit(play.log());
    EXPECT_EQ(LogAudit::Join(audit.Errors()), "");
    EXPECT_EQ(LogAudit::Join(audit.MissingAssets()), "");
}

INSTANTIATE_TEST_SUITE_P(EveryDifficulty, ShapePlacePlayThroughTest, ::testing::Values(1, 2, 3));

}  // namespace
