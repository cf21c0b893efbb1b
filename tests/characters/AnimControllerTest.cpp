// The clip player's play modes, triggers and stops on a 10-frame clip at 30 frames per second, played on a
// clock stepped at 1/60 s (so each clip frame lasts two engine frames).
#include <gtest/gtest.h>

#include <vector>

#include "FigureFixture.h"
#include "characters/AnimController.h"
#include "platform/time/Time.h"

using chartest::Figure;

namespace {

// Drives a figure's animation player one engine frame at a time and checks which clip frame it
// shows, when completions and triggers fire, and what ends a play. SetUp gives every test a new
// figure whose library holds two clips. A test then fills a request, hands it to PlayAnim and
// steps the engine, mostly through Record. PlayAnim runs the first step of the play itself, so
// whatever belongs to the call has to be read before the engine is stepped again.
class AnimControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        fig = Figure::Make();
        chartest::AddNumberedClip(*fig.lib, "clip", 0, 10);
        chartest::AddNumberedClip(*fig.lib, "other", 10, 3);
    }
    // Frames shown on each engine frame for `frames` engine frames.
    std::vector<int> Record(int frames) {
        std::vector<int> out;
        for (int i = 0; i < frames; ++i) {
            // Stepping comes before reading, so the frame PlayAnim put up inside the call is not
            // in the list.
            engine.Step();
            out.push_back(fig.Shown());
        }
        return out;
    }
    // Declared before fig, so it is constructed first and destroyed last, and the engine outlives
    // the figure that plays on it.
    testing_support::TestEngine engine;
    Figure fig;
};

TEST_F(AnimControllerTest, OnceShowsEveryFrameThenCompletesOnTheLastWithTheHoldValue) {
    std::vector<float> completions;
    // The upper-case name finds the clip stored as "clip", so a request's name is matched without
    // regard to case.
    DataAnimPlayback req("CLIP", AnimPlayMode::Once);
    req.completeCallback = [&](float hold) { completions.push_back(hold); };
    EXPECT_NEAR(fig.player->PlayAnim(req, 1, 0.25f), 10.0f / 30, 1e-5);
    EXPECT_EQ(fig.Shown(), 0);  // the first step runs inside the call
    const std::vector<int> shown = Record(21);
    // Each step adds half a clip frame to the 0 shown by the call: step 1 reaches 0.5 and still
    // shows 0, step 2 reaches 1, and step 18 reaches 9, where the play stays.
    const std::vector<int> expected = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 9, 9};
    EXPECT_EQ(shown, expected);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_FLOAT_EQ(completions[0], 0.25f);
    Record(30);
    EXPECT_EQ(completions.size(), 1u);
    EXPECT_EQ(fig.Shown(), 9);
    // A finished Once play holds its last frame and still counts as playing, so isPlaying cannot
    // be used to detect completion.
    EXPECT_TRUE(fig.player->isPlaying);
}

TEST_F(AnimControllerTest, LoopHoldsFrameZeroForTheLoopDelayAndNeverCompletes) {
    bool completed = false;
    DataAnimPlayback req("clip", AnimPlayMode::Loop, -1, 0.5f);
    req.completeCallback = [&](float) { completed = true; };
    fig.player->PlayAnim(req);
    Record(19);  // frame 9 is up
    EXPECT_EQ(fig.Shown(), 9);
    // 0.5 s is 30 steps of 1/60 s; with the wrap and the one step after the hold that makes 32,
    // all on frame 0.
    const std::vector<int> wrap = Record(32);  // the wrap, 0.5 s of hold and one step
    for (int s : wrap) EXPECT_EQ(s, 0);
    EXPECT_EQ(Record(1).back(), 1);
    Record(200);
    EXPECT_FALSE(completed);
}

TEST_F(AnimControllerTest, PingPongReflectsAtBothEnds) {
    fig.player->PlayAnim(DataAnimPlayback("clip", AnimPlayMode::PingPong));
    float lowest = 100, highest = -100;
    int turns = 0;
    float last = fig.player->activeFrame;
    int direction = 1;
    for (int i = 0; i < 400; ++i) {
        engine.Step();
        const float now = fig.player->activeFrame;
        lowest = std::min(lowest, now);
        highest = std::max(highest, now);
        // Steps that leave the position unchanged are skipped, so a rest at either end is not
        // counted as a turn.
        if (now != last) {
            const int d = now > last ? 1 : -1;
            if (d != direction) ++turns;
            direction = d;
        }
        last = now;
    }
    EXPECT_GE(lowest, -0.5f);
    EXPECT_LE(highest, 9.5f);
    EXPECT_GE(highest, 8.5f);
    // The play starts upward, so the first turn is at the top and the second at the bottom; two
    // turns show that both ends reflect.
    EXPECT_GE(turns, 2);
}

TEST_F(AnimControllerTest, LoopXWithNoPassesCompletesInsideTheCallOnTheLastFrame) {
    for (int loops : {0, -1}) {
        int completions = 0;
        DataAnimPlayback req("clip", AnimPlayMode::LoopX, loops);
        req.completeCallback = [&](float) { ++completions; };
        fig.player->PlayAnim(req);
        // No engine step lies between PlayAnim and this check, so the completion must have come
        // from inside the call.
        EXPECT_EQ(completions, 1) << loops;
        EXPECT_EQ(fig.Shown(), 9);
    }
}

TEST_F(AnimControllerTest, LoopXPlaysItsPassesThenCompletes) {
    int completions = 0;
    DataAnimPlayback req("clip", AnimPlayMode::LoopX, 2);
    req.completeCallback = [&](float) { ++completions; };
    fig.player->PlayAnim(req);
    // One pass is 10 clip frames, or 20 steps. After 21 steps the first pass is over and the
    // second is under way; after 42 both are done.
    Record(21);
    EXPECT_EQ(completions, 0);
    Record(21);
    EXPECT_EQ(completions, 1);
}

TEST_F(AnimControllerTest, TriggersFireOncePerPlayWithHowFarThePlayRanPast) {
    std::vector<std::pair<int, float>> fired;
    DataAnimPlayback req("clip", AnimPlayMode::Loop);
    // The callbacks and their timings are parallel lists paired by index. Frame 3 is added ahead
    // of frame 0 to show that firing follows the play's position, not the order of the lists.
    req.triggers->push_back([&](float d) { fired.push_back({3, d}); });
    req.triggerTimings->push_back(3);
    req.triggers->push_back([&](float d) { fired.push_back({0, d}); });
    req.triggerTimings->push_back(0);
    fig.player->PlayAnim(req);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].first, 0);
    EXPECT_FLOAT_EQ(fired[0].second, 0);
    Record(120);  // several passes
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[1].first, 3);
    EXPECT_FLOAT_EQ(fired[1].second, 1.0f);  // fires at position 3.5
    // The request's lists serve one play: the next play empties them.
    fig.player->PlayAnim(DataAnimPlayback("clip", AnimPlayMode::Once));
    // The test sees the emptying through its own request, so the player works on the request's
    // list and not on a copy. A request that is to be played again needs its triggers added again.
    EXPECT_TRUE(req.triggers->empty());
}

TEST_F(AnimControllerTest, StopAnimEndsAPlayWithPassesLeftWithoutCompletion) {
    int completions = 0;
    DataAnimPlayback req("clip", AnimPlayMode::LoopX, 3);
    req.completeCallback = [&](float) { ++completions; };
    fig.player->PlayAnim(req);
    Record(5);
    const int held = fig.Shown();
    fig.player->StopAnim();
    // Three passes take about 60 steps, so 100 more would bring the completion if the stop had not
    // ended the play.
    Record(100);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(fig.Shown(), held);
    EXPECT_EQ(platform::RunningRoutineCount(), 0);
}

TEST_F(AnimControllerTest, AMissingClipChangesNothingAndTheRunningPlayGoesOn) {
    int completions = 0;
    DataAnimPlayback req("clip", AnimPlayMode::Once);
    req.completeCallback = [&](float) { ++completions; };
    fig.player->PlayAnim(req);
    Record(4);
    // The lookup fails before the running play is touched: -1 comes back in place of a length, and
    // the first request still completes below.
    EXPECT_FLOAT_EQ(fig.player->PlayAnim(DataAnimPlayback("nope", AnimPlayMode::Once)), -1);
    EXPECT_TRUE(engine.log().Contains(platform::LogLevel::Warning, "Animation Not Found: nope in UNKNWON"));
    EXPECT_EQ(fig.player->activeAnim()->name, "clip");
    Record(40);
    EXPECT_EQ(completions, 1);
}

TEST_F(AnimControllerTest, AClipWithoutFramesCountsAsMissing) {
    fig.lib->AddAnim("empty", 13);
    // The layer goes straight onto the new clip because the library's own AddLayer would add one
    // to every clip. The clip thus has a layer but no frames.
    fig.lib->anims.back().AddLayer(1, "face", false, false, "");
    EXPECT_FLOAT_EQ(fig.player->PlayAnim(DataAnimPlayback("empty", AnimPlayMode::Loop)), -1);
    EXPECT_EQ(fig.player->activeAnim(), nullptr);
    EXPECT_EQ(platform::RunningRoutineCount(), 0);
}

TEST_F(AnimControllerTest, AFrameRateOfZeroPlaysAtThirtyWithAWarning) {
    fig.lib->fps = 0;
    EXPECT_NEAR(fig.player->PlayAnim(DataAnimPlayback("clip", AnimPlayMode::Once)), 10.0f / 30, 1e-5);
    EXPECT_TRUE(engine.log().Contains(platform::LogLevel::Warning, "frame rate is 0"));
    DataAnimPlayback own("clip", AnimPlayMode::Once);
    own.fps = 24;
    // The request's own 24 frames per second replaces the library's rate, and speed 0.5 halves it
    // to 12, so 10 frames last 10/12 s.
    EXPECT_NEAR(fig.player->PlayAnim(own, 0.5f), 10.0f / 12, 1e-5);
}

TEST_F(AnimControllerTest, ACompletionMayStartTheNextClipOnTheSamePlayer) {
    DataAnimPlayback first("clip", AnimPlayMode::Once);
    int second = 0;
    first.completeCallback = [&](float) {
        // This request is gone once the callback returns, yet its completion still arrives later,
        // so the player must keep what it needs of it.
        DataAnimPlayback next("other", AnimPlayMode::Once);
        next.completeCallback = [&](float) { ++second; };
        fig.player->PlayAnim(next);
    };
    fig.player->PlayAnim(first);
    // Ten frames and then three take about 26 steps, so 40 cover both plays.
    Record(40);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(fig.player->activeAnim()->name, "other");
}

}  // namespace
