// The topic notebooks: where they land and rest, the idle hop, taps with input on and off, and the
// flip-book that ends the opening.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/PointerEventData.h"
#include "shell/MonkeyButton.h"
#include "support/ManagerRig.h"
#include "support/TestEngine.h"

namespace {

using Cat = Constants::GAME_CATEGORIES;

// Hears the notebook's events with the clock when they came.
class NotebookListener : public platform::Component {
public:
    std::vector<Cat> clicks;
    // Minus one means not heard yet. The flip-book test steps the engine until openedAt is zero or
    // more.
    float prepAt = -1.0f;
    float openedAt = -1.0f;
    void OnClick(Cat category, MonkeyButton*) { clicks.push_back(category); }
    void OnPrep() { prepAt = platform::Time::time(); }
    void OnOpened() { openedAt = platform::Time::time(); }
};

// Makes a new sprite on each call, so two frames differ as pointers even for the same number. The
// tests compare sprites by pointer, never by pixels.
std::shared_ptr<platform::Sprite> Frame(int i) {
    return platform::Sprite::Create(platform::Texture::Create(4, 4), {0.5f, 0.5f}, 100.0f,
                                    "frame" + std::to_string(i));
}

class MonkeyButtonTest : public ::testing::Test {
protected:
    // Builds a notebook by hand with the renderers, masks and two cover pictures the tests look
    // at. The page sprites are left empty, and the flip-book test adds its own. The batch lives
    // until SetUp returns, so every field is assigned within it.
    void SetUp() override {
        rig.camera->orthographicSize = 8.0f;
        platform::BuildBatch batch;
        platform::GameObject* go = platform::GameObject::Create("Notebook");
        button = go->AddComponent<MonkeyButton>();
        button->category = Cat::MATH;
        button->mainSprite = Frame(100);
        button->downSprite = Frame(101);
        button->mainSpriteRenderer =
            platform::GameObject::Create("Cover", go->transform())->AddComponent<platform::SpriteRenderer>();
        auto* flip =
            platform::GameObject::Create("Flip", go->transform())->AddComponent<platform::SpriteRenderer>();
        flip->SetEnabled(false);
        button->animSpriteRenderer = flip;
        auto* back =
            platform::GameObject::Create("Back", go->transform())->AddComponent<platform::SpriteRenderer>();
        back->SetEnabled(false);
        button->nbBackRenderer = back;
        button->spriteMask1 =
            platform::GameObject::Create("M1", go->transform())->AddComponent<platform::SpriteMask>();
        button->spriteMask2 =
            platform::GameObject::Create("M2", go->transform())->AddComponent<platform::SpriteMask>();
        listener = platform::GameObject::Create("Listener")->AddComponent<NotebookListener>();
        rig.events->MonkeyButtonClicked.Subscribe(listener, &NotebookListener::OnClick);
        rig.events->PrepNextTopic.Subscribe(listener, &NotebookListener::OnPrep);
        rig.events->TopicTransitionComplete.Subscribe(listener, &NotebookListener::OnOpened);
    }
    float Y() const { return button->transform()->position().y; }

    // Members are built in this order and destroyed in reverse, so the rig is made after the
    // engine and goes before it.
    testing_support::TestEngine engine;
    testing_support::ManagerRig rig;
    MonkeyButton* button = nullptr;
    NotebookListener* listener = nullptr;
};

TEST_F(MonkeyButtonTest, DropLandsOnItsLayoutPlaceAndBecomesClickable) {
    // What one layout place should give: the notebook's resting x, the x that DropIn returns for
    // the title, the resting height and the tilt in degrees. The title is 2.5 to the right of the
    // notebook in each row, for example -11.984 + 2.5 = -9.484.
    struct Case {
        int layout;
        float x, titleX, y, tilt;
    };
    for (Case c : {Case{0, -11.984f, -9.484f, 0.25f, -1.0f}, Case{1, -2.5f, 0.0f, 0.3f, 10.0f},
                   Case{2, 6.984f, 9.484f, 0.15f, -2.0f}}) {
        SCOPED_TRACE(c.layout);
        // The same notebook is dropped three times, and the drop before left this true. Without
        // the reset the later check would pass even if landing no longer set it.
        button->isClickable = false;
        int landed = 0;
        // The title's x is returned at once. The notebook's own x and tilt are also final before
        // any time passes; only the height changes during the fall.
        EXPECT_NEAR(button->DropIn(c.layout, 1.0f, [&] { ++landed; }), c.titleX, 1e-4f);
        EXPECT_NEAR(button->transform()->localPosition().x, c.x, 1e-4f);
        EXPECT_GT(Y(), 15.0f);  // above the screen
        // Angles are read back from 0 to 360, so a tilt of -1 is expected as 359 and -2 as 358,
        // while 10 stays as it is.
        EXPECT_NEAR(button->transform()->localEulerAngles().z, c.tilt < 0 ? 360.0f + c.tilt : c.tilt, 1e-3f);
        EXPECT_EQ(button->mainSpriteRenderer->sprite, button->downSprite);
        engine.Advance(1.7f);  // still waiting: the fall starts 0.75 s after the delay
        EXPECT_GT(Y(), 15.0f);
        // With a delay of 1 s the fall starts at 1.75 s. The first advance stops at 1.7 s, just
        // before it, and this one reaches 2.6 s, leaving 0.85 s for the fall to end.
        engine.Advance(0.9f);
        EXPECT_NEAR(Y(), c.y, 1e-3f);
        EXPECT_TRUE(button->isClickable);
        EXPECT_EQ(landed, 1);
        EXPECT_EQ(button->mainSpriteRenderer->sprite, button->mainSprite);
    }
}

TEST_F(MonkeyButtonTest, PlacedAtOnceRestsOneAndAHalfLower) {
    button->StartAlreadyDropped(1);
    EXPECT_NEAR(Y(), 0.3f - 1.5f, 1e-4f);
    EXPECT_NEAR(button->transform()->localPosition().x, -2.5f, 1e-4f);
    EXPECT_EQ(button->mainSpriteRenderer->sprite, button->mainSprite);
}

TEST_F(MonkeyButtonTest, IdleHopComesBackAndCallsBack) {
    button->StartAlreadyDropped(0);
    // Taken after placing, so the hop is measured from the resting height and must return to it
    // within 0.0001, leaving no drift for the next hop.
    const float y0 = Y();
    int done = 0;
    button->DoBounceInPlace(0.25f, [&] { ++done; });
    engine.Advance(0.5f);
    EXPECT_GT(Y(), y0 + 1.0f);  // up in the air
    engine.Advance(0.5f);
    EXPECT_NEAR(Y(), y0, 1e-4f);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(button->isClickable);
}

TEST_F(MonkeyButtonTest, TapRaisesTheClickOnlyWhileInputIsOn) {
    platform::ui::PointerEventData tap;
    rig.input->SetEnabled(false, button->gameObject(), false);
    // The handler is called directly, past any search for what lies under the pointer, so the
    // refusal has to come from the click handling itself.
    button->OnPointerClick(tap);
    EXPECT_TRUE(listener->clicks.empty());
    rig.input->SetEnabled(true, button->gameObject(), false);
    button->OnPointerClick(tap);
    EXPECT_EQ(listener->clicks, std::vector<Cat>{Cat::MATH});
}

TEST_F(MonkeyButtonTest, FlipBookShowsAllButTheLastFrameThenReportsOpen) {
    // Twelve frames: the flip renderer plays the first eleven, and the last becomes the still
    // picture of the back page and of spriteMask2.
    for (int i = 0; i < 12; ++i) button->sprites.push_back(Frame(i));
    button->DoOpen(nullptr, 0.1f, nullptr);
    std::vector<std::shared_ptr<platform::Sprite>> shown;
    bool maskLate = true;  // spriteMask1 follows the frames only from the eighth on
    // Steps one engine frame at a time so that no picture is missed. The clock limit ends the loop
    // if the opening is never reported, and the asserts below then fail.
    while (listener->openedAt < 0.0f && platform::Time::time() < 3.0f) {
        engine.Step();
        auto* flip = button->animSpriteRenderer.get();
        // A picture stays up for several engine steps, so it is noted only when it differs from
        // the last one noted, and only while the flip renderer is on.
        if (flip->enabled() && (shown.empty() || shown.back() != flip->sprite)) {
            shown.push_back(flip->sprite);
            const size_t index = shown.size() - 1;
            if (index <= 6 && button->spriteMask1->sprite) maskLate = false;
            // Frames are counted from zero, so index 7 is the eighth. From there the mask must
            // hold the same picture as the flip renderer within the same step.
            if (index >= 7 && button->spriteMask1->sprite != flip->sprite) maskLate = false;
        }
    }
    ASSERT_GE(listener->openedAt, 0.0f);
    ASSERT_GE(listener->prepAt, 0.0f);
    EXPECT_EQ(shown, std::vector<std::shared_ptr<platform::Sprite>>(button->sprites.begin(),
                                                                    button->sprites.end() - 1));
    EXPECT_TRUE(maskLate);
    EXPECT_EQ(button->nbBackRenderer->sprite, button->sprites.back());
    EXPECT_EQ(button->spriteMask2->sprite, button->sprites.back());
    EXPECT_FALSE(button->mainSpriteRenderer->enabled());
    EXPECT_EQ(button->animSpriteRenderer->maskInteraction,
              platform::SpriteMaskInteraction::VisibleOutsideMask);
    // The wait after PrepNextTopic, then eleven frames of (at least) 0.04 s each.
    EXPECT_GE(listener->openedAt - listener->prepAt, 0.1f + 11 * 0.04f);
    // The upper limit leaves room for each picture to overrun to a whole engine step: the opening
    // must take at least 0.54 s and less than 0.76 s.
    EXPECT_LT(listener->openedAt - listener->prepAt, 0.1f + 11 * 0.06f);
    engine.Advance(0.5f);
    EXPECT_NEAR(button->transform()->localScale().x, MonkeyButton::kOpenScale, 1e-3f);
    EXPECT_NEAR(button->transform()->position().z, -2.0f, 1e-3f);
}

}  // namespace
