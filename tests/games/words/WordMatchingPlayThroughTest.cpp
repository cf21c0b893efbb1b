// The three games in the real app: from the home screen into their topic, whose run is the one game,
// played to its end by its solver with no error logged and no asset missing. A picture of each in play is
// written to the build folder for a person to look at.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/InputManager.h"
#include "games/words/CapitalLowercaseGame.h"
#include "games/words/CategoryGame.h"
#include "games/words/DragConnectTile.h"
#include "games/words/NamePictureMatchingGame.h"
#include "support/LogAudit.h"
#include "support/PlayHarness.h"

namespace {

using Cat = Constants::GAME_CATEGORIES;
using G = Constants::GAMES;
using testing_support::LogAudit;
using testing_support::PlayHarness;

bool InputOn() {
    InputManager* input = InputManager::instance();
    return input && input->IsEnabled();
}

struct Case {
    Cat topic;
    G game;
    const char* picture;
    // True once the game is in play, with everything on screen, for the picture.
    std::function<bool(BaseGame&)> inPlay;
};

class WordMatchingPlayThroughTest : public ::testing::TestWithParam<Case> {};

TEST_P(WordMatchingPlayThroughTest, PlaysToItsEndInTheRealApp) {
    if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack at " << GAME_PACK_DIR;
    const Case c = GetParam();
    PlayHarness play;
    BaseGame* game = play.OpenGame(c.topic, {c.game}, 2);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(play.RunUntil([&] { return c.inPlay(*game); }, 30.0f));
    play.Advance(0.5f);
    EXPECT_TRUE(play.Screenshot(std::string(GAME_BINARY_DIR) + "/" + c.picture));
    EXPECT_TRUE(play.PlayGameOnScreen(*game));

    LogAudit audit(play.log());
    EXPECT_EQ(LogAudit::Join(audit.Errors()), "");
    EXPECT_EQ(LogAudit::Join(audit.MissingAssets()), "");
}

const Case kCases[] = {
    {Cat::READING, G::UPPER_LOWERCASE, "upper_lowercase_in_play.png",
     [](BaseGame& g) {
         auto& game = dynamic_cast<CapitalLowercaseGame&>(g);
         return InputOn() && game.MatchingChoice() && game.gameStarted;
     }},
    {Cat::READING, G::WORD_PICTURE_MATCH, "word_picture_match_in_play.png",
     [](BaseGame& g) {
         auto& game = dynamic_cast<NamePictureMatchingGame&>(g);
         auto* first = game.clipArts.empty() ? nullptr : game.clipArts[0]->GetComponent<DragConnectTile>();
         return InputOn() && first && first->connector && first->connector->enabled();
     }},
    {Cat::MISC, G::CATEGORY, "category_in_play.png",
     [](BaseGame& g) { return InputOn() && dynamic_cast<CategoryGame&>(g).acceptingAnswers; }},
};

INSTANTIATE_TEST_SUITE_P(WordGames, WordMatchingPlayThroughTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return ::ToString(info.param.game);
                         });

}  // namespace
