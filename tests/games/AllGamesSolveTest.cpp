// Every game of every topic list, played by its solver at difficulties 1, 2 and 3 through the real
// screens: the first scene boots on the default pack, a player opens the topic's notebook, the run is
// that one game, and the game must reach its end event with no error logged and no asset it asked for
// missing, every answer judged as the solver's own rule says, a child's wrong answer among them. A game kind
// whose template is not built yet has no case; a built one without a solver fails.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "gamekit/Game.h"
#include "platform/scene/Templates.h"
#include "shell/GameController.h"
#include "shell/TopicGameLists.h"
#include "support/GameSolver.h"
#include "support/LogAudit.h"
#include "support/PlayHarness.h"

namespace {

using Cat = Constants::GAME_CATEGORIES;
using testing_support::LogAudit;
using testing_support::PlayHarness;

struct Case {
    Cat topic;
    Constants::GAMES game;
    int difficulty;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << ::ToString(c.topic) << " " << ::ToString(c.game) << " " << c.difficulty;
}

std::vector<Case> BuiltCases() {
    std::vector<Case> cases;
    for (Cat topic : {Cat::READING, Cat::MATH, Cat::MISC}) {
        for (const Game& entry : TopicGameList(topic)) {
            if (!platform::Templates::Has(GameController::GameTemplateKey(entry.gameType))) continue;
            for (int d = 1; d <= 3; ++d) cases.push_back({topic, entry.gameType, d});
        }
    }
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return ::ToString(info.param.topic) + "_" + ::ToString(info.param.game) + "_" +
           std::to_string(info.param.difficulty);
}

class AllGamesSolveTest : public ::testing::TestWithParam<Case> {};

TEST_P(AllGamesSolveTest, PlaysToItsEndWithNothingMissing) {
    if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack at " << GAME_PACK_DIR;
    const Case c = GetParam();
    ASSERT_NE(testing_support::SolverFor(c.game), nullptr)
        << ::ToString(c.game) << " is built and in a topic list but has no solver in tests/support";

    PlayHarness play;
    kit::Game* game = play.OpenGame(c.topic, {c.game}, c.difficulty);
    ASSERT_NE(game, nullptr) << ::ToString(c.game) << " never came on screen";
    ASSERT_EQ(PlayHarness::CurrentGameKind(), c.game);
    if (game->controlTrackingType != Constants::KNACK_CATEGORIES::NONE) {
        EXPECT_EQ(game->GetDifficulty(), c.difficulty);
    }
    testing_support::Verdicts verdicts(*game);
    EXPECT_TRUE(play.PlayGameOnScreen(*game));
    // The solver made a child's wrong answer and the game judged it so, in every game that judges answers
    // by the knack score (tracing has no wrong answers; select-all-matching ignores other taps and shape
    // cutting brings the shape back, which their solvers check themselves).
    const bool judgesByKnack = c.game != Constants::GAMES::TRACE &&
                               c.game != Constants::GAMES::SELECT_STATIC &&
                               c.game != Constants::GAMES::SHAPE_CUT;
    if (judgesByKnack) {
        EXPECT_GE(verdicts.Wrongs(), 1) << "no wrong answer was judged wrong";
    }

    LogAudit audit(play.log());
    EXPECT_EQ(LogAudit::Join(audit.Errors()), "");
    EXPECT_EQ(LogAudit::Join(audit.MissingAssets()), "");
    EXPECT_EQ(LogAudit::Join(audit.Warnings()), "");
}

INSTANTIATE_TEST_SUITE_P(EveryTopicList, AllGamesSolveTest, ::testing::ValuesIn(BuiltCases()), CaseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(AllGamesSolveTest);

}  // namespace
