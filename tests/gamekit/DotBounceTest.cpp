// The bounce family: ending at rest with one callback, the sideways hop and back, the self-starting
// letter bounce.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "gamekit/BounceAnim.h"
#include "gamekit/DotBounce.h"
#include "gamekit/KitServices.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace {

using platform::Vector3;
using testing_support::TestEngine;

class BounceTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit::services().playOneShot = [this](const std::string& key, float, kit::Action, float, float) {
            sounds.push_back(key);
            return 0.0f;
        };
    }
    void TearDown() override { kit::ResetServices(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }
    static int FramesFor(float seconds) {
        return static_cast<int>(std::lround(seconds / TestEngine::kFrame));
    }
    static bool AtRest(platform::Transform* t, Vector3 position) {
        return (t->localPosition() - position).Magnitude() < 1e-4f &&
               (t->localScale() - Vector3(1, 1, 1)).Magnitude() < 1e-4f;
    }

    TestEngine engine;
    std::vector<std::string> sounds;
};

TEST_F(BounceTest, EndBounceInTheAirFinishesTheLandingThenStopsOnce) {
    auto* dot = platform::GameObject::Create("Dot")->AddComponent<DotBounce>();
    dot->transform()->SetLocalPosition(Vector3(2, 1, 0));
    dot->StartRoutine(dot->StartBounce(0.0f, false, 1));
    Frames(FramesFor(0.4f));
    ASSERT_GT(dot->transform()->localPosition().y, 3.0f);  // in the air

    int ended = 0;
    dot->EndBounce([&] { ++ended; });
    bool landed = false;
    for (int i = 0; i < FramesFor(4.0f); ++i) {
        engine.Step();
        if (dot->transform()->localPosition().y < 1.0f + 1e-4f) landed = true;
    }
    EXPECT_TRUE(landed);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(dot->seq.IsActive());
    EXPECT_TRUE(AtRest(dot->transform(), Vector3(2, 1, 0)));
    // Take-off and landing sounds of the one jump, nothing after the stop.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "little_bounce"), 2);
}

TEST_F(BounceTest, EndBounceBeforeTheStartStopsAtTheFirstCheck) {
    auto* dot = platform::GameObject::Create("Dot")->AddComponent<DotBounce>();
    int ended = 0;
    dot->EndBounce([&] { ++ended; });
    dot->StartRoutine(dot->StartBounce(0.2f, false, 1));
    Frames(FramesFor(2.0f));
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(AtRest(dot->transform(), Vector3()));
    EXPECT_TRUE(sounds.empty());
}

TEST_F(BounceTest, SidewaysHopGoesLeftThenPlaysBackwards) {
    auto* dot = platform::GameObject::Create("Dot")->AddComponent<DotBounce>();
    dot->StartRoutine(dot->StartBounce(0.0f, true, -1));
    // One pass: 1 s at rest, the crouch, the sideways move from 0.21 s into the jump to its end, then
    // the fall and the settle.
    const float pass = 1.0f + 0.125f + 0.21f + 0.45f + 0.3f + 0.15f + 0.15f + 0.166f + 0.04f;
    for (int i = 0; i < FramesFor(0.95f); ++i) {
        engine.Step();
        EXPECT_TRUE(AtRest(dot->transform(), Vector3())) << "frame " << i;
    }
    Frames(FramesFor(1.3f - 0.95f));  // rising, not yet sideways
    EXPECT_NEAR(dot->transform()->localPosition().x, 0.0f, 1e-4f);
    EXPECT_GT(dot->transform()->localPosition().y, 2.0f);
    Frames(FramesFor(0.3f));  // at the top, part way across
    EXPECT_NEAR(dot->transform()->localPosition().y, 5.0f, 1e-3f);
    EXPECT_LT(dot->transform()->localPosition().x, -0.3f);
    EXPECT_GT(dot->transform()->localPosition().x, -0.95f);
    Frames(FramesFor(0.2f));  // across, and the fall has only just begun
    EXPECT_NEAR(dot->transform()->localPosition().x, -1.0f, 1e-3f);
    EXPECT_GT(dot->transform()->localPosition().y, 4.8f);
    Frames(FramesFor(pass + 0.02f) - FramesFor(0.95f) - FramesFor(0.35f) - FramesFor(0.3f) - FramesFor(0.2f));
    EXPECT_NEAR(dot->transform()->localPosition().x, -1.0f, 1e-3f);
    EXPECT_NEAR(dot->transform()->localPosition().y, 0.0f, 1e-3f);

    // Backwards: the hop back first, then the interval at rest.
    Frames(FramesFor(pass - 1.0f));
    EXPECT_TRUE(AtRest(dot->transform(), Vector3())) << dot->transform()->localPosition().x;
    for (int i = 0; i < FramesFor(0.9f); ++i) {
        engine.Step();
        EXPECT_TRUE(AtRest(dot->transform(), Vector3())) << "frame " << i;
    }
    Frames(FramesFor(1.6f));  // the rest of the backward pass, the forward interval, into the hop
    EXPECT_LT(dot->transform()->localPosition().x, -0.1f);  // off to the left again
}

TEST_F(BounceTest, PieceGoneBeforeItsDelayEndsIsLeftAlone) {
    auto* host = platform::GameObject::Create("Game")->AddComponent<DotBounce>();
    platform::GameObject* dotObject = platform::GameObject::Create("Dot");
    auto* dot = dotObject->AddComponent<DotBounce>();
    host->StartRoutine(dot->StartBounce(0.5f, false, 1));
    platform::DestroyImmediate(dotObject);
    Frames(FramesFor(1.0f));
    EXPECT_EQ(engine.log().CountAtLeast(platform::LogLevel::Error), 0);
}

TEST_F(BounceTest, LetterBounceStartsByItselfAfterItsDelay) {
    platform::GameObject* go = platform::GameObject::Create("Letter");
    auto* letter = go->AddComponent<BounceAnim>();
    letter->autoplay = false;  // not read: the letter bounces anyway
    letter->delay = 0.5f;
    letter->peakHeight = 3.0f;
    float maxY = 0.0f;
    for (int i = 0; i < FramesFor(0.45f); ++i) {
        engine.Step();
        maxY = std::max(maxY, go->transform()->localPosition().y);
    }
    EXPECT_EQ(maxY, 0.0f);
    for (int i = 0; i < FramesFor(1.0f); ++i) {
        engine.Step();
        maxY = std::max(maxY, go->transform()->localPosition().y);
    }
    EXPECT_NEAR(maxY, 3.0f, 0.05f);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "little_bounce"), 1);  // at the top only

    int ended = 0;
    letter->EndBounce([&] { ++ended; });
    Frames(FramesFor(4.0f));
    letter->EndBounce();  // keeps the stored callback; nothing is running any more
    Frames(FramesFor(4.0f));
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(AtRest(go->transform(), Vector3()));
}

}  // namespace
