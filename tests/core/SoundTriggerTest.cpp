// A tile speaking its value through the sound service (the callback's timing), and the press trigger
// that makes a tile speak only while the input gate is open.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/CoreTestPack.h"
#include "core/SoundManager.h"
#include "core/SoundTrigger.h"
#include "gamekit/GameTile.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/time/Time.h"
#include "support/ManagerRig.h"

namespace {

class SpokenTile : public GameTile {
public:
    std::vector<std::string> asked;
    std::string GetStringValue() override { return "3"; }
    void PlayTileSound(const std::string& value) override { asked.push_back(value); }
};

class SoundTriggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig.pack.Sound("v_n3_1", 1.0f);
        rig.Start<SoundManager>();
        sound = rig.managers->GetComponent<SoundManager>();
        hub.emplace();
        auto* go = platform::GameObject::Create("Tile");
        go->AddComponent<platform::BoxCollider2D>()->size = {2, 2};
        go->AddComponent<SoundTrigger>();
        tile = go->AddComponent<SpokenTile>();
        rig.engine.log().Clear();
    }
    void Tap(platform::Vector3 at) {
        platform::ScriptedInput::TapWorld(at);
        rig.RunUntil([] { return !platform::ScriptedInput::Busy(); }, 1.0f);
        rig.Step();
    }

    core_test::PackRig rig;
    std::optional<testing_support::ManagerRig> hub;
    SoundManager* sound = nullptr;
    SpokenTile* tile = nullptr;
};

TEST_F(SoundTriggerTest, TheTileValueCallbackComesTheClipTimeAfterTheCallNotAfterTheDelay) {
    int done = 0;
    const float start = platform::Time::time();
    float calledAt = -1;
    sound->PlayGameTileValue(tile, 0.5f, [&] {
        ++done;
        calledAt = platform::Time::time();
    });
    EXPECT_TRUE(rig.engine.log().Contains(platform::LogLevel::Info, "0.35"));
    ASSERT_TRUE(rig.RunUntil([&] { return done == 1; }, 2.0f));
    // The clip was still loading, so the wait is the 0.35 s stand-in, and the 0.5 s delay is not added.
    EXPECT_NEAR(calledAt - start, 0.35f, 0.03f);
    rig.Advance(1.5f);
    EXPECT_EQ(done, 1);

    // Without a tile nothing is spoken, and the caller still gets its callback.
    sound->PlayGameTileValue(nullptr, 0.0f, [&] { ++done; });
    EXPECT_TRUE(rig.engine.log().Contains(platform::LogLevel::Warning, "without a tile"));
    ASSERT_TRUE(rig.RunUntil([&] { return done == 2; }, 1.0f));
}

TEST_F(SoundTriggerTest, APressSpeaksOnlyWhileTheGateIsOpenAndOnlyOnItsOwnCollider) {
    Tap({0.5f, 0.5f, 0});
    EXPECT_EQ(tile->asked, std::vector<std::string>{""});
    Tap({5, 5, 0});  // beside the tile
    EXPECT_EQ(tile->asked.size(), 1u);
    hub->input->SetEnabled(false, tile->gameObject(), false);
    Tap({0, 0, 0});
    EXPECT_EQ(tile->asked.size(), 1u);
    hub->input->SetEnabled(true, tile->gameObject(), false);
    Tap({0, 0, 0});
    EXPECT_EQ(tile->asked.size(), 2u);
}

}  // namespace
