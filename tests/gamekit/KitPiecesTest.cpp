// The shared screen pieces: the thought bubble's chain, the score board's stars and its waits, the frame
// box's layout and pop, the question banner's place.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamekit/GameFrameBox.h"
#include "gamekit/GameTileText.h"
#include "gamekit/KitServices.h"
#include "gamekit/QuestionPromptArea.h"
#include "gamekit/ScoreBoard.h"
#include "gamekit/ScoreStar.h"
#include "gamekit/ThoughtBubble.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "support/ManagerRig.h"
#include "support/TestEngine.h"

namespace {

// One request to the sound service. One-shots and loops go into the same list in call order, so an
// index such as sounds[2] means the third request of either kind.
struct Sound {
    std::string key;
    float volume;
    float delay;
    float pitch;
};

// Swaps the kit's sound hooks for recorders, so tests assert on requested keys, volumes, delays
// and pitches instead of hearing anything. Derived fixtures that override SetUp must call this one
// first, or objects they create would reach the default services.
class KitPiecesTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit::ResetServices();
        // The Action argument is unnamed and dropped, so nothing that waits for a one-shot's
        // callback runs here. Every call answers 0.35 whatever the key, which keeps any timing
        // built on that result fixed.
        kit::services().playOneShot = [this](const std::string& key, float volume, kit::Action, float delay,
                                             float pitch) {
            sounds.push_back({key, volume, delay, pitch});
            return 0.35f;
        };
        // A loop has no delay or pitch argument, so neutral values are stored. The returned Ref is
        // empty: code under test gets no audio source to work with.
        kit::services().playLoop = [this](const std::string& key, float volume) {
            sounds.push_back({key, volume, 0.0f, 1.0f});
            return platform::Ref<platform::AudioSource>();
        };
    }
    // The hooks capture this fixture, and members are destroyed only after TearDown. Resetting
    // here means nothing that dies with the engine can push into a list that is already gone.
    void TearDown() override { kit::ResetServices(); }

    int Count(const std::string& key) const {
        int n = 0;
        for (const auto& s : sounds) n += s.key == key ? 1 : 0;
        return n;
    }

    // Members are destroyed in reverse order, so the engine is built before the rig and outlives
    // both the rig and the sound list.
    testing_support::TestEngine engine;
    testing_support::ManagerRig rig;
    std::vector<Sound> sounds;
};

// ---- thought bubble ----

class ThoughtBubbleTest : public KitPiecesTest {
protected:
    // Builds a bubble by hand with known timings: each pop lasts 0.3 s and starts 0.2 s after the
    // one before. The tall bubble is a child but not part of the chain list; it becomes the target
    // only after SetTallBubble.
    ThoughtBubble* MakeBubble(int chain, float baseScale) {
        platform::GameObject* go = platform::GameObject::Create("Bubble");
        auto* bubble = go->AddComponent<ThoughtBubble>();
        for (int i = 0; i < chain; ++i)
            bubble->bubbles.emplace_back(
                platform::GameObject::Create("B" + std::to_string(i), go->transform())->transform());
        bubble->bubbleTall = platform::GameObject::Create("Tall", go->transform())->transform();
        bubble->singlenimationDuration = 0.3f;
        bubble->bubbleOffset = 0.2f;
        bubble->bubbleBaseScale = baseScale;
        return bubble;
    }
    float ScaleOf(ThoughtBubble* bubble, size_t i) { return bubble->bubbles[i]->localScale().x; }
};

TEST_F(ThoughtBubbleTest, TheChainGrowsByFifteenHundredthsUpToOneAndReturnsTheSummedTime) {
    ThoughtBubble* bubble = MakeBubble(3, 0.75f);
    // The result is the sum of each bubble's own end time, 0.3 + 0.5 + 0.7 = 1.5 s, not the moment
    // the last pop ends, which is 0.7 s.
    EXPECT_FLOAT_EQ(bubble->AnimateBubbles(nullptr), 0.3f + (0.3f + 0.2f) + (0.3f + 0.4f));
    engine.Advance(1.5f);
    EXPECT_NEAR(ScaleOf(bubble, 0), 0.75f, 1e-4f);
    EXPECT_NEAR(ScaleOf(bubble, 1), 0.9f, 1e-4f);
    // The last bubble does not follow the step of 0.15, which would give 1.05 cut to 1; it ends at
    // a larger size of its own.
    EXPECT_NEAR(ScaleOf(bubble, 2), 1.3f, 1e-4f);
    // Checked before the second bubble animates, since that run would add its own entries. The
    // silent first bubble is still a request, hence three. The last delay is two offsets of 0.2 s.
    ASSERT_EQ(sounds.size(), 3u);
    EXPECT_FLOAT_EQ(sounds[0].volume, 0.0f) << "the first small bubble is silent";
    EXPECT_FLOAT_EQ(sounds[1].pitch, 1.0f);
    EXPECT_FLOAT_EQ(sounds[2].delay, 0.4f);
    EXPECT_FLOAT_EQ(sounds[2].pitch, 0.9f);

    ThoughtBubble* tall = MakeBubble(3, 0.95f);
    tall->SetTallBubble();
    tall->AnimateBubbles(nullptr);
    engine.Advance(1.5f);
    // The step from 0.95 would give 1.10, so this is the case where the cap decides; with the base
    // of 0.75 above, 0.9 stays under it.
    EXPECT_NEAR(ScaleOf(tall, 1), 1.0f, 1e-4f) << "never past 1";
    EXPECT_EQ(tall->GetTargetBubble(), tall->bubbleTall.get());
    EXPECT_NEAR(ScaleOf(tall, 2), 1.1f, 1e-4f);
}

TEST_F(ThoughtBubbleTest, TheTargetPopsInAfterTheChainAndCallsBack) {
    ThoughtBubble* bubble = MakeBubble(3, 0.75f);
    platform::GameObject* target = platform::GameObject::Create("Target");
    // A size other than 1 set before placing shows that the pop returns to the target's own scale
    // and not to a fixed 1.
    target->transform()->SetLocalScale(platform::Vector3(0.8f, 0.8f, 1.0f));
    bubble->PlaceOnBubble(target);
    EXPECT_EQ(target->transform()->parent(), bubble->GetTargetBubble());
    EXPECT_EQ(target->transform()->localPosition(), platform::Vector3(0, 0, -1));
    bool done = false;
    bubble->AnimateBubbles([&] { done = true; });
    engine.Advance(0.45f);
    EXPECT_EQ(target->transform()->localScale().x, 0.0f) << "its pop waits 0.5 s";
    // This brings the clock to 0.85 s, so a pop that began at 0.5 s has at most 0.35 s to finish
    // and call back.
    engine.Advance(0.4f);
    EXPECT_TRUE(done);
    EXPECT_NEAR(target->transform()->localScale().x, 0.8f, 1e-4f);
}

TEST_F(ThoughtBubbleTest, AShortChainPopsItsTargetAtOnceAndASkippedTargetNeverCallsBack) {
    ThoughtBubble* bubble = MakeBubble(1, 0.75f);  // 0.7 s in all: the target's pop would start early
    platform::GameObject* target = platform::GameObject::Create("Target");
    bubble->PlaceOnBubble(target);
    bool done = false;
    bubble->AnimateBubbles([&] { done = true; });
    // Shorter than the 0.5 s that a target waits behind a chain of three, so the callback can only
    // have come if that wait was dropped.
    engine.Advance(0.35f);
    EXPECT_TRUE(done);

    ThoughtBubble* skipped = MakeBubble(3, 0.75f);
    platform::GameObject* hidden = platform::GameObject::Create("Hidden");
    skipped->PlaceOnBubble(hidden);
    // Skipping leaves the target inactive as well as unanimated. A caller that skips must not wait
    // for the callback and has to show the target itself.
    skipped->SkipTargetPopAnim();
    bool called = false;
    skipped->AnimateBubbles([&] { called = true; });
    // Well past the 0.85 s by which an ordinary target on a chain of three has popped, so a late
    // callback would be caught.
    engine.Advance(2.0f);
    EXPECT_FALSE(called);
    EXPECT_FALSE(hidden->activeSelf());
}

TEST_F(ThoughtBubbleTest, AHeldPictureLargerThanTheCloudIsShrunkToFitAndASmallOneKeepsItsSize) {
    auto sprite = [](float w, float h) {
        // Sizes are in pixels, at 100 to the unit: 250 px makes a picture 2.5 units tall.
        return platform::Sprite::Create(platform::Texture::Create(static_cast<int>(w), static_cast<int>(h)),
                                        platform::Rect{0, 0, w, h});
    };
    auto picture = [&](platform::Transform* parent, float w, float h) {
        auto* r = platform::GameObject::Create("Picture", parent)->AddComponent<platform::SpriteRenderer>();
        // A width of 0 leaves the renderer without a sprite, which stands for a picture that has
        // not arrived yet.
        if (w > 0) r->sprite = sprite(w, h);
        return r;
    };
    // A cloud of 3 x 2 units (0.8 of its picture): what it holds keeps to its middle, 1.8 x 1.24 units.
    // The held picture may arrive late: with the placing, while the pop waits its turn, in the middle
    // of the pop, or once the target rests.
    struct Case {
        float side;
        float arrivesAt;  // seconds after the pops began; negative: there at placing
    };
    // The pop starts at 0.5 s and is over by 0.85 s, so 0.3, 0.6 and 1.0 fall before, during and
    // after it. At 2.5 and 1.5 units the larger squares exceed 1.24 and must shrink; 0.9 fits as
    // it is.
    const Case cases[] = {{250, -1}, {150, -1}, {90, -1}, {250, 0.3f}, {250, 0.6f}, {250, 1.0f}, {90, 0.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.side << " px arriving at " << c.arrivesAt << " s");
        ThoughtBubble* bubble = MakeBubble(3, 0.75f);
        platform::Transform* big = bubble->GetTargetBubble();
        // 375 x 250 px is 3.75 x 2.5 units, and the scale of 0.8 makes it the 3 x 2 cloud.
        picture(big, 375, 250)->transform()->SetLocalScale({0.8f, 0.8f, 1});
        platform::GameObject* target = platform::GameObject::Create("Target");
        platform::SpriteRenderer* held = picture(target->transform(), c.arrivesAt < 0 ? c.side : 0, c.side);
        bubble->PlaceOnBubble(target);
        bool popped = false;
        bubble->AnimateBubbles([&] { popped = true; });
        if (c.arrivesAt >= 0) {
            engine.Advance(c.arrivesAt);
            held->sprite = sprite(c.side, c.side);
        }
        // Counted from the arrival, so even the earliest one, at 0.3 s, leaves time for the wait,
        // the pop and the refit.
        engine.Advance(1.5f);
        EXPECT_TRUE(popped);
        const float s = target->transform()->localScale().x;
        EXPECT_FLOAT_EQ(target->transform()->localScale().y, s);
        // Its height in the big bubble's units: the picture's own times its scale.
        const float height = held->sprite->size().y * s;
        if (c.side / 100.0f <= 1.24f) {
            EXPECT_FLOAT_EQ(s, 1.0f) << "never enlarged";
        } else {
            EXPECT_LT(s, 1.0f);
            EXPECT_LE(height, 1.24f + 1e-3f);
            // Guards against shrinking too far. The 2.5 unit picture needs about 1.24 / 2.5 =
            // 0.496; anything at or below 0.446 fails here.
            EXPECT_GT(height, 1.24f * 0.9f) << "as tall as the middle allows";
        }
    }
}

// ---- score board ----

class ScoreBoardTest : public KitPiecesTest {
protected:
    // The base runs first so that the recorders are in place before the template creates the
    // board. The solution tile is set before any engine step, so the board has it when its first
    // frame runs.
    void SetUp() override {
        KitPiecesTest::SetUp();
        platform::GameObject* go = platform::Templates::Instantiate("ScoreBoard");
        ASSERT_NE(go, nullptr);
        board = go->GetComponent<ScoreBoard>();
        tile = platform::Templates::Instantiate("GameTileLetter", go->transform())
                   ->GetComponent<GameTileLetter>();
        board->solutionTile = tile;
    }
    ScoreBoard* board = nullptr;
    GameTileLetter* tile = nullptr;
};

TEST_F(ScoreBoardTest, StarsFillInOrderAndOnlyTheLastReportsItsFlight) {
    engine.Step();
    ASSERT_EQ(board->scoreStars.size(), 5u);
    std::vector<float> results;
    for (int i = 0; i < 3; ++i) results.push_back(board->FillNextStar(platform::Vector3(0, -3, 0)));
    // After three fills this gives 2, the index of the last filled star, while fillableStar is 3,
    // the index of the next one. The two always differ by one here.
    EXPECT_EQ(board->StarFillCount(), 2);
    EXPECT_EQ(board->fillableStar, 3);
    EXPECT_EQ(results, (std::vector<float>{-1.0f, -1.0f, -1.0f}));
    board->FillNextStar(platform::Vector3(0, -3, 0));
    // The last trail starts on its own star: no distance, yet a time above 0, so the game ends.
    const float last = board->FillNextStar(board->scoreStars[4]->transform()->position());
    EXPECT_GT(last, 0.0f);
    EXPECT_EQ(board->FillNextStar(platform::Vector3(0, 0, 0)), -1.0f) << "a full board does nothing";
    // The sixth call on the full board adds no sound, so the count stays at one per star.
    EXPECT_EQ(Count("special_powerup_55"), 5);
    engine.Advance(1.0f);
    EXPECT_EQ(Count("star ping"), 5);
    for (const auto& star : board->scoreStars) EXPECT_TRUE(star->starFilled->activeSelf());
}

TEST_F(ScoreBoardTest, ATrailFliesFourHundredthsOfASecondPerUnit) {
    engine.Step();
    for (int i = 0; i < 4; ++i)
        board->FillNextStar(board->scoreStars[static_cast<size_t>(i)]->transform()->position());
    const platform::Vector3 star = board->scoreStars[4]->transform()->position();
    // The offset (6, 8) is 10 units long, and 10 x 0.04 = 0.4 s. The first four stars are filled
    // beforehand because only the fifth reports a time.
    EXPECT_NEAR(board->FillNextStar(star + platform::Vector3(6, 8, 0)), 0.4f, 1e-5f);
}

TEST_F(ScoreBoardTest, AnEarlyLineUpKeepsTheTuneFromStartingAndWaitsForTheStars) {
    engine.Step();
    bool landed = false;
    // Called one frame in, before the intro tune is due; the next test shows that it has started
    // by 1.3 s when nothing intervenes.
    board->AnimateToStart([&] { landed = true; });
    engine.Advance(1.5f);
    EXPECT_EQ(Count("intro find games loop"), 0);
    EXPECT_EQ(Count("special_powerup_3"), 0) << "the stars are still rising, then 1 s more";
    engine.Advance(0.5f);
    EXPECT_EQ(Count("special_powerup_3"), 1);
    engine.Advance(1.0f);
    EXPECT_TRUE(landed) << "no character here: the target stays, the game goes on";
    const float bottom = board->scoreStars[0]->transform()->position().y;
    for (size_t i = 0; i < 5; ++i) {
        // Five stars spaced 2.5 apart around the middle: x runs -5, -2.5, 0, 2.5, 5.
        EXPECT_NEAR(board->scoreStars[i]->transform()->position().x, (static_cast<float>(i) - 2.0f) * 2.5f,
                    1e-4f);
        EXPECT_NEAR(board->scoreStars[i]->transform()->position().y, bottom, 1e-4f);
    }
    EXPECT_NEAR(bottom, -5.0f + 1.5f, 1e-4f);
}

TEST_F(ScoreBoardTest, TheIntroTuneStartsAfterItsWaitAndTheStarWaitHasALimit) {
    engine.Advance(1.3f);
    EXPECT_EQ(Count("intro find games loop"), 1);
    // Stars that never reach their place: the line-up goes ahead after the limit.
    for (const auto& star : board->scoreStars) {
        // The tween is killed before the star is moved, or the running rise would overwrite the
        // position on the next frame and the star would arrive after all.
        platform::Tweens::Kill(star->transform());
        star->transform()->SetLocalPosition(platform::Vector3(0, 0, 0));
    }
    board->AnimateToStart(nullptr);
    // The limit, then the 1 s pause that follows the stars' wait, then 0.2 s to spare. The warning
    // below tells this path from an ordinary arrival.
    engine.Advance(ScoreBoard::kEntranceWaitLimit + 1.2f);
    EXPECT_EQ(Count("special_powerup_3"), 1);
    EXPECT_TRUE(engine.log().Contains(platform::LogLevel::Warning, "stars' entrance"));
}

TEST_F(ScoreBoardTest, TheButtonExitStopsTheIntroButFillingStillWorks) {
    engine.Step();
    board->StopAllForButtonExit();
    engine.Advance(2.0f);
    EXPECT_EQ(Count("intro find games loop"), 0);
    EXPECT_EQ(board->FillNextStar(platform::Vector3(0, 0, 0)), -1.0f);
    // -1 is the answer both for a star that is not the last and for a full board, so only the
    // moved index proves that the star was filled.
    EXPECT_EQ(board->fillableStar, 1);
}

// ---- frame box and banner ----

TEST_F(KitPiecesTest, TheFrameBoxLaysOutTwoRectanglesAndPopsInFromSixtyPercent) {
    platform::GameObject* go = platform::Templates::Instantiate("GameFrameBox");
    auto* frame = go->GetComponent<GameFrameBox>();
    frame->SetSize(18, 18);
    // Corners lie at half the side, starting at the top right and going by the bottom right to the
    // bottom left. The inner box is inset by 0.15, so 9 becomes 8.85.
    EXPECT_EQ(frame->outerBox->points.front(), platform::Vector3(9, 9, 0));
    EXPECT_EQ(frame->outerBox->points[2], platform::Vector3(-9, -9, 0));
    EXPECT_NEAR(frame->innerBox->points[1].x, 8.85f, 1e-5f);
    EXPECT_NEAR(frame->innerBox->points[1].y, -8.85f, 1e-5f);

    frame->SetSize(12, 12);
    frame->PopIn();
    // Read before any step: the frame is fully transparent until the pop's first frame, where its
    // alpha starts from 0.1.
    EXPECT_EQ(frame->color(), platform::Color(0.5f, 0.5f, 0.5f, 0.0f));
    engine.Step();
    // One frame in: just past 60 % of the side, and the darkening in step with the growth.
    const float share = (frame->_width - 7.2f) / 4.8f;
    EXPECT_GT(share, 0.0f);
    EXPECT_LT(share, 0.2f);
    EXPECT_FLOAT_EQ(frame->_height, frame->_width);
    // The share is how much of the way from 7.2 to 12 is done. At a width of 7.68 it is 0.1, which
    // gives an alpha of 0.19; at full size it gives 1.
    EXPECT_NEAR(frame->color().a, 0.1f + 0.9f * share, 1e-4f);
    engine.Advance(0.35f);
    EXPECT_FLOAT_EQ(frame->_width, 12.0f);
    EXPECT_FLOAT_EQ(frame->color().a, 1.0f);
    EXPECT_EQ(frame->outerBox->color, frame->color());
}

TEST_F(KitPiecesTest, TheBannerSitsBelowTheTopEdgeEvenWhenItKeepsItsText) {
    platform::GameObject* go = nullptr;
    {
        platform::BuildBatch batch;
        go = platform::Templates::Instantiate("QuestionPromptArea");
        auto* banner = go->GetComponent<QuestionPromptArea>();
        // Set together with the text while the batch is open; the checks begin once the scope has
        // closed it. The pointer go is declared outside because it is needed afterwards.
        banner->forcePos = false;
        banner->textArea->text = "kept";
    }
    auto* banner = go->GetComponent<QuestionPromptArea>();
    EXPECT_EQ(banner->textArea->text, "kept");
    engine.Step();
    const float standardY = 5.0f - QuestionPromptArea::Y_DIST_FROM_TOP;
    EXPECT_NEAR(go->transform()->localPosition().y, standardY, 1e-4f);

    banner->StartRoutine(banner->AnimateBasic());
    // No step lies between, so the routine's first part runs inside StartRoutine and the banner
    // never shows at full size before its pop.
    EXPECT_EQ(go->transform()->localScale().x, 0.0f);
    engine.Advance(0.5f);
    EXPECT_NEAR(go->transform()->localScale().x, banner->popInScale, 1e-4f);
    engine.Advance(0.3f);
    EXPECT_NEAR(go->transform()->localScale().x, 1.0f, 1e-4f) << "then it settles at its own size";
    // The pop changes only the scale; the banner must still be at the height it took on its first
    // frame.
    EXPECT_NEAR(go->transform()->position().y, standardY, 1e-4f);
}

}  // namespace
