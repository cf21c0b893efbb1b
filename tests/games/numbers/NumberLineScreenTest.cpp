// The number line and select-all-matching on the real screens, photographed mid-play
// (build/screenshots), then played to their end.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/InputManager.h"
#include "gamekit/Game.h"
#include "gamekit/GameTileNumberLine.h"
#include "games/numbers/NumberLineView.h"
#include "games/numbers/SelectStaticGameView.h"
#include "support/GameSolver.h"
#include "support/PlayHarness.h"

namespace {

using Cat = Constants::GAME_CATEGORIES;
using G = Constants::GAMES;
using testing_support::PlayHarness;

// Creating a directory that already exists is not an error, so tests can call this in any order
// and on repeated runs.
std::filesystem::path ShotDir() {
    const std::filesystem::path dir = std::filesystem::path(GAME_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    return dir;
}

class NumbersOnScreen : public ::testing::Test {
protected:
    // Null stands for a missing pack as well as for a game that did not open. The tests check for
    // the pack first, so that a missing one is a skip and a null here is a failure.
    kit::Game* Open(Cat topic, G kind, int difficulty) {
        if (!PlayHarness::DefaultPackExists()) return nullptr;
        return play.OpenGame(topic, {kind}, difficulty);
    }
    PlayHarness play;
};

TEST_F(NumbersOnScreen, TheNumberLineAfterThreeCountedSlots) {
    if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack";
    kit::Game* game = Open(Cat::MATH, G::NUMBER_LINE, 1);
    ASSERT_NE(game, nullptr);
    const auto* view = testing_support::ViewOf<NumberLineView>(*game);
    ASSERT_NE(view, nullptr);
    testing_support::GameDriver driver(play);
    for (int slot = 0; slot < 3; ++slot) {
        // Waited for before every tap, since input may be off while the last one is handled.
        ASSERT_TRUE(play.RunUntil(
            [&] { return InputManager::instance()->IsEnabled() && !game->answerSetObjects.empty(); }, 30.0f));
        driver.TapObject(view->numberLineTiles[slot]->gameObject());
        // The count must pass the slot before the next tap: after slot 0 it has to reach 1.
        ASSERT_TRUE(play.RunUntil([&] { return view->currentCount > slot; }, 5.0f));
    }
    play.Advance(1.0f);
    EXPECT_TRUE(play.Screenshot((ShotDir() / "number_line.png").string()));
    // Goes on from the three slots already counted, so finishing from the middle of a question is
    // tested too.
    EXPECT_TRUE(play.PlayGameOnScreen(*game));
}

// The file name must differ between cases, or one picture would overwrite another.
struct GridCase {
    Cat topic;
    int difficulty;
    const char* file;
};

// Takes the open play harness from the fixture above and adds the case as a parameter.
class SelectStaticOnScreen : public NumbersOnScreen, public ::testing::WithParamInterface<GridCase> {};

TEST_P(SelectStaticOnScreen, ShowsItsGridOnceItTakesTaps) {
    if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack";
    const GridCase c = GetParam();
    kit::Game* game = Open(c.topic, G::SELECT_STATIC, c.difficulty);
    ASSERT_NE(game, nullptr);
    const auto* view = testing_support::ViewOf<SelectStaticGameView>(*game);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(play.RunUntil(
        [&] { return InputManager::instance()->IsEnabled() && !view->answerTiles.empty(); }, 30.0f));
    // Tiles exist and input is on by now; the extra time lets movement on screen settle before the
    // picture.
    play.Advance(1.5f);
    EXPECT_TRUE(play.Screenshot((ShotDir() / c.file).string()));
    EXPECT_TRUE(play.PlayGameOnScreen(*game));
}

// Reading is opened at two difficulties and maths at one, which makes three separate tests with a
// picture each.
INSTANTIATE_TEST_SUITE_P(MidPlay, SelectStaticOnScreen,
                         ::testing::Values(GridCase{Cat::READING, 1, "select_static_letters.png"},
                                           GridCase{Cat::READING, 2, "select_static_words.png"},
                                           GridCase{Cat::MATH, 1, "select_static_digits.png"}));

}  // namespace
