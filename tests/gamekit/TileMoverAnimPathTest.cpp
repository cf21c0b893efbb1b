// Drift and snap back of an equation tile: fade steps while it drifts, none after the snap, the
// snap's length.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "gamekit/PathAnimation.h"
#include "gamekit/TileMoverAnimPath.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace {

using platform::Vector3;
using testing_support::TestEngine;

class TileMoverAnimPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        tile = platform::GameObject::Create("EquationTile");
        path = tile->AddComponent<PathAnimation>();
        path->waypoints = {Vector3(2, 1, 0), Vector3(-1, 2, 0), Vector3(0, 0, 0)};
        mover = tile->AddComponent<TileMoverAnimPath>();
        text = platform::GameObject::Create("Text", tile->transform())->AddComponent<platform::TextMesh>();
        text->color = platform::Color(0.2f, 0.4f, 0.6f, 1.0f);
        engine.Step();
    }
    void Frames(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / TestEngine::kFrame)); ++i) engine.Step();
    }

    TestEngine engine;
    platform::GameObject* tile = nullptr;
    PathAnimation* path = nullptr;
    TileMoverAnimPath* mover = nullptr;
    platform::TextMesh* text = nullptr;
};

TEST_F(TileMoverAnimPathTest, DriftFadesUntilSnappedBack) {
    tile->transform()->SetLocalPosition(Vector3(3, -1, 0));
    mover->AnimateOnPath(Vector3(3, -1, 0));
    EXPECT_TRUE(mover->isAnimating);
    EXPECT_EQ(mover->finalTargetPosition, platform::Vector2(3, -1));
    EXPECT_TRUE(path->tween.IsActive());

    // Fade steps follow one another: over a few seconds the text's alpha takes several values.
    int changes = 0;
    float lastAlpha = text->color.a;
    for (int i = 0; i < 180; ++i) {
        engine.Step();
        if (std::abs(text->color.a - lastAlpha) > 1e-4f) ++changes;
        lastAlpha = text->color.a;
        EXPECT_GE(text->color.a, 0.4f - 1e-4f);
        EXPECT_FLOAT_EQ(text->color.r, 0.2f);  // only the alpha fades
    }
    EXPECT_GT(changes, 60);

    const Vector3 here = tile->transform()->localPosition();
    const float dist = std::hypot(here.x - 3.0f, here.y + 1.0f);
    const float wait = mover->SnapToStartPosition(0.9f);
    EXPECT_NEAR(wait, 0.05f * dist * 0.9f + 0.5f, 1e-4f);
    EXPECT_FALSE(mover->isAnimating);
    EXPECT_FALSE(path->tween.IsActive());
    const platform::Color kept = text->color;
    Frames(wait + 0.1f);
    EXPECT_EQ(tile->transform()->localPosition(), Vector3(3, -1, 0));
    EXPECT_NEAR(tile->transform()->localScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(text->color, kept);  // the text keeps the colour it had when the fade stopped
}

TEST_F(TileMoverAnimPathTest, SnapOnATileAtItsPlaceOnlyPops) {
    // Never set to drift: the target is the origin and the base scale 1.
    const float wait = mover->SnapToStartPosition(1.0f);
    EXPECT_FLOAT_EQ(wait, 0.5f);
    float maxScale = 0.0f;
    for (int i = 0; i < 24; ++i) {
        engine.Step();
        maxScale = std::max(maxScale, tile->transform()->localScale().x);
        EXPECT_EQ(tile->transform()->localPosition(), Vector3());
    }
    EXPECT_NEAR(maxScale, 1.1f, 1e-3f);
    EXPECT_NEAR(tile->transform()->localScale().x, 1.0f, 1e-4f);

    mover->DoRandoFade();  // not drifting: no fade step
    EXPECT_FALSE(mover->seq.IsActive());
}

}  // namespace
