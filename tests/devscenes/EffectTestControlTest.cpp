// The entrance effects on five sprites: the stagger of the scale-in, pop-in and stamp-in, the fades
// that start together, and a reset before every effect.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "devscenes/EffectTestControl.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "support/TestEngine.h"

namespace {

// Starts each entrance effect on a row of five sprites and compares scale, alpha and visibility
// with expected values at set times. The fixture puts the control and its sprites under one root
// and steps the engine once, so the row has been reset before a test begins. A test starts an
// effect through Press, keeps the time it returns and passes it to At, which steps the engine up
// to each sample. Time only runs forward, so samples of one effect must be taken in rising order.
// The edge test builds its own engine and row instead.
constexpr int kSprites = 5;

class EffectTestControlTest : public ::testing::Test {
protected:
    // The engine member is already built when this body runs, so objects can be created here
    // although it is declared further down.
    EffectTestControlTest() {
        auto* root = platform::GameObject::Create("Effects");
        control = root->AddComponent<EffectTestControl>();
        for (int i = 0; i < kSprites; ++i) {
            auto* go = platform::GameObject::Create("Sprite", root->transform());
            sprites.push_back(go->AddComponent<platform::SpriteRenderer>());
            // Filled in the same loop as sprites, so index i means the same object in both lists.
            control->allSprites1.emplace_back(go);
        }
        engine.Step();  // the start step resets the row
    }

    // Presses the button, then steps until `t` seconds after the press; returns the press time.
    float Press(void (EffectTestControl::*effect)()) {
        (control->*effect)();
        // No step runs between the effect call and this reading, so offset 0 shows what the effect
        // sets at once.
        return platform::Time::time();
    }
    // Steps whole frames, so a sample can come up to a frame late. The 1e-4 slack keeps rounding
    // from costing one frame more. A time already passed returns at once, without going back.
    void At(float pressed, float t) {
        while (platform::Time::time() < pressed + t - 1e-4f) engine.Step();
    }
    float Scale(int i) const { return sprites[static_cast<size_t>(i)]->transform()->localScale().x; }
    float Alpha(int i) const { return sprites[static_cast<size_t>(i)]->color.a; }
    bool Shown(int i) const { return sprites[static_cast<size_t>(i)]->gameObject()->activeSelf(); }

    testing_support::TestEngine engine;
    EffectTestControl* control = nullptr;
    std::vector<platform::SpriteRenderer*> sprites;
};

TEST_F(EffectTestControlTest, TheRowStartsHiddenAndEveryEffectStartsFromAReset) {
    for (int i = 0; i < kSprites; ++i) {
        EXPECT_FALSE(Shown(i));
        EXPECT_EQ(Scale(i), 1.0f);
        EXPECT_EQ(Alpha(i), 1.0f);
    }
    control->turnAllOn();
    for (int i = 0; i < kSprites; ++i) EXPECT_TRUE(Shown(i));
    // Gives the reset something to undone: without this change the alpha check below would pass
    // even if ResetItems left colours alone.
    sprites[2]->color.a = 0.3f;
    control->ResetItems();
    for (int i = 0; i < kSprites; ++i) {
        EXPECT_FALSE(Shown(i));
        EXPECT_EQ(Alpha(i), 1.0f);
    }
}

// Sprite i starts i tenths of a second late and takes 0.4 s, so sprite 4 runs from 0.4 s to 0.8 s.
// The samples at 0.39 s and 0.82 s sit just outside that span.
TEST_F(EffectTestControlTest, ScaleInAndPopInStaggerByATenthPerSprite) {
    // Seconds after the press, sprite, scale.
    struct Point {
        float t;
        int sprite;
        float scale;
        // Wide only for the quad-in sample: halfway through, the scale grows by 2.5 per second, so
        // a sample 0.02 s late is already off by about 0.05.
        float tolerance;
    };
    const struct {
        const char* name;
        void (EffectTestControl::*effect)();
        std::vector<Point> points;
    } cases[] = {
        {"scale-in",
         &EffectTestControl::ScaleIn,
         {{0.0f, 0, 0.0f, 1e-4f},
          {0.42f, 0, 1.0f, 1e-4f},
          {0.39f, 4, 0.0f, 1e-4f},
          {0.6f, 4, 0.25f, 0.05f},  // quad-in: a quarter of the way at half the time
          {0.82f, 4, 1.0f, 1e-4f}}},
        {"pop-in",
         &EffectTestControl::PopIn,
         {{0.2f, 0, 1.1f, 1e-3f},
          {0.3f, 0, 0.9f, 1e-3f},
          {0.42f, 0, 1.0f, 1e-4f},
          {0.6f, 4, 1.1f, 1e-3f},
          {0.7f, 4, 0.9f, 1e-3f},
          {0.82f, 4, 1.0f, 1e-4f}}},
        {"stamp-in",
         &EffectTestControl::FadeStampIn,
         {{0.0f, 0, 2.0f, 1e-4f}, {0.42f, 0, 1.0f, 1e-4f}, {0.39f, 4, 2.0f, 1e-4f}, {0.82f, 4, 1.0f, 1e-4f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine.Advance(1.0f);  // whatever ran before has settled
        const float pressed = Press(c.effect);
        // Sprites still waiting for their turn are active too; until then they are held at the
        // effect's starting scale, 0 for scale-in and 2 for stamp-in.
        for (int i = 0; i < kSprites; ++i) EXPECT_TRUE(Shown(i));
        std::vector<Point> points = c.points;
        // The tables are grouped by sprite, so scale-in lists 0.42 s before 0.39 s. Unsorted, the
        // second sample would be read too late.
        std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.t < b.t; });
        for (const Point& p : points) {
            At(pressed, p.t);
            EXPECT_NEAR(Scale(p.sprite), p.scale, p.tolerance) << "sprite " << p.sprite << " at " << p.t;
        }
    }
}

TEST_F(EffectTestControlTest, FadesReachFullOpacityTogether) {
    const struct {
        const char* name;
        void (EffectTestControl::*effect)();
        // True when the effect only fades and leaves the scale at 1; false when the sprites also
        // grow from 0.
        bool allAtFullSize;
    } cases[] = {
        {"blur-in", &EffectTestControl::BlurIn, true},
        {"fade-pop-in", &EffectTestControl::FadePopIn, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine.Advance(1.0f);
        const float pressed = Press(c.effect);
        for (int i = 0; i < kSprites; ++i) {
            EXPECT_EQ(Alpha(i), 0.0f);
            EXPECT_EQ(Scale(i), c.allAtFullSize ? 1.0f : 0.0f);
        }
        At(pressed, 0.3f);
        // Comparing with sprite 0 in the middle of the fade shows that nobody is delayed; at the
        // end a staggered row would look the same.
        for (int i = 1; i < kSprites; ++i) EXPECT_FLOAT_EQ(Alpha(i), Alpha(0)) << "sprite " << i;
        EXPECT_GT(Alpha(0), 0.5f);
        EXPECT_LT(Alpha(0), 1.0f);
        At(pressed, 0.47f);
        for (int i = 0; i < kSprites; ++i) EXPECT_FLOAT_EQ(Alpha(i), 1.0f) << "sprite " << i;
    }
    // The stamp's fade is staggered with its scale: the last sprite is still clear when the first is done.
    engine.Advance(1.0f);
    const float pressed = Press(&EffectTestControl::FadeStampIn);
    At(pressed, 0.42f);
    EXPECT_FLOAT_EQ(Alpha(0), 1.0f);
    EXPECT_LT(Alpha(4), 0.01f);
    At(pressed, 0.82f);
    EXPECT_FLOAT_EQ(Alpha(4), 1.0f);
}

TEST(EffectTestControlEdgeTest, AnObjectWithoutASpriteOnlyScalesAndIsNamed) {
    testing_support::TestEngine engine;
    auto* control = platform::GameObject::Create("Effects")->AddComponent<EffectTestControl>();
    control->allSprites1.emplace_back(platform::GameObject::Create("Bare"));
    // A null entry in the row must be passed over by the start step and by the effect, without an
    // error in the log.
    control->allSprites1.emplace_back(nullptr);
    engine.Step();
    EXPECT_TRUE(engine.log().Contains("Bare has no sprite"));
    control->FadeStampIn();
    // Longer than the 0.4 s the first entry needs, so its scale has settled at 1 although there
    // was no colour to fade.
    engine.Advance(0.5f);
    EXPECT_NEAR(control->allSprites1[0]->transform()->localScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(engine.log().CountAtLeast(platform::LogLevel::Error), 0);
}

}  // namespace
