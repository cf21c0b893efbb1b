// The sorting game in the real app, one run per topic: the buckets with their goals and the tiles out,
// one tile sorted, then played to its end by the solver. A picture of each run mid-play is written to
// the build folder for a person to look at.

#include <gtest/gtest.h>

#include <string>

#include "core/InputManager.h"
#include "gamekit/GameTile.h"
#include "games/shapes/SortBucket.h"
#include "games/shapes/SortBucketGame.h"
#include "platform/physics2d/Collider2D.h"
#include "support/GameSolver.h"
#include "support/LogAudit.h"
#include "support/PlayHarness.h"

namespace {

using testing_support::GameDriver;
using testing_support::LogAudit;
using testing_support::PlayHarness;
using Cat = Constants::GAME_CATEGORIES;

struct TopicRun {
    Cat topic;
    int difficulty;
    const char* picture;
};

class SortPlayThroughTest : public ::testing::TestWithParam<TopicRun> {};

TEST_P(SortPlayThroughTest, SortsEveryTileToTheEnd) {
    if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack at " << GAME_PACK_DIR;
    const TopicRun run = GetParam();
    PlayHarness play;
    auto* game =
        dynamic_cast<SortBucketGame*>(play.OpenGame(run.topic, {Constants::GAMES::SORT}, run.difficulty));
    ASSERT_NE(game, nullptr);

    GameDriver driver(play);
    ASSERT_TRUE(driver.RunUntil(
        [game] { return game->checkForIdle && InputManager::instance()->IsEnabled(); }, 20.0f));
    EXPECT_EQ(game->difficulty, run.difficulty);
    GameTile* first = game->answerTiles.front().get();
    SortBucket* bucket = game->BucketOf(first);
    ASSERT_NE(bucket, nullptr);
    auto centre = [](platform::GameObject* go) {
        const platform::Vector3 c = go->GetComponent<platform::Collider2D>()->bounds().center;
        return platform::Vector3(c.x, c.y, 0);
    };
    driver.Drag({centre(first->gameObject()), centre(bucket->gameObject())}, 20);
    driver.RunUntil([] { return false; }, 1.2f);
    EXPECT_EQ(bucket->topOpenLocation, 1);
    EXPECT_TRUE(play.Screenshot(std::string(GAME_BINARY_DIR) + "/" + run.picture));

    std::string why;
    EXPECT_TRUE((*testing_support::SolverFor(Constants::GAMES::SORT))(*game, driver, why)) << why;
    EXPECT_TRUE(game->answerTiles.empty());
    LogAudit audit(play.log());
    EXPECT_EQ(LogAudit::Join(audit.Errors()), "");
    EXPECT_EQ(LogAudit::Join(audit.MissingAssets()), "");
}

INSTANTIATE_TEST_SUITE_P(EveryTopic, SortPlayThroughTest,
                         ::testing::Values(TopicRun{Cat::MATH, 1, "sort_numbers.png"},
                                           TopicRun{Cat::READING, 3, "sort_letters.png"},
                                           TopicRun{Cat::MISC, 2, "sort_shapes.png"}),
                         [](const auto& info) { return ::ToString(info.param.topic); });

}  // namespace
