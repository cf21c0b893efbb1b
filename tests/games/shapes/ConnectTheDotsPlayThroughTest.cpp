// Connect the dots in the real app, one run per topic: the line pulled through the first dots and held,
// then played to its end by the solver. Pictures of the line mid-play and of the revealed picture are
// written to the build folder for a person to look at.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamekit/Game.h"
#include "gamekit/GameTileText.h"
#include "games/shapes/ConnectTheDotsObject.h"
#include "games/shapes/ConnectTheDotsView.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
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
    unsigned seed;
    const char* firstLabel;
    const char* picture;
};

class ConnectTheDotsPlayThroughTest : public ::testing::TestWithParam<TopicRun> {};

TEST_P(ConnectTheDotsPlayThroughTest, JoinsEveryDotAndRevealsThePicture) {
    if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack at " << GAME_PACK_DIR;
    const TopicRun run = GetParam();
    testing_support::PlayOptions options;
    options.seed = run.seed;
    PlayHarness play(options);
    kit::Game* game = play.OpenGame(run.topic, {Constants::GAMES::CONNECT_THE_DOTS});
    ASSERT_NE(game, nullptr);
    const auto* view = testing_support::ViewOf<ConnectTheDotsView>(*game);
    ASSERT_NE(view, nullptr);

    GameDriver driver(play);
    ASSERT_TRUE(driver.RunUntil(
        [game, view] {
            return game->checkForIdle && testing_support::InputOpen() &&
                   view->tilesPositioned == static_cast<int>(view->connectTiles.size());
        },
        20.0f));
    ASSERT_GE(view->connectTiles.size(), 5u);
    EXPECT_EQ(view->connectTiles.front()->GetComponent<GameTileText>()->text->text, run.firstLabel);
    const std::string name = std::string(GAME_BINARY_DIR) + "/" + run.picture + "_" + view->activeLayout.name;

    // Through the first three dots and on towards the fourth, the finger still down.
    std::vector<platform::Vector3> path;
    for (int i = 0; i < 3; ++i)
        path.push_back(testing_support::CentreOf(view->connectTiles[i]->gameObject()));
    const platform::Vector3 fourth = testing_support::CentreOf(view->connectTiles[3]->gameObject());
    path.push_back({(path.back().x + fourth.x) / 2, (path.back().y + fourth.y) / 2, 0});
    platform::ScriptedInput::DragWorld(path, 90);
    for (int frame = 0; frame < 86; ++frame) play.Step();
    EXPECT_EQ(view->activeTileInd, 2);
    EXPECT_TRUE(play.Screenshot(name + "_line.png"));
    driver.RunUntil([] { return !platform::ScriptedInput::Busy(); }, 2.0f);

    std::string why;
    testing_support::Verdicts verdicts(*game);
    EXPECT_TRUE((*testing_support::SolverFor(Constants::GAMES::CONNECT_THE_DOTS))(*game, driver, why)) << why;
    EXPECT_EQ(view->activeTileInd, static_cast<int>(view->connectTiles.size()) - 1);
    // The solver's one line to a dot out of turn, when a straight one was clear of the other dots.
    EXPECT_LE(verdicts.Wrongs(), 1);
    // The finished picture stands in full.
    EXPECT_NEAR(view->targetSprite->color.a, 1.0f, 0.01f);
    EXPECT_NE(view->targetSprite->sprite, nullptr);
    EXPECT_TRUE(play.Screenshot(name + "_picture.png"));
    LogAudit audit(play.log());
    EXPECT_EQ(LogAudit::Join(audit.Errors()), "");
    EXPECT_EQ(LogAudit::Join(audit.MissingAssets()), "");
}

INSTANTIATE_TEST_SUITE_P(EveryTopic, ConnectTheDotsPlayThroughTest,
                         ::testing::Values(TopicRun{Cat::READING, 11, "a", "connect_letters"},
                                           TopicRun{Cat::MATH, 12, "1", "connect_numbers"},
                                           TopicRun{Cat::MISC, 13, "1", "connect_shapes"}),
                         [](const auto& info) { return ::ToString(info.param.topic); });

}  // namespace
