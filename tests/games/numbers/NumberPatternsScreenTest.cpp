// The pattern, counting and adding games on the real screens, photographed once the answer tiles take
// drags (build/screenshots), then played to their end.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/InputManager.h"
#include "gamekit/Game.h"
#include "support/GameSolver.h"
#include "support/PlayHarness.h"

namespace {

using Cat = Constants::GAME_CATEGORIES;
using G = Constants::GAMES;
using testing_support::PlayHarness;

// Opens one game per case on the full play harness, waits until it takes answers, saves a picture
// of the screen and then has the harness play it to its end. The cases listed at the bottom run as
// separate tests, each with its own harness, and share only the screenshot folder. Without the
// default pack a case is skipped, not failed.
struct ShotCase {
    Cat topic;
    G game;
    int difficulty;
    const char* file;
};

class NumberPatternsScreenTest : public ::testing::TestWithParam<ShotCase> {};

TEST_P(NumberPatternsScreenTest, ShowsItsAnswersOnceTheyTakeDrags) {
    if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack";
    const ShotCase c = GetParam();
    PlayHarness play;
    kit::Game* game = play.OpenGame(c.topic, {c.game}, c.difficulty);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(play.RunUntil(
        [game] { return !game->answerSetObjects.empty() && InputManager::instance()->IsEnabled(); }, 60.0f));
    play.Advance(1.0f);
    const std::filesystem::path dir = std::filesystem::path(GAME_BINARY_DIR) / "screenshots";
    // The folder has to exist before the picture is written. One that is already there is no
    // error, so the cases can run in any order.
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(play.Screenshot((dir / c.file).string()));
    EXPECT_TRUE(play.PlayGameOnScreen(*game));
}

// File names must stay unique, or one case would overwrite the picture of another.
INSTANTIATE_TEST_SUITE_P(MidPlay, NumberPatternsScreenTest,
                         ::testing::Values(ShotCase{Cat::READING, G::SEQUENCES, 3, "sequence_letters.png"},
                                           ShotCase{Cat::MISC, G::SEQUENCES, 1, "sequence_shapes.png"},
                                           ShotCase{Cat::MISC, G::SEQUENCES, 2, "sequence_misc2.png"},
                                           ShotCase{Cat::MATH, G::SEQUENCES, 2, "sequence_numbers.png"},
                                           ShotCase{Cat::MATH, G::SET_COUNT_MATCH, 1, "setcount_1.png"},
                                           ShotCase{Cat::MATH, G::SET_COUNT_MATCH, 3, "setcount_3.png"},
                                           ShotCase{Cat::MATH, G::ARITHMETIC, 1, "arithmetic_1.png"},
                                           ShotCase{Cat::MATH, G::ARITHMETIC, 3, "arithmetic_3.png"}));

}  // namespace
