// Every developer scene opens on its own (without the first scene), runs 30 s of game time with no
// error and no missing asset, and leaves a screenshot to look at; the game executable opens one by
// name and says so clearly when a name is unknown.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "devscenes/DevScenes.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "shell/GameController.h"
#include "shell/GameQueue.h"
#include "shell/TopicGameLists.h"
#include "support/LogAudit.h"
#include "support/PlayHarness.h"

namespace {

using testing_support::LogAudit;
using testing_support::PlayHarness;

constexpr float kRunSeconds = 30.0f;

// What a developer does in a scene, and when its picture is taken, so the picture shows the effect at
// work. Scenes without an entry are pictured at the end of the run.
struct Look {
    float actAt = 0.0f;
    std::function<void()> act;
    float pictureAt = kRunSeconds;
};

platform::Vector3 CentreOf(const std::string& name) {
    platform::GameObject* go = PlayHarness::FindObject(name);
    if (!go) return {};
    auto* collider = go->GetComponentInChildren<platform::Collider2D>();
    const platform::Vector3 c = collider ? collider->bounds().center : go->transform()->position();
    return {c.x, c.y, 0.0f};
}

void Press(const std::string& button) {
    platform::GameObject* go = PlayHarness::FindObject(button);
    auto* b = go ? go->GetComponent<platform::ui::Button>() : nullptr;
    ASSERT_NE(b, nullptr) << button;
    b->onClick.Invoke();
}

const std::map<std::string, Look>& Looks() {
    static const std::map<std::string, Look> looks = {
        {"DevBackgroundFades", {0.0f, nullptr, 2.6f}},
        {"DevEntranceEffects", {10.0f, [] { Press("Pop"); }, 10.6f}},
        {"DevParticleDemo",
         {5.0f,
          [] {
              Press("PT");
              platform::ScriptedInput::DragWorld({CentreOf("Tile_a"), CentreOf("GameAnswerArea")}, 30);
          },
          6.0f}},
        {"DevEffectsDemo",
         {5.0f,
          [] {
              const platform::Vector3 from = CentreOf("Tile_y");
              platform::ScriptedInput::DragWorld({from, from + platform::Vector3{3.0f, 2.0f, 0.0f}}, 120);
          },
          6.0f}},
    };
    return looks;
}

class DevSceneRun : public ::testing::TestWithParam<std::string> {};

TEST_P(DevSceneRun, RunsThirtySecondsCleanly) {
    if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack";
    const std::string& name = GetParam();
    PlayHarness h;
    ASSERT_TRUE(platform::SceneManager::LoadScene(name));
    h.Step();
    const float start = platform::Time::time();
    const auto found = Looks().find(name);
    const Look look = found != Looks().end() ? found->second : Look{};
    const std::filesystem::path shots = std::filesystem::path(GAME_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(shots);

    h.Advance(look.actAt);
    if (look.act) look.act();
    h.Advance(start + look.pictureAt - platform::Time::time());
    EXPECT_TRUE(h.Screenshot((shots / (name + ".png")).string()));
    h.Advance(start + kRunSeconds - platform::Time::time());

    EXPECT_EQ(PlayHarness::ActiveScene(), name);
    // The content was built: the setup object has done its work and gone.
    EXPECT_EQ(PlayHarness::FindObject("DevSceneSetup"), nullptr);
    const LogAudit audit(h.log());
    EXPECT_TRUE(audit.Errors().empty()) << LogAudit::Join(audit.Errors());
    EXPECT_TRUE(audit.MissingAssets().empty()) << LogAudit::Join(audit.MissingAssets());
    EXPECT_TRUE(audit.Warnings().empty()) << LogAudit::Join(audit.Warnings());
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

// The demo game stands in the game table under its id, and no list of a child's run names it.
TEST(DevScenesTest, TheDemoGameIsBuiltButInNoRunOfAChild) {
    testing_support::TestEngine engine;
    // The particle demo's template key, as the game table names it.
    constexpr const char* kDemoTemplate = "EFFECTS_DEMO";
    EXPECT_EQ(GameController::GameTemplateKey(Constants::GAMES::EFFECTS_DEMO), kDemoTemplate);
    EXPECT_TRUE(platform::Templates::Has(kDemoTemplate));
    auto* queue = platform::GameObject::Create("Queue")->AddComponent<GameQueue>();
    LoadTopicGameLists(*queue);
    const std::vector<Game>* lists[] = {&queue->readingGames,    &queue->mathGames,    &queue->miscGames,
                                        &queue->firstRunReading, &queue->firstRunMath, &queue->firstRunMisc,
                                        &queue->demoGames};
    for (const auto* list : lists) {
        ASSERT_FALSE(list->empty());
        for (const Game& g : *list) EXPECT_NE(g.gameType, Constants::GAMES::EFFECTS_DEMO);
    }
}

using GameRun = testing_support::CommandRun;

GameRun RunGame(const std::string& args) {
    const std::string data = testing_support::MakeTempDir("devscene");
    GameRun run = testing_support::RunCommand(std::string(GAME_BINARY_DIR) + "/game --headless --data-dir " +
                                              data + " " + args);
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
