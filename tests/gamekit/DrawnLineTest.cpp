// The drawn line: the mask slides over the line's width, the line ends unmasked, and a second draw
// covers it again first.

#include <gtest/gtest.h>

#include "gamekit/DrawnLine.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace {

using platform::SpriteMaskInteraction;

// Follows a mask as it slides off a line sprite and uncovers it from left to right. The fixture
// builds the sprite, its mask child and the DrawnLine; each test calls DoDrawIn, advances the
// engine to a moment before, during or after the slide, and reads the mask's x and the sprite's
// mask mode. A finished line no longer reacts to masks, so a second draw has to restore that
// first.
class DrawnLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::BuildBatch batch;
        platform::GameObject* go = platform::GameObject::Create("Divider");
        renderer = go->AddComponent<platform::SpriteRenderer>();
        // 200 pixels at 100 per unit: a line two units wide, starting at the object.
        renderer->sprite = platform::Sprite::Create(platform::Texture::Create(200, 20), {0.0f, 0.5f}, 100.0f);
        // The sprite shows where the mask does not cover it, so moving the mask right by the
        // line's two units uncovers it from the left.
        renderer->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
        mask = platform::GameObject::Create("Mask", go->transform())->AddComponent<platform::SpriteMask>();
        line = go->AddComponent<DrawnLine>();
    }
    float MaskX() const { return mask->transform()->localPosition().x; }

    testing_support::TestEngine engine;
    platform::SpriteRenderer* renderer = nullptr;
    platform::SpriteMask* mask = nullptr;
    DrawnLine* line = nullptr;
};

TEST_F(DrawnLineTest, DrawsFromLeftToRightAfterTheDelayThenUnmasks) {
    engine.Step();
    // The result is the drawing time without the delay: 0.5 for a delay of 0.3, and the same for
    // 0.2 and 0 in the other tests.
    EXPECT_FLOAT_EQ(line->DoDrawIn(0.3f), 0.5f);
    EXPECT_TRUE(line->drawn);
    engine.Advance(0.28f);
    EXPECT_NEAR(MaskX(), 0.0f, 1e-4f);  // still waiting
    // The slide runs from 0.3 s to 0.8 s. This stops at 0.58 s, part way across, and the next
    // advance reaches 0.88 s, past the end.
    engine.Advance(0.3f);
    EXPECT_GT(MaskX(), 0.1f);
    EXPECT_LT(MaskX(), 2.0f);
    EXPECT_EQ(renderer->maskInteraction, SpriteMaskInteraction::VisibleOutsideMask);
    engine.Advance(0.3f);
    EXPECT_NEAR(MaskX(), 2.0f, 1e-4f);
    EXPECT_EQ(renderer->maskInteraction, SpriteMaskInteraction::None);
}

TEST_F(DrawnLineTest, SecondDrawHidesTheLineAgainFirst) {
    line->DoDrawIn(0.0f);  // before its first frame: the masks are taken at once
    engine.Advance(0.6f);
    renderer->color = platform::Color(1, 0, 0, 0.5f);
    EXPECT_FLOAT_EQ(line->DoDrawIn(0.2f), 0.5f);
    // Checked before any frame runs, so the mask, the mask mode and the colour must be put back
    // inside the call and not when the delay ends.
    EXPECT_NEAR(MaskX(), DrawnLine::kMaskRestX, 1e-6f);
    EXPECT_EQ(renderer->maskInteraction, SpriteMaskInteraction::VisibleOutsideMask);
    EXPECT_EQ(renderer->color, platform::Color(1, 1, 1, 1));
    // Delay and drawing take 0.2 + 0.5 = 0.7 s, so 0.75 s is just past the end.
    engine.Advance(0.75f);
    EXPECT_NEAR(MaskX(), 2.0f, 1e-4f);
    EXPECT_EQ(renderer->maskInteraction, SpriteMaskInteraction::None);
}

TEST_F(DrawnLineTest, LineWithoutAMaskIsShownAtOnce) {
    // The mask goes before the line's first frame, so there is none to find. The call still
    // returns 0.5, which keeps a caller's timing the same.
    platform::DestroyImmediate(mask->gameObject());
    engine.Step();
    EXPECT_FLOAT_EQ(line->DoDrawIn(0.0f), 0.5f);
    EXPECT_EQ(renderer->maskInteraction, SpriteMaskInteraction::None);
    EXPECT_TRUE(engine.log().Contains(platform::LogLevel::Warning, "needs a sprite and a sprite mask"));
}

}  // namespace
