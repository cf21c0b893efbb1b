// The character controller: the drop-in's order and length, the yes vocal's spacing, the thought bubble's
// removal, the kit bubble it holds, and routines that outlive the character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FigureFixture.h"
#include "characters/CharacterServices.h"
#include "characters/CharacterTemplates.h"
#include "characters/MonkeyController.h"
#include "gamekit/ThoughtBubble.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"

using Anim = Constants::MONKEY_ANIMATIONS;
using chartest::Figure;

namespace {

// One call the character made to a sound or music service, with the engine time it came at. The
// list keeps call order, so a test can check both sequence and spacing.
struct Event {
    std::string what;
    float at;
};

class MonkeyControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The services are shared by the whole process and these hooks capture the fixture, so
        // TearDown has to put the defaults back before the fixture goes away.
        auto& s = characters::services();
        s.activeCategory = [] { return Constants::GAME_CATEGORIES::READING; };
        s.playSound = [this](const std::string& key, float) { Note("sound " + key); };
        s.playClip = [this](const std::shared_ptr<platform::AudioClip>&, float v) {
            // The hook gets no name for the clip, so the volume tells the two vocals apart: above
            // 0.85 is noted as the no, the rest as the yes.
            Note(v > 0.85f ? "clip no" : "clip yes");
        };
        s.playMonkeyCategory = [this](Constants::GAME_CATEGORIES, bool, float) { Note("intro voice"); };
        s.playMonkeyChatter = [this](Constants::GAME_CATEGORIES, float) { Note("chatter"); };
        s.playMusic = [this](characters::MusicTrack t, float) {
            Note(t == characters::MusicTrack::TOBBLE ? "music tobble" : "music other");
        };
        // std::to_string writes six decimals, so the cut to four characters turns 0.150000 into
        // "0.15".
        s.setMusicVolume = [this](float v) { Note("music volume " + std::to_string(v).substr(0, 4)); };
        s.playLoop = [this](const std::shared_ptr<platform::AudioClip>&, float) {
            Note("run loop");
            // The source sits on the figure's root and goes with it; the copy kept in loops lets a
            // test look at the playback later.
            auto* src = fig.root->AddComponent<platform::AudioSource>();
            loops.emplace_back(src);
            return platform::Ref<platform::AudioSource>(src);
        };
        fig = Figure::Make();
        // Each clip takes the next four timeline frames, so none overlap: animStand has 0 to 3,
        // animYes 4 to 7, and animSideOpenSmile ends at 27.
        int first = 0;
        for (const char* name : {"animStand", "animYes", "animNo", "animJump", "animRun", "animSideStand",
                                 "animSideOpenSmile"}) {
            chartest::AddNumberedClip(*fig.lib, name, first, 4);
            first += 4;
        }
        monkey = fig.root->AddComponent<MonkeyController>();
        engine.Step();  // start steps run: the controller finds its player
        // The host is an object apart from the figure, so routines started on it keep running when
        // the figure is destroyed.
        host = platform::GameObject::Create("GameFlow")->AddComponent<Host>();
    }
    void TearDown() override { characters::ResetServices(); }

    void Note(const std::string& what) { events.push_back({what, platform::Time::time()}); }
    // Gives the first match, or null. The pointer goes into the events vector, so use it before
    // anything else is noted.
    const Event* Find(const std::string& what) const {
        for (const Event& e : events)
            if (e.what == what) return &e;
        return nullptr;
    }
    int Count(const std::string& what) const {
        int n = 0;
        for (const Event& e : events) n += e.what == what;
        return n;
    }
    std::string Playing() const {
        DataAnim* a = fig.player->activeAnim();
        return a ? a->name : "";
    }

    struct Host : platform::Component {};
    // Declared before the other members, so it is destroyed after them and the refs in loops are
    // released while the engine still exists.
    testing_support::TestEngine engine;
    Figure fig;
    MonkeyController* monkey = nullptr;
    Host* host = nullptr;
    std::vector<Event> events;
    std::vector<platform::Ref<platform::AudioSource>> loops;
};

TEST_F(MonkeyControllerTest, DropInRunsItsStepsInOrderAndLastsItsFullLength) {
    const float t0 = platform::Time::time();
    fig.root->transform()->SetPosition({-4, 9, 0});
    host->StartRoutine(monkey->MonkeyDropInTransition({3, -1.5f, 0}, 1.1f, 2, [this] { Note("done"); }));
    // Just past the wait of 2 seconds and well inside the fall, which ends at about 3.1.
    engine.Advance(2.05f);
    EXPECT_EQ(Playing(), "animYes");
    engine.Advance(5);
    const std::vector<std::string> order = {"sound monkeydrop02",
                                            "sound Quiz Correct Answer 6",
                                            "sound monkeywhoosh",
                                            "sound monkey drop",
                                            "sound kettle drum low",
                                            "intro voice",
                                            "music tobble",
                                            "chatter",
                                            "done",
                                            "music volume 0.15"};
    // The sizes must match before the loop indexes both lists; this also fails the test on any
    // extra sound.
    ASSERT_EQ(events.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(events[i].what, order[i]);
    // The drum marks the landing: the wait of 2, a further 0.001, then the fall of 1.1, so 3.101
    // seconds after the start.
    EXPECT_NEAR(Find("sound kettle drum low")->at - t0, 2 + 0.001f + 1.1f, 0.05f);
    EXPECT_NEAR(Find("done")->at - t0, 5.061f, 0.05f);
    // It falls straight down to the target's height.
    const platform::Vector3 p = fig.root->transform()->position();
    EXPECT_NEAR(p.x, -4, 1e-4);
    EXPECT_NEAR(p.y, -1.5f, 1e-4);
    EXPECT_EQ(Playing(), "animStand");  // the jump ran, then the stand
}

TEST_F(MonkeyControllerTest, TheYesVocalSoundsAtMostOnceInTwoSeconds) {
    engine.Advance(1.5f);  // the stamp starts at -1: a yes in the first second has no vocal
    // The calls come at about 1.5, 2.1 and 2.7 seconds; the last two fall within two seconds of
    // the first and stay silent.
    for (int i = 0; i < 3; ++i) {
        monkey->DoYesAnim(0);
        engine.Advance(0.6f);
    }
    EXPECT_EQ(Count("clip yes"), 1);
    EXPECT_EQ(Playing(), "animYes");
    engine.Advance(0.5f);
    // This call comes at about 3.8, 2.3 seconds after the vocal but only 1.1 after the last silent
    // call. It sounds, so silent calls must not renew the stamp.
    monkey->DoYesAnim(0);
    engine.Advance(0.1f);
    EXPECT_EQ(Count("clip yes"), 2);
}

TEST_F(MonkeyControllerTest, NoPlaysItsSoundAtOnceAndTheShakeAfterTheDelay) {
    monkey->DoNoAnim(0.5f);
    // Checked before any frame is stepped, so the sound has to come from inside the call itself.
    EXPECT_EQ(Count("clip no"), 1);
    engine.Advance(0.4f);
    EXPECT_NE(Playing(), "animNo");
    engine.Advance(0.2f);
    EXPECT_EQ(Playing(), "animNo");
}

TEST_F(MonkeyControllerTest, ABubbleShownAgainWhileTheOldOneFadesSurvivesTheOldRemoval) {
    platform::Templates::Register("TestThoughtBubble", [](platform::Transform* parent) {
        return platform::GameObject::Create("Bubble", parent);
    });
    monkey->thoughtBubblePrefab = "TestThoughtBubble";
    platform::GameObject* first = monkey->ShowThoughtBubble(nullptr, 0, false, {});
    ASSERT_NE(first, nullptr);
    monkey->HideThoughtBubble();
    monkey->HideThoughtBubble();  // twice within the fade: removed once
    engine.Advance(0.2f);
    platform::GameObject* second = monkey->ShowThoughtBubble(nullptr, 0, false, {});
    // The ref turns false once its object is destroyed, which the raw pointer could not show.
    platform::Ref<platform::GameObject> kept(second);
    // Long enough for the first bubble's pending removal to fall due while the second is up.
    engine.Advance(1);
    EXPECT_TRUE(kept);
    EXPECT_EQ(monkey->thoughtBubbleObject(), second);
}

TEST_F(MonkeyControllerTest, TheKitBubbleHoldsTheTargetOnItsTallCloudAndCallsBackOnceItHasPopped) {
    monkey->thoughtBubblePrefab = characters::kThoughtBubbleTemplate;
    platform::GameObject* target = platform::GameObject::Create("Target");
    bool popped = false;
    platform::GameObject* go = monkey->ShowThoughtBubble(target, 0.2f, true, [&] { popped = true; });
    ASSERT_NE(go, nullptr);
    ThoughtBubble* bubble = monkey->bubble.get();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->gameObject(), go);
    EXPECT_EQ(target->transform()->parent(), bubble->GetTargetBubble());
    EXPECT_EQ(bubble->GetTargetBubble(), bubble->bubbleTall.get());
    // At 0.1 seconds the callback must still be waiting; by 2.1 it must have run.
    engine.Advance(0.1f);
    EXPECT_FALSE(popped);
    engine.Advance(2);
    EXPECT_TRUE(popped);
}

TEST_F(MonkeyControllerTest, RoutinesAndCallbacksThatOutliveTheCharacterDoNothing) {
    bool arrived = false;
    host->StartRoutine(monkey->MonkeyDropInTransition({0, 0, 0}, 1.1f, 1, [&] { arrived = true; }));
    host->StartRoutine(monkey->DelayedSFX(0.5f));
    platform::Destroy(fig.root);
    // Outlasts both routines: the drop takes about 5.06 seconds with a wait of 2, so about 4.06
    // with a wait of 1.
    engine.Advance(6);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(arrived);
    EXPECT_EQ(engine.log().CountAtLeast(platform::LogLevel::Error), 0);
}

TEST_F(MonkeyControllerTest, ASecondRunStopsTheFirstRunLoop) {
    host->StartRoutine(monkey->StartTransitionAnimation(Anim::WALK, {5, 0, 0}, 2, 0.39f, 0));
    engine.Step();  // a wait of 0 still takes a frame
    ASSERT_EQ(loops.size(), 1u);
    // The hook's source comes without a clip and would count as not playing anyway. Looping a real
    // clip on it means only an explicit stop can make the later check pass.
    loops[0]->SetLoop(true);
    loops[0]->SetClip(platform::AudioClip::FromSamples(std::vector<float>(44100, 0.1f), 1, "loop"));
    loops[0]->Play();
    engine.Advance(0.5f);
    host->StartRoutine(monkey->StartTransitionAnimation(Anim::WALK, {5, 0, 0}, 2, 0.39f, 0));
    engine.Step();
    EXPECT_FALSE(loops[0]->isPlaying());
    EXPECT_EQ(Playing(), "animRun");
    // Each run lowers the music to 0.10 as it starts, so two notes show that the second run really
    // began.
    EXPECT_EQ(Count("music volume 0.10"), 2);
}

}  // namespace
