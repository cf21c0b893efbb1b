// The tracing game in the real app, one run per topic: from the home screen into the topic, whose run is
// the tracing game alone, traced stroke by stroke by the solver to its end. A picture of each figure in
// the middle of its last stroke is written to the build folder for a person to look at.

#include <gtest/gtest.h>

#include <string>

#include "games/shapes/TraceableObject.h"
#include "games/shapes/TracingGameView.h"
#include "support/LogAudit.h"
#include "support/PlayHarness.h"
#include "support/TracingSolver.h"

namespace {

using testing_support::GameDriver;
using testing_support::LogAudit;
using testing_support::PlayHarness;
using Cat = Constants::GAME_CATEGORIES;

struct TopicRun {
    Cat topic;
    const char* picture;
};

class TracingPlayThroughTest : public ::testing::TestWithParam<TopicRun> {};

TEST_P(TracingPlayThroughTest, TracesItsFigureToTheEnd) {
    if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack at " << GAME_PACK_DIR;
    const TopicRun run = GetParam();
    PlayHarness play;
    kit::Game* game = play.OpenGame(run.topic, {Constants::GAMES::TRACE});
    ASSERT_NE(game, nullptr);
    const auto* view = testing_support::ViewOf<TracingGameView>(*game);
    ASSERT_NE(view, nullptr);

    GameDriver driver(play);
    ASSERT_TRUE(driver.RunUntil([view] { return testing_support::TracerReady(*view); }, 20.0f));
    TraceableObject* figure = view->targetObject.get();
    ASSERT_NE(figure, nullptr);
    while (!figure->IsLastStroke()) {
        ASSERT_TRUE(testing_support::TraceActiveStroke(*view, driver));
        ASSERT_TRUE(driver.RunUntil([view] { return testing_support::TracerReady(*view); }, 20.0f));
    }
    // Part of the last stroke: paint on what has been traced, the tracer where the finger left it.
    std::vector<platform::Vector3> path = testing_support::StrokeFingerPath(*view, 0.25f);
    path.resize(path.size() * 6 / 10);
    driver.Drag(path, static_cast<int>(path.size()));
    EXPECT_FALSE(figure->blotches.empty());
    EXPECT_FALSE(figure->IsComplete());
    EXPECT_TRUE(play.Screenshot(std::string(GAME_BINARY_DIR) + "/" + run.picture));

    std::string why;
    EXPECT_TRUE(testing_support::SolveTracing(*game, driver, why)) << why;
    EXPECT_TRUE(figure->IsComplete());
    LogAudit audit(play.log());
    EXPECT_EQ(LogAudit::Join(audit.Errors()), "");
    EXPECT_EQ(LogAudit::Join(audit.MissingAssets()), "");
}

INSTANTIATE_TEST_SUITE_P(EveryTopic, TracingPlayThroughTest,
                         ::testing::Values(TopicRun{Cat::MATH, "tracing_digit.png"},
                                           TopicRun{Cat::READING, "tracing_letter.png"},
                                           TopicRun{Cat::MISC, "tracing_shape.png"}),
                         [](const auto& info) { return ::ToString(info.param.topic); });

}  // namespace
