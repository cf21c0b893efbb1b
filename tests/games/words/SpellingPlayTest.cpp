// The spelling and correct-spelling games in the real app at each difficulty: from the home screen into
// the letters topic, a picture mid-play written to the build folder (spelling: two letters placed;
// correct spelling: the options of the first round up), then the solver plays to the end.

#include <gtest/gtest.h>

#include <string>

#include "core/InputManager.h"
#include "games/words/CorrectSpellingGame.h"
#include "games/words/SpellingGame.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/scene/Transform.h"
#include "support/GameSolver.h"
#include "support/LogAudit.h"
#include "support/PlayHarness.h"

namespace {

using testing_support::CentreOf;

using testing_support::GameDriver;
using testing_support::PlayHarness;
using Cat = Constants::GAME_CATEGORIES;
using State = SpellingGameAnswerAreaLetter::BoxStates;

class SpellingPlayTest : public ::testing::TestWithParam<int> {
protected:
    kit::Game* Open(Constants::GAMES kind) { return play.OpenGame(Cat::READING, {kind}, GetParam()); }
    void Picture(const std::string& name) {
        EXPECT_TRUE(play.Screenshot(std::string(GAME_BINARY_DIR) + "/" + name + "_" +
                                    std::to_string(GetParam()) + ".png"));
    }
    void NothingWrongInTheLog() {
        testing_support::LogAudit audit(play.log());
        EXPECT_EQ(testing_support::LogAudit::Join(audit.Errors()), "");
        EXPECT_EQ(testing_support::LogAudit::Join(audit.MissingAssets()), "");
    }

    PlayHarness play;
};

TEST_P(SpellingPlayTest, SpellingTwoLettersPlacedThenToTheEnd) {
    if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack at " << GAME_PACK_DIR;
    auto* game = dynamic_cast<SpellingGame*>(Open(Constants::GAMES::SPELLING_INPUT));
    ASSERT_NE(game, nullptr);
    GameDriver driver(play);
    for (int letter = 0; letter < 2; ++letter) {
        ASSERT_TRUE(play.RunUntil(
            [&] { return game->OpenBox() && game->TileForOpenBox() && game->checkForIdle; }, 30.0f));
        SpellingGameAnswerAreaLetter* box = game->OpenBox();
        driver.WaitForInput();
        driver.Drag({CentreOf(game->TileForOpenBox()->gameObject()), CentreOf(box->gameObject())}, 20);
        ASSERT_TRUE(play.RunUntil([&] { return box->currentState == State::Answered; }, 3.0f));
    }
    play.Advance(0.6f);
    Picture("spelling");
    EXPECT_TRUE(play.PlayGameOnScreen(*game));
    NothingWrongInTheLog();
}

TEST_P(SpellingPlayTest, CorrectSpellingOptionsUpThenToTheEnd) {
    if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack at " << GAME_PACK_DIR;
    auto* game = dynamic_cast<CorrectSpellingGame*>(Open(Constants::GAMES::SPELLING_CORRECT));
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(play.RunUntil([&] { return game->checkForIdle && game->RightOption(); }, 30.0f));
    play.Advance(0.3f);
    Picture("correct_spelling");
    GameDriver driver(play);
    driver.TapObject(game->RightOption()->gameObject());
    // The right spelling travels to the middle under the picture and the word is spoken.
    ASSERT_TRUE(play.RunUntil([&] { return !InputManager::instance()->IsEnabled(); }, 3.0f));
    play.Advance(1.0f);
    Picture("correct_spelling_answered");
    EXPECT_TRUE(play.PlayGameOnScreen(*game));
    NothingWrongInTheLog();
}

INSTANTIATE_TEST_SUITE_P(SpellingEachDifficulty, SpellingPlayTest, ::testing::Values(1, 2, 3));

}  // namespace
