// The log watcher: which logged lines send the app home, one return at a time, and the direct reports;
// the usage-reporting switch-off's one line.

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/AnalyticsDisabler.h"
#include "core/ErrorManager.h"
#include "platform/scene/Scene.h"
#include "support/ManagerRig.h"
#include "support/TestEngine.h"

namespace {

// Logs lines and exceptions with a watcher component attached to the rig's managers, then reads
// the result from the hub: IsWiping() turning true means the app is on its way home. SetUp adds
// the watcher first and clears the log after it, so text checks see only what the test itself
// caused. A return takes simulated time, so tests run the engine until the wipe ends before they
// check the scene or log a fresh failure.
class ErrorManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"SceneSplash", "SceneGame"}) {
            if (!platform::SceneManager::HasScene(name)) platform::SceneManager::RegisterScene(name, [] {});
        }
        watcher = rig.managers->AddComponent<ErrorManager>();
        engine.log().Clear();
    }
    testing_support::TestEngine engine;
    testing_support::ManagerRig rig;
    ErrorManager* watcher = nullptr;
};

TEST_F(ErrorManagerTest, OnlyAnEscapedExceptionSendsTheAppHome) {
    struct Case {
        const char* what;
        platform::LogLevel level;
        const char* text;
        bool goesHome;
    };
    // Each row misses the trigger by one thing, the level or the exact marker text. The rows share
    // one hub without a reset, so a wipe started by one row would fail the rows after it too.
    const Case cases[] = {
        {"error naming the marker", platform::LogLevel::Error, "std::exception: lost", false},
        {"warning", platform::LogLevel::Warning, "std::exception: odd", false},
        {"exception of a named type only", platform::LogLevel::Exception, "std::out_of_range: index 7",
         false},
        {"marker in another case", platform::LogLevel::Exception, "STD::EXCEPTION: shout", false},
    };
    for (const Case& c : cases) {
        platform::Log::Write(c.level, c.text);
        EXPECT_FALSE(rig.hub->IsWiping()) << c.what;
    }
    platform::Log::Exception(std::runtime_error("the game broke"), "Update");
    EXPECT_TRUE(rig.hub->IsWiping());
    ASSERT_TRUE(engine.RunUntil([&] { return !rig.hub->IsWiping(); }, 3.0f));
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "SceneSplash");
}

TEST_F(ErrorManagerTest, ExceptionsDuringItsOwnReturnAreIgnored) {
    platform::Log::Exception(std::runtime_error("first"));
    ASSERT_TRUE(rig.hub->IsWiping());
    engine.Advance(0.2f);
    // Drops the lines of the first return, so the check below can only match a request caused by
    // the second or third exception.
    engine.log().Clear();
    platform::Log::Exception(std::runtime_error("second"));
    platform::Log::Exception(std::runtime_error("third"));
    EXPECT_FALSE(engine.log().Contains("StartReturnToSplash ignored"));  // not even asked
    ASSERT_TRUE(engine.RunUntil([&] { return !rig.hub->IsWiping(); }, 3.0f));
    // Once home, a new failure is watched again.
    platform::Log::Exception(std::runtime_error("later"));
    EXPECT_TRUE(rig.hub->IsWiping());
}

TEST_F(ErrorManagerTest, DirectReportsLogOrGoToTheTopics) {
    watcher->LogSpecific(Constants::ERROR_TYPES::SKIP_GAME);
    EXPECT_TRUE(engine.log().Contains(platform::LogLevel::Error,
                                      "Skip game error received. Proceeding directly to next"));
    EXPECT_FALSE(rig.hub->IsWiping());
    watcher->LogSpecific(Constants::ERROR_TYPES::GAME_LOAD_FAILED);
    EXPECT_TRUE(engine.log().Contains(platform::LogLevel::Error, "Game failed to load"));
    EXPECT_FALSE(rig.hub->IsWiping());
    // Comes last because it starts a wipe, which would break the IsWiping() checks of the two
    // reports that only log.
    watcher->LogSpecific(Constants::ERROR_TYPES::EXIT_TO_MENU);
    EXPECT_TRUE(engine.log().Contains("GO TO TOPICS"));
    EXPECT_TRUE(rig.hub->IsWiping());
}

TEST(AnalyticsDisablerTest, SaysItsLineAtMostOnceALaunch) {
    // Listens before the first call: the count is 1 if this call is the launch's first and 0 if an
    // earlier test used it up, while 2 would mean the second call spoke as well.
    platform::LogCapture capture;
    AnalyticsDisabler::OnRuntimeMethodBeforeSceneLoad();
    AnalyticsDisabler::OnRuntimeMethodBeforeSceneLoad();
    // The engine of an earlier test may already have run it.
    EXPECT_LE(capture.Count("Disabling all Analytics Calls to ensure privacy."), 1);
}

}  // namespace
