// Pictures of the find variants in play, one per topic that plays them, taken through the real screens
// once a few targets are in view, and written to the build folder for a person to look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gamekit/Game.h"
#include "games/find/FindGameView.h"
#include "support/GameSolver.h"
#include "support/PlayHarness.h"

namespace {

using Cat = Constants::GAME_CATEGORIES;
using G = Constants::GAMES;
using testing_support::PlayHarness;

// Takes one picture per row of a table of topic, game and difficulty. A row opens its game through
// the real app, waits until the game's view holds at least four targets, lets a little more time
// pass and saves the screen under the row's file name. That name also becomes the name of the
// test, so it has to be unique in the table.
struct ShotCase {
    Cat topic;
    G game;
    int difficulty;
    const char* file;
};

class FindVariantsScreenTest : public ::testing::TestWithParam<ShotCase> {};

TEST_P(FindVariantsScreenTest, ShowsItsTargetsMidPlay) {
    if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack";
    const ShotCase c = GetParam();
    PlayHarness play;
    kit::Game* game = play.OpenGame(c.topic, {c.game}, c.difficulty);
    ASSERT_NE(game, nullptr);
    const auto* view = testing_support::ViewOf<FindGameView>(*game);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(play.RunUntil([view] { return view->activeItems.size() >= 4; }, 60.0f));
    // A target is listed from the moment it is made, which can be before it is well in view, so
    // the targets get two seconds to move.
    play.Advance(2.0f);
    const std::filesystem::path dir = std::filesystem::path(GAME_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(play.Screenshot((dir / c.file).string()));
}

const ShotCase kShots[] = {
    {Cat::MATH, G::FIND_BUBBLES, 3, "find_bubbles_numbers.png"},
    {Cat::READING, G::FIND_GALLERY, 1, "find_gallery_letters.png"},
    {Cat::MATH, G::FIND_GALLERY, 2, "find_gallery_numbers.png"},
    {Cat::MISC, G::FIND_GALLERY, 3, "find_gallery_shapes.png"},
    {Cat::READING, G::FIND_HOLES, 2, "find_holes_letters.png"},
    {Cat::MATH, G::FIND_HOLES, 1, "find_holes_numbers.png"},
    {Cat::MISC, G::FIND_HOLES, 2, "find_holes_shapes.png"},
    {Cat::READING, G::FIND_STAMPEDE, 1, "find_stampede_letters.png"},
    {Cat::MATH, G::FIND_STAMPEDE, 3, "find_stampede_numbers.png"},
    {Cat::MISC, G::FIND_STAMPEDE, 2, "find_stampede_shapes.png"},
};

INSTANTIATE_TEST_SUITE_P(
    Variants, FindVariantsScreenTest, ::testing::ValuesIn(kShots),
    [](const ::testing::TestParamInfo<ShotCase>& info) {
        // GoogleTest takes letters, digits and underscores in a parameter name, so the four
        // characters of the extension are cut off: find_holes_shapes.png runs as
        // find_holes_shapes.
        return std::string(info.param.file).substr(0, std::string(info.param.file).size() - 4);
    });

}  // namespace
