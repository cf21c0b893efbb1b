// The game driver's watch on the input gate: a game that leaves a child nothing to tap fails its play
// even when it reaches its end, with the stretch named.

#include <gtest/gtest.h>

#include <string>

#include "core/InputManager.h"
#include "support/GameRig.h"
#include "support/TestGame.h"

namespace {

using testing_support::GameDriver;
using testing_support::GameRig;
using testing_support::TestGame;

// An id no topic plays, so this solver cannot stand in for a real game.
constexpr Constants::GAMES kWatched = Constants::GAMES::COLORING;

struct WatchCase {
    const char* name;
    float shutAtStart;  // seconds the gate stays shut before the first answer
    float shutBetween;  // seconds it is shut between the answers
    bool passes;
    const char* named;  // what the failure says
};

void PrintTo(const WatchCase& c, std::ostream* os) { *os << c.name; }

WatchCase current;

bool SolveWatched(kit::Game& base, GameDriver& driver, std::string& why) {
    auto* game = dynamic_cast<TestGame*>(&base);
    InputManager* input = InputManager::instance();
    if (!game || !input) {
        why = "no test game or input";
        return false;
    }
    input->SetEnabled(false, nullptr, true);
    game->GameStart();
    driver.Advance(current.shutAtStart);
    input->SetEnabled(true, nullptr, true);
    for (int i = 0; i < 3; ++i) {
        driver.Advance(0.5f);
        game->Answer(true);
        input->SetEnabled(false, nullptr, true);
        driver.Advance(current.shutBetween);
        input->SetEnabled(true, nullptr, true);
    }
    return game->gameEndTriggered;
}

const testing_support::SolverRegistration kWatchedSolver{kWatched, SolveWatched};

class SolverInputWatchTest : public ::testing::TestWithParam<WatchCase> {};

TEST_P(SolverInputWatchTest, InputShutTooLongFailsThePlay) {
    current = GetParam();
    GameRig rig;
    auto* game = rig.Make<TestGame>("TestGame", Constants::GAME_CATEGORIES::MATH);
    ASSERT_NE(game, nullptr);
    game->endAfterCorrect = 3;
    const ::testing::AssertionResult played = testing_support::PlayToEnd(kWatched, *game, rig.driver, 120.0f);
    EXPECT_EQ(static_cast<bool>(played), current.passes) << played.message();
    if (!current.passes) {
        EXPECT_NE(std::string(played.message()).find(current.named), std::string::npos) << played.message();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stretches, SolverInputWatchTest,
    ::testing::Values(WatchCase{"ShortPauses", 3.0f, 5.0f, true, ""},
                      WatchCase{"LongIntro", testing_support::kFirstInputWithin + 2.0f, 1.0f, false,
                                "first opened input"},
                      WatchCase{"StuckBetweenAnswers", 1.0f, testing_support::kLongestInputShut + 2.0f, false,
                                "kept input off"}),
    [](const ::testing::TestParamInfo<WatchCase>& info) { return std::string(info.param.name); });

}  // namespace
