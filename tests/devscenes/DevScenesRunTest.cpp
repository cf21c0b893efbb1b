// Every developer scene opens on its own (without the first scene), runs 30 s of game time with no
// error and no missing asset, and leaves a screenshot to look at; the game executable opens one by
// name and says so clearly when a name is unknown.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "devscenes/DevScenes.h"
#include "platform/scene/Scene.h"
#include "support/LogAudit.h"
#include "support/PlayHarness.h"

namespace {

using testing_support::LogAudit;
using testing_support::PlayHarness;

class DevSceneRun : public ::testing::TestWithParam<std::string> {};

TEST_P(DevSceneRun, RunsThirtySecondsCleanly) {
    if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack";
    const std::string& name = GetParam();
    PlayHarness h;
    ASSERT_TRUE(platform::SceneManager::LoadScene(name));
    h.Advance(30.0f);
    EXPECT_EQ(PlayHarness::ActiveScene(), name);
    // The content was built: the setup object has done its work and gone.
    EXPECT_EQ(PlayHarness::FindObject("DevSceneSetup"), nullptr);
    const LogAudit audit(h.log());
    EXPECT_TRUE(audit.Errors().empty()) << LogAudit::Join(audit.Errors());
    EXPECT_TRUE(audit.MissingAssets().empty()) << LogAudit::Join(audit.MissingAssets());
    const std::filesystem::path shots = std::filesystem::path(GAME_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(h.Screenshot((shots / (name + ".png")).string()));
}

// Every scene registered as a developer scene, whichever folder registered it.
INSTANTIATE_TEST_SUITE_P(All, DevSceneRun, ::testing::ValuesIn(devscenes::DevSceneNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(DevScenesTest, TheBuiltScenesAreRegistered) {
    const auto names = devscenes::DevSceneNames();
    for (const char* expected : {"DevTextDances", "DevParticleDemo", "DevEffectsDemo", "DevEntranceEffects",
                                 "DevBackgroundFades", "DevStickerBookDrop"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
        EXPECT_TRUE(platform::SceneManager::HasScene(expected)) << expected;
    }
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

struct GameRun {
    int status = -1;
    std::string output;
};

GameRun RunGame(const std::string& args) {
    GameRun run;
    const std::string data = testing_support::MakeTempDir("devscene");
    const std::string command =
        std::string(GAME_BINARY_DIR) + "/game --headless --data-dir " + data + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::filesystem::remove_all(data);
    return run;
}

TEST(DevScenesTest, TheGameOpensOneByNameAndFallsBackFromAnUnknownOne) {
    if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack";
    const GameRun named = RunGame("--frames 90 --scene DevEntranceEffects");
    EXPECT_EQ(named.status, 0) << named.output;
    EXPECT_EQ(named.output.find("Unknown scene"), std::string::npos) << named.output;

    const GameRun unknown = RunGame("--frames 30 --scene NoSuchScene");
    EXPECT_EQ(unknown.status, 0) << unknown.output;
    EXPECT_NE(unknown.output.find("Unknown scene 'NoSuchScene'; starting from SceneLoader"),
              std::string::npos)
        << unknown.output;
}

}  // namespace
