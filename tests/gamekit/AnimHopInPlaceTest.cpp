// The hop in place: a restart mid-hop, sounds only when asked, the hop by itself after start.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "gamekit/AnimHopInPlace.h"
#include "gamekit/KitServices.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "support/TestEngine.h"

namespace {

using platform::Vector3;
using testing_support::TestEngine;

class AnimHopInPlaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit::services().playOneShot = [this](const std::string& key, float, kit::Action, float, float) {
            sounds.push_back(key);
            return 0.0f;
        };
        go = platform::GameObject::Create("Letter");
        go->transform()->SetLocalPosition(Vector3(1, 2, 0));
    }
    void TearDown() override { kit::ResetServices(); }

    AnimHopInPlace* AddHop(bool startDefault) {
        // Added inside a batch, so the template value is set before the first frame runs it.
        platform::BuildBatch batch;
        auto* hop = go->AddComponent<AnimHopInPlace>();
        hop->startDefault = startDefault;
        return hop;
    }
    static int FramesFor(float seconds) {
        return static_cast<int>(std::lround(seconds / TestEngine::kFrame));
    }
    float Y() const { return go->transform()->localPosition().y; }

    TestEngine engine;
    platform::GameObject* go = nullptr;
    std::vector<std::string> sounds;
};

TEST_F(AnimHopInPlaceTest, RestartMidHopStartsAgainFromTheGround) {
    AnimHopInPlace* hop = AddHop(false);
    engine.Step();
    hop->StartHop(false);
    for (int i = 0; i < FramesFor(0.2f); ++i) engine.Step();
    ASSERT_GT(Y(), 3.5f);  // in the air
    platform::Sequence first = hop->seq;

    hop->StartHop(false);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FLOAT_EQ(Y(), 2.0f);
    float maxY = Y();
    float minY = Y();
    for (int i = 0; i < FramesFor(5.0f); ++i) {
        engine.Step();
        maxY = std::max(maxY, Y());
        minY = std::min(minY, Y());
    }
    EXPECT_LE(maxY, 2.0f + 2.5f + 0.2f + 1e-3f);  // one hop high above the ground, not above mid-air
    EXPECT_GE(minY, 2.0f - 1e-4f);
    EXPECT_EQ(platform::Tweens::Kill(go->transform()), 1);  // one hop runs
    EXPECT_TRUE(sounds.empty());

    hop->Stop();
    hop->Stop();  // nothing left to stop
}

TEST_F(AnimHopInPlaceTest, DelayedHopSoundsOnEveryLoop) {
    AnimHopInPlace* hop = AddHop(false);
    hop->initialDelayOffset = 0.5f;
    engine.Step();
    hop->StartHopDelayed();
    for (int i = 0; i < FramesFor(0.45f); ++i) engine.Step();
    EXPECT_FLOAT_EQ(Y(), 2.0f);
    EXPECT_TRUE(sounds.empty());
    // A loop lasts 0.25 + 0.15 + 0.24 + 1.0 to 1.4 s.
    for (int i = 0; i < FramesFor(6.0f); ++i) engine.Step();
    EXPECT_GE(sounds.size(), 3u);
    EXPECT_LE(sounds.size(), 4u);
    EXPECT_TRUE(
        std::all_of(sounds.begin(), sounds.end(), [](const std::string& s) { return s == "little_bounce"; }));
}

TEST_F(AnimHopInPlaceTest, HopsByItselfAfterStartUnlessTurnedOff) {
    AddHop(true);
    float maxY = 0.0f;
    for (int i = 0; i < FramesFor(0.6f); ++i) {
        engine.Step();
        maxY = std::max(maxY, Y());
    }
    EXPECT_GT(maxY, 4.0f);
    EXPECT_TRUE(sounds.empty());  // the hop of its own start is silent

    platform::GameObject* still = platform::GameObject::Create("Still");
    {
        platform::BuildBatch batch;
        still->AddComponent<AnimHopInPlace>()->startDefault = false;
    }
    for (int i = 0; i < FramesFor(1.0f); ++i) engine.Step();
    EXPECT_EQ(still->transform()->localPosition(), Vector3());
}

}  // namespace
