// The reaction queue: pauses attach to steps, looping steps rest, and a clip from a replaced chain does
// not move the new chain on.
#include <gtest/gtest.h>

#include "FigureFixture.h"
#include "characters/MonkeyAnimSequence.h"
#include "platform/time/Time.h"

using Anim = Constants::MONKEY_ANIMATIONS;
using chartest::Figure;

namespace {

class MonkeyAnimSequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        fig = Figure::Make();
        // Every reaction clip the queue can ask for; 4 frames each, "animNo" 6.
        int first = 0;
        for (const char* name : {"animStand", "animYes", "animNo", "animSideStand", "animSideOpenSmile",
                                 "animSideTake", "animJump", "animRun"}) {
            const int frames = std::string(name) == "animNo" ? 6 : 4;
            chartest::AddNumberedClip(*fig.lib, name, first, frames);
            first += frames;
        }
        seq = fig.root->AddComponent<MonkeyAnimSequence>();
        seq->Init(fig.player);
    }
    std::string Playing() const {
        DataAnim* a = fig.player->activeAnim();
        return a ? a->name : "";
    }
    // Time from now until the player starts a clip other than the current one (or -1 within `cap`).
    float TimeToNextClip(float cap) {
        const uint64_t id = fig.player->playId();
        const float start = platform::Time::time();
        if (!engine.RunUntil([&] { return fig.player->playId() != id; }, cap)) return -1;
        return platform::Time::time() - start;
    }
    testing_support::TestEngine engine;
    Figure fig;
    MonkeyAnimSequence* seq = nullptr;
};

TEST_F(MonkeyAnimSequenceTest, PausesAttachToTheStepBeforeThemAndALeadingPauseToTheFirst) {
    seq->AddDelay(1);
    seq->AddDelay(2);  // replaces the first
    seq->AddStep(Anim::YES, AnimPlayMode::Once, 1);
    seq->AddDelay(0.5f);
    seq->AddStep(Anim::IDLE, AnimPlayMode::Once, 1);
    ASSERT_EQ(seq->steps.size(), 2u);
    EXPECT_FLOAT_EQ(seq->steps[0].delayBefore, 2);
    EXPECT_FLOAT_EQ(seq->steps[0].delayAfter, 0.5f);
    EXPECT_FLOAT_EQ(seq->steps[1].delayBefore, 0);

    seq->PlayNextStep();
    EXPECT_EQ(Playing(), "");
    EXPECT_NEAR(TimeToNextClip(5), 2.0f, 0.05f);
    EXPECT_EQ(Playing(), "animYes");
    // 4 frames at 30 fps, one frame of wrap, then the half-second pause.
    EXPECT_NEAR(TimeToNextClip(5), 4.0f / 30 + 1.0f / 60 + 0.5f, 0.05f);
    EXPECT_EQ(Playing(), "animStand");
    engine.Advance(1);
    EXPECT_EQ(seq->currentStep, 2);
}

TEST_F(MonkeyAnimSequenceTest, ALoopingStepRestsUntilStopAndANewChainThenPlays) {
    seq->AddStep(Anim::SIDE_IDLE, AnimPlayMode::Loop, 1);
    seq->AddStep(Anim::IDLE, AnimPlayMode::Once, 1);
    seq->PlayNextStep();
    engine.Advance(3);
    EXPECT_EQ(Playing(), "animSideStand");
    EXPECT_EQ(seq->currentStep, 0);
    seq->Stop();
    seq->AddStep(Anim::YES, AnimPlayMode::Once, 1);
    seq->PlayNextStep();
    EXPECT_EQ(Playing(), "animYes");
}

TEST_F(MonkeyAnimSequenceTest, ACompletionFromAReplacedChainDoesNotAdvanceTheNewOne) {
    seq->AddStep(Anim::YES, AnimPlayMode::Once, 1);
    seq->PlayNextStep();
    engine.Advance(0.05f);
    // A new chain with a leading pause longer than what is left of the yes clip.
    seq->Stop();
    seq->AddDelay(0.5f);
    seq->AddStep(Anim::SIDE_SMILE_WIDE, AnimPlayMode::Once, 1);
    seq->AddStep(Anim::IDLE, AnimPlayMode::Once, 1);
    seq->PlayNextStep();
    engine.Advance(0.3f);  // the yes clip has completed meanwhile
    EXPECT_EQ(seq->currentStep, 0);
    EXPECT_EQ(Playing(), "animYes");
    engine.Advance(0.25f);
    EXPECT_EQ(Playing(), "animSideOpenSmile");
}

TEST_F(MonkeyAnimSequenceTest, TheNoStepPlaysItsLoopsAndOthersAlwaysAskForEndlessLoops) {
    seq->AddStep(Anim::NO, AnimPlayMode::LoopX, 1, 2);
    seq->AddStep(Anim::IDLE, AnimPlayMode::Once, 1);
    seq->PlayNextStep();
    EXPECT_EQ(Playing(), "animNo");
    // Two passes of 6 frames, each wrap holding one engine frame.
    EXPECT_NEAR(TimeToNextClip(5), 12.0f / 30 + 2.0f / 60, 0.05f);
    EXPECT_EQ(Playing(), "animStand");

    // A LoopX step other than NO sends -1 loops: it completes inside the call and the queue runs on.
    seq->Stop();
    seq->AddStep(Anim::YES, AnimPlayMode::LoopX, 1, 2);
    seq->AddStep(Anim::IDLE, AnimPlayMode::Once, 1);
    seq->PlayNextStep();
    EXPECT_EQ(Playing(), "animStand");
    EXPECT_EQ(seq->currentStep, 1);
}

TEST_F(MonkeyAnimSequenceTest, EdgesOfTheQueue) {
    seq->PlayNextStep();  // empty: nothing
    EXPECT_EQ(Playing(), "");
    EXPECT_EQ(MonkeyAnimSequence::ClipName(static_cast<Anim>(42)), "animStand");
    seq->AddStep(Anim::IDLE, AnimPlayMode::Once, 1);
    seq->AddDelay(0.4f);  // after the last step: runs after its clip, then the queue is done
    seq->PlayNextStep();
    engine.Advance(1);
    EXPECT_EQ(seq->currentStep, 1);

    // A step whose clip is missing stalls the queue without fault.
    seq->Stop();
    seq->AddStep(Anim::SMILE, AnimPlayMode::Once, 1);
    seq->AddStep(Anim::IDLE, AnimPlayMode::Once, 1);
    seq->PlayNextStep();
    engine.Advance(1);
    EXPECT_EQ(seq->currentStep, 0);
    EXPECT_TRUE(engine.log().Contains(platform::LogLevel::Warning, "ANIM NOT FOUND animSmile"));
}

}  // namespace
