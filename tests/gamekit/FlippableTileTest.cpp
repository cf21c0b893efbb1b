// Flip cards: which flips act, when a flip ends, flips that overlap, idle flipping and the pop.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Touchable.h"
#include "gamekit/FlippableTile.h"
#include "gamekit/GameTileSet.h"
#include "gamekit/KitServices.h"
#include "gamekit/ParticlesGameTile.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/tween/Tween.h"
#include "support/TestEngine.h"

namespace {

using State = FlippableTile::STATE;
using testing_support::TestEngine;

class FlippableTileTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit::services().playOneShot = [this](const std::string& key, float, kit::Action, float, float) {
            sounds.push_back(key);
            return 0.0f;
        };
        platform::GameObject* go = platform::Templates::Instantiate(FlippableTile::kCardTemplate);
        ASSERT_NE(go, nullptr);
        card = go->GetComponent<FlippableTile>();
        ASSERT_NE(card, nullptr);
    }
    // The sound callback captures the fixture and sits in services shared by other tests, so it
    // has to go before the fixture does.
    void TearDown() override { kit::ResetServices(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }
    static int FramesFor(float seconds) {
        return static_cast<int>(std::lround(seconds / TestEngine::kFrame));
    }

    platform::Vector3 ScaleOf(platform::GameObject* go) const { return go->transform()->localScale(); }
    // Needs loaded content, since it goes through gameTile.
    platform::GameObject* Content() const { return card->gameTile->gameObject(); }
    // Fully turned face up: face and content wide, back narrowed away.
    bool ShowsFace() const {
        // The face and its content are measured against separate base scales, because a forced
        // content scale may differ from that of the tile sides.
        return std::abs(ScaleOf(card->tileFront.get()).x - card->baseScaleTiles) < 1e-4f &&
               std::abs(ScaleOf(Content()).x - card->baseScaleContent) < 1e-4f &&
               std::abs(ScaleOf(card->tileBack.get()).x) < 1e-4f;
    }
    bool ShowsBack() const {
        return std::abs(ScaleOf(card->tileBack.get()).x - card->baseScaleTiles) < 1e-4f &&
               std::abs(ScaleOf(card->tileFront.get()).x) < 1e-4f && std::abs(ScaleOf(Content()).x) < 1e-4f;
    }

    TestEngine engine;
    FlippableTile* card = nullptr;
    std::vector<std::string> sounds;
};

TEST_F(FlippableTileTest, NeverLoadedCardTurnsEitherWay) {
    // A card that has not been loaded reads as FLIPPING, so neither side counts as already showing
    // and a flip either way goes ahead.
    EXPECT_EQ(card->currentState, State::FLIPPING);
    card->FlipDown(false, false);
    // An ordinary turn takes 0.6 s; the two extra frames let its end be handled.
    Frames(FramesFor(0.6f) + 2);
    EXPECT_EQ(card->currentState, State::FACING_DOWN);

    platform::GameObject* other = platform::Templates::Instantiate(FlippableTile::kCardTemplate);
    auto* second = other->GetComponent<FlippableTile>();
    int called = 0;
    second->FlipUp(false, false, [&] { ++called; });
    Frames(FramesFor(0.6f) + 2);
    EXPECT_EQ(second->currentState, State::FACING_UP);
    EXPECT_EQ(called, 1);
}

TEST_F(FlippableTileTest, LoadMountsContentFaceDownAndTouchable) {
    card->LoadTileText("b", 4);
    ASSERT_TRUE(card->gameTile);
    EXPECT_EQ(card->pair, 4);
    EXPECT_TRUE(card->hasContent);
    EXPECT_EQ(card->currentState, State::FACING_DOWN);
    EXPECT_TRUE(card->GetComponent<Touchable>()->isTouchable);
    EXPECT_EQ(Content()->transform()->parent(), card->transform());
    // Content sits 0.1 lower in z than the face, the same direction in which a lift moves the
    // card.
    EXPECT_FLOAT_EQ(Content()->transform()->localPosition().z,
                    card->tileFront->transform()->localPosition().z - 0.1f);
    EXPECT_TRUE(ShowsBack());
    EXPECT_EQ(card->gameTile->GetStringValue(), "b");
}

TEST_F(FlippableTileTest, FlipTowardsTheSideShowingDoesNothing) {
    card->LoadTileText("a", 0);
    card->FlipDown(false, false);
    EXPECT_EQ(card->currentState, State::FACING_DOWN);
    // The state alone would not reveal a turn started by mistake on a side that is already wide,
    // so the tween is checked as well.
    EXPECT_FALSE(platform::Tweens::IsTweening(card->tileBack->transform()));

    card->FlipUp(false, false, nullptr);
    Frames(FramesFor(0.6f) + 2);
    ASSERT_EQ(card->currentState, State::FACING_UP);

    int called = 0;
    // A flip with nothing to do drops its callback, even when fast and lifted. Code that waits for
    // the callback must check the side showing first.
    card->FlipUp(true, true, [&] { ++called; });
    Frames(FramesFor(0.6f));
    EXPECT_EQ(called, 0);
    EXPECT_EQ(card->currentState, State::FACING_UP);
    EXPECT_TRUE(ShowsFace());
}

TEST_F(FlippableTileTest, FlipUpEndsWhenEverySideHasTurned) {
    struct Case {
        bool doFast;
        bool lift;
        float seconds;  // from the call to the callback
    };
    // A turn takes 0.6 s, or 0.35 s when fast, and a lift puts 0.141 s in front of it. Fast with
    // lift therefore ends after 0.141 + 0.35 = 0.491 s.
    const Case cases[] = {{false, false, 0.6f},
                          {true, false, 0.35f},
                          {true, true, 0.141f + 0.35f},
                          {false, true, 0.141f + 0.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "doFast " << c.doFast << " lift " << c.lift);
        card->LoadTileText("a", 0);
        // Read before the flip, because a lift changes z within the call itself, before a frame
        // has run.
        const float frontZ = card->tileFront->transform()->localPosition().z;
        int called = 0;
        int frame = 0;
        int calledAt = -1;
        card->FlipUp(c.doFast, c.lift, [&] {
            ++called;
            calledAt = frame;
        });
        EXPECT_EQ(card->currentState, State::FLIPPING);
        if (c.lift) {
            EXPECT_FLOAT_EQ(card->tileFront->transform()->localPosition().z, frontZ - 1.0f);
        }
        // Runs 20 frames beyond the expected end so that a second callback would be counted too.
        for (frame = 1; frame <= FramesFor(c.seconds) + 20; ++frame) {
            engine.Step();
            // Never read as facing up while a side is still turning.
            if (card->currentState == State::FACING_UP) {
                EXPECT_TRUE(ShowsFace()) << "frame " << frame;
            }
        }
        EXPECT_EQ(called, 1);
        // The callback may land up to two frames off the expected time.
        EXPECT_NEAR(calledAt * TestEngine::kFrame, c.seconds, 2.5f * TestEngine::kFrame);
        EXPECT_EQ(card->currentState, State::FACING_UP);
        EXPECT_TRUE(ShowsFace());
        // Dropped back onto the table.
        EXPECT_FLOAT_EQ(card->tileFront->transform()->localPosition().z, frontZ);
        EXPECT_NEAR(card->tileFront->transform()->localPosition().y, 0.0f, 1e-5f);

        // Turns the card back and checks the other side, so each case covers both directions.
        card->FlipDown(false, false);
        Frames(FramesFor(0.6f) + 2);
        EXPECT_EQ(card->currentState, State::FACING_DOWN);
        EXPECT_TRUE(ShowsBack());
    }
}

TEST_F(FlippableTileTest, FlipStartedMidTurnTakesOver) {
    card->LoadTileText("a", 0);
    int called = 0;
    card->FlipUp(false, false, [&] { ++called; });
    // Halfway through the 0.6 s turn, when neither side is at full width.
    Frames(FramesFor(0.3f));
    card->FlipDown(false, false);
    // 1.5 s outlasts both the rest of the first turn and the whole second one. If the first were
    // still running, its end would show here as FACING_UP or as a callback.
    for (int i = 0; i < FramesFor(1.5f); ++i) {
        engine.Step();
        EXPECT_NE(card->currentState, State::FACING_UP) << "frame " << i;
    }
    EXPECT_EQ(card->currentState, State::FACING_DOWN);
    EXPECT_EQ(called, 0);  // the flip that was taken over never ends
    EXPECT_TRUE(ShowsBack());

    // The other way round, with lifts: the card is lifted once and ends on the table.
    const float frontZ = card->tileFront->transform()->localPosition().z;
    card->FlipDown(true, true);  // facing down already: nothing
    card->FlipUp(true, true, [&] { ++called; });
    // A fast lifted flip needs 0.491 s, so the flip down at 0.25 s and the flip up at 0.35 s each
    // cut into one that is still under way.
    Frames(FramesFor(0.25f));
    card->FlipDown(true, true);
    Frames(FramesFor(0.1f));
    card->FlipUp(true, true, [&] { ++called; });
    // Three lifted flips have started, yet the card is one unit up and not three: a flip that
    // takes over must not add its lift to the one before.
    EXPECT_FLOAT_EQ(card->tileFront->transform()->localPosition().z, frontZ - 1.0f);
    Frames(FramesFor(1.0f));
    EXPECT_EQ(card->currentState, State::FACING_UP);
    // Both upward flips carry a callback that raises the counter, but only the last one reaches
    // its end.
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(ShowsFace());
    EXPECT_FLOAT_EQ(card->tileFront->transform()->localPosition().z, frontZ);
}

TEST_F(FlippableTileTest, IdleFlipsUntilStopped) {
    card->LoadTileText("a", 0);
    // After the 0.6 s delay the card turns for 0.6 s and rests for 0.9 s, over and over: up from
    // 0.6 to 1.2 s, down from 2.1 to 2.7 s, up again from 3.6 to 4.2 s. The checks below fall
    // between or on these times.
    card->DoIdle(0.6f);
    Frames(FramesFor(0.5f));
    EXPECT_EQ(card->currentState, State::FACING_DOWN);
    EXPECT_TRUE(sounds.empty());
    Frames(FramesFor(0.8f));  // 1.3 s: turned up at 1.2 s
    EXPECT_EQ(card->currentState, State::FACING_UP);
    EXPECT_EQ(sounds, (std::vector<std::string>{"tile_flip"}));
    Frames(FramesFor(1.5f));  // 2.8 s: turned down again at 2.7 s
    EXPECT_EQ(card->currentState, State::FACING_DOWN);
    Frames(FramesFor(0.8f));  // 3.6 s: turning up again
    EXPECT_EQ(card->currentState, State::FLIPPING);
    Frames(FramesFor(0.7f));  // 4.3 s: up
    EXPECT_EQ(card->currentState, State::FACING_UP);
    // Two turns up and one down have made two sounds, so the turn down is silent.
    EXPECT_EQ(sounds.size(), 2u);

    // Stopped while facing up: it turns down and stays down.
    card->StopIdle();
    EXPECT_FALSE(card->isIdle);
    // StopIdle starts the turn down within the call, so the state has changed before the next
    // frame.
    EXPECT_EQ(card->currentState, State::FLIPPING);
    // A full idle round is 0.6 + 0.9 + 0.6 + 0.9 = 3 s, so a routine left running would have
    // turned the card up and sounded again within 4 s.
    Frames(FramesFor(4.0f));
    EXPECT_EQ(card->currentState, State::FACING_DOWN);
    EXPECT_TRUE(ShowsBack());
    EXPECT_EQ(sounds.size(), 2u);
}

TEST_F(FlippableTileTest, StopIdleOnACardFacingDownOnlyStopsTheRoutine) {
    card->LoadTileText("a", 0);
    card->DoIdle(0.0f);
    card->DoIdle(0.0f);       // a second start replaces the first
    Frames(FramesFor(2.2f));  // up at 0.6 s, down from 1.5 s to 2.1 s
    ASSERT_EQ(card->currentState, State::FACING_DOWN);
    // Two routines side by side would have sounded twice by now.
    EXPECT_EQ(sounds.size(), 1u);
    card->StopIdle();
    EXPECT_EQ(card->currentState, State::FACING_DOWN);
    // The card is already down, so stopping must not start another turn.
    EXPECT_FALSE(platform::Tweens::IsTweening(card->tileBack->transform()));
    Frames(FramesFor(5.0f));
    EXPECT_EQ(card->currentState, State::FACING_DOWN);
    EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(FlippableTileTest, SpriteContentTakesTheForcedScale) {
    // Set before loading, so that the content is mounted at this scale.
    card->ForceBaseScaleContent(0.82f);
    card->LoadTileSprite(
        platform::Sprite::Create(platform::Texture::White(), {0.5f, 0.5f}, 100.0f, "img_cat"));
    ASSERT_TRUE(card->gameTile);
    // Measured in y, because x is zero while the card lies face down; all three axes are compared
    // after the flip up.
    EXPECT_FLOAT_EQ(ScaleOf(Content()).y, 0.82f);
    // The sprite's name becomes the tile's object name, the value it is known by.
    EXPECT_EQ(dynamic_cast<GameTileSet*>(card->gameTile.get())->setObjName, "img_cat");
    card->FlipUp(false, false, nullptr);
    Frames(FramesFor(0.6f) + 2);
    EXPECT_EQ(ScaleOf(Content()), platform::Vector3(0.82f, 0.82f, 0.82f));

    // Loading again replaces the content rather than stacking a second one on the face.
    platform::Ref<platform::GameObject> old = Content();
    card->LoadTileSprite(
        platform::Sprite::Create(platform::Texture::White(), {0.5f, 0.5f}, 100.0f, "img_dog"));
    // The replaced content is gone after a frame, and the reference held to it then reads as
    // empty.
    engine.Step();
    EXPECT_FALSE(old);
    EXPECT_EQ(card->currentState, State::FACING_DOWN);
}

TEST_F(FlippableTileTest, PopLeavesAnEmptyUntouchableCardUntilReset) {
    card->LoadTileText("a", 0);
    card->FlipUp(true, false, nullptr);
    // Just past the 0.35 s of a fast turn, so the pop starts from a card that is fully face up.
    Frames(FramesFor(0.4f));
    // Held separately, because the pop moves the particles out of the content and the test still
    // has to find them afterwards.
    platform::Ref<ParticlesGameTile> particles = card->gameTile->particles;
    ASSERT_TRUE(particles);

    card->DoPop();
    EXPECT_FALSE(card->hasContent);
    EXPECT_FALSE(card->GetComponent<Touchable>()->isTouchable);
    // The particles move from the content to the card at once. Left where they were, they would be
    // switched off with the content, which is inactive half a second later.
    EXPECT_EQ(particles->transform()->parent(), card->transform());
    Frames(FramesFor(0.5f));
    EXPECT_FALSE(Content()->activeSelf());
    for (auto* spr : card->tileFront->GetComponentsInChildren<platform::SpriteRenderer>(true))
        EXPECT_NEAR(spr->color.a, 0.0f, 1e-4f);
    Frames(FramesFor(0.3f));
    ASSERT_TRUE(particles);
    EXPECT_EQ(particles->transform()->parent(), nullptr);  // left at the top so its burst ends on its own

    card->ResetAfterPop();
    Frames(2);
    EXPECT_EQ(card->currentState, State::FACING_DOWN);
    // The pop faded the face out, so the reset has to restore both the opacity and the widths:
    // back at 1.25, face at zero in x.
    EXPECT_EQ(ScaleOf(card->tileFront.get()), platform::Vector3(0, 1.25f, 1.25f));
    EXPECT_EQ(ScaleOf(card->tileBack.get()), platform::Vector3(1.25f, 1.25f, 1.25f));
    for (auto* spr : card->tileFront->GetComponentsInChildren<platform::SpriteRenderer>(true))
        EXPECT_NEAR(spr->color.a, 1.0f, 1e-4f);
    // The reset card shows its back but holds no content, so it stays untouchable; loading is what
    // makes a card touchable.
    EXPECT_FALSE(card->GetComponent<Touchable>()->isTouchable);

    card->UnloadTile();
    EXPECT_FALSE(card->gameTile);
    card->UnloadTile();  // nothing left to unload
}

}  // namespace
