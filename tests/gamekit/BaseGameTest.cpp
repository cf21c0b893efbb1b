// The game base against the real managers: difficulty from the knack score, the knack steps, the
// wrong-answer streak, the idle timer, the end (play time, save, the delayed end event), the question
// banner, the answer-set bounce and the hint hand's gestures.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/InputManager.h"
#include "gamekit/BaseGame.h"
#include "gamekit/KitServices.h"
#include "gamekit/QuestionPromptArea.h"
#include "gamekit/TutorialHand.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "shell/SaveManager.h"
#include "support/GameRig.h"
#include "support/ManagerRig.h"
#include "support/TestEngine.h"
#include "support/TestGame.h"

namespace {

using testing_support::TestGame;
using Knack = Constants::KNACK_CATEGORIES;

// Runs a TestGame, built from its template, against the real managers and reads the outcome from
// recorded events, sounds and log lines. The plain fixture creates no game by itself, because
// scores and topic have to be in place before creation reads them; the answer-set and hint
// fixtures create theirs in SetUp and run one frame. Tests move time with the engine's Step and
// Advance and allow a few frames of tolerance. Player, recorder and sounds are shared by all games
// of one test, so loops clear what must not carry over.
class BaseGameTest : public ::testing::Test {
protected:
    // Creation work is done when this returns: tests read the difficulty and the log straight
    // away, with no engine step between.
    TestGame* MakeGame() {
        platform::GameObject* go = platform::Templates::Instantiate("TestGame");
        return go ? go->GetComponent<TestGame>() : nullptr;
    }

    std::vector<float> SoundTimes(const std::string& key) const { return game.SoundTimes(key); }

    // The kit's own tests keep the camera's default size (5); games are tested at the game scene's 8.
    testing_support::GameRig game{1234, 5.0f};
    // These references point into `game`, so they must stay declared after it, as members are
    // initialised in declaration order. For player and recorder the reference is to the pointer
    // itself, so a replaced pointer is seen here too.
    testing_support::TestEngine& engine = game.engine;
    testing_support::ManagerRig& rig = game.rig;
    std::shared_ptr<UserData>& player = game.player;
    testing_support::GameEventRecorder*& recorder = game.recorder;
    std::vector<testing_support::PlayedSound>& sounds = game.sounds;
};

constexpr float kFrame = testing_support::TestEngine::kFrame;

// ---- creation ----

TEST_F(BaseGameTest, DifficultyFollowsTheKnackScoreAtItsBoundaries) {
    struct Case {
        const char* label;
        bool scored;
        float score;
        int difficulty;
    };
    // The lower bounds belong to the higher level: 10 already gives 2 and 20 gives 3, while 9.99
    // and 19.99 stay below. A missing or negative score falls back to 1.
    const Case cases[] = {
        {"no score yet", false, 0.0f, 1}, {"9.99", true, 9.99f, 1}, {"10", true, 10.0f, 2},
        {"19.99", true, 19.99f, 2},       {"20", true, 20.0f, 3},   {"negative", true, -4.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The player outlives each case, so an old score would otherwise reach the "no score yet"
        // rule or a later case.
        player->knackScores.clear();
        if (c.scored) player->knackScores[static_cast<int32_t>(Knack::NUMBER_RECOG)] = c.score;
        TestGame* game = MakeGame();
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->GetDifficulty(), c.difficulty);
        EXPECT_FLOAT_EQ(game->controlKnackScore, c.scored ? c.score : 0.0f);
        EXPECT_EQ(rig.hub->activeGame.get(), game);
        // Removed at once, so the next case's game does not share the hub with this one.
        platform::DestroyImmediate(game->gameObject());
    }
}

TEST_F(BaseGameTest, CreationLogsTheKnackTypesAndAddsAnEmptyPromptForTheTopic) {
    // Set before creation, because the empty prompt is added under the topic that is current at
    // that moment.
    rig.queue->currentGameCategory = Constants::GAME_CATEGORIES::MATH;
    player->knackScores[static_cast<int32_t>(Knack::NUMBER_RECOG)] = 12.5f;
    TestGame* game = MakeGame();
    EXPECT_TRUE(engine.log().Contains("KNACK TYPES ARE NUMBER_RECOG NONE"));
    EXPECT_TRUE(engine.log().Contains("CONTROL KNACK :: 12.5 DIFF: 2"));
    ASSERT_TRUE(game->promptsByCategory.ContainsKey(Constants::GAME_CATEGORIES::MATH));
    EXPECT_TRUE(game->promptsByCategory.Get(Constants::GAME_CATEGORIES::MATH).promptTextHead.empty());
}

// Uses a bare engine in place of the fixture, whose rig would supply the hub. Creation must report
// the missing hub and still leave a playable game at level 1.
TEST(BaseGameWithoutHubTest, TakesTheEasiestLevelAndSaysTheHubIsMissing) {
    testing_support::TestEngine engine;
    platform::GameObject* go = platform::Templates::Instantiate("TestGame");
    auto* game = go->GetComponent<TestGame>();
    EXPECT_TRUE(engine.log().Contains(platform::LogLevel::Error, "Active Game Manager Required"));
    EXPECT_EQ(game->difficulty, 1);
    EXPECT_EQ(game->controlKnackScore, 0.0f);
    engine.Step();  // the first frame runs GameInit without an event hub
    EXPECT_EQ(game->calls.front(), "GameInit");
}

// ---- answers ----

TEST_F(BaseGameTest, KnackStepsAreFullForTheControlAndHalfForTheSecondaryCategory) {
    struct Case {
        const char* label;
        Knack secondary;
        bool correct;
        std::vector<std::pair<Knack, float>> expected;
    };
    // A correct answer is worth +2 and a wrong one -1 on the control category. A secondary
    // category gets half of that, +1 or -0.5, and NONE must produce no second step at all.
    const Case cases[] = {
        {"correct, no secondary", Knack::NONE, true, {{Knack::NUMBER_RECOG, 2.0f}}},
        {"wrong, no secondary", Knack::NONE, false, {{Knack::NUMBER_RECOG, -1.0f}}},
        {"correct, secondary", Knack::COUNTING, true, {{Knack::NUMBER_RECOG, 2.0f}, {Knack::COUNTING, 1.0f}}},
        {"wrong, secondary",
         Knack::COUNTING,
         false,
         {{Knack::NUMBER_RECOG, -1.0f}, {Knack::COUNTING, -0.5f}}},
    };
    // One game serves all the cases, so the recorded steps are cleared each time while the scores
    // and the wrong-answer total run on to the checks after the loop.
    TestGame* game = MakeGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        recorder->knackSteps.clear();
        game->secondaryTrackingType = c.secondary;
        game->Answer(c.correct);
        EXPECT_EQ(recorder->knackSteps, c.expected);
    }
    // The knack scores heard every step: +2 -1 +2 -1 on the control category.
    EXPECT_FLOAT_EQ(player->knackScores[static_cast<int32_t>(Knack::NUMBER_RECOG)], 2.0f);
    // The correct answer between the two wrong ones resets the streak but not this total.
    EXPECT_EQ(game->wrongAnswerTotal, 2);
}

TEST_F(BaseGameTest, InvalidKnackStepsAreReportedAndStillUsed) {
    TestGame* game = MakeGame();
    // Zero is not a valid positive step and 1 is not a valid negative one. A single correct
    // response must report both, even though it uses only the positive value.
    game->knackPositiveValue = 0;
    game->knackNegativeValue = 1;
    game->HandleKnackResponse(true);
    EXPECT_TRUE(engine.log().Contains(platform::LogLevel::Error, "Knack Positive Value is invalid 0"));
    EXPECT_TRUE(engine.log().Contains(platform::LogLevel::Error, "Knack Negative Value is invalid 1"));
    ASSERT_EQ(recorder->knackSteps.size(), 1u);
    // The bad value is neither replaced nor skipped: a step of 0 is still raised.
    EXPECT_EQ(recorder->knackSteps[0].second, 0.0f);
}

TEST_F(BaseGameTest, AStreakOfWrongAnswersFiresTheIdleHandlerByWhereItIsChecked) {
    struct Case {
        const char* label;
        TestGame::TutorialCheck check;
        std::vector<bool> script;
        int firedAt;  // index of the answer that fired the hint, -1 for none
    };
    using Check = TestGame::TutorialCheck;
    const Case cases[] = {
        // Checked after the answer counted: the third wrong answer in a row.
        {"after the answer", Check::AfterAnswer, {false, false, false, false}, 2},
        // Checked inside DoWrong, before the answer counts: the fourth.
        {"inside DoWrong", Check::InsideDoWrong, {false, false, false, false}, 3},
        {"a correct answer resets the streak", Check::AfterAnswer, {false, false, true, false, false}, -1},
        {"no check, no hint", Check::Never, {false, false, false, false, false}, -1},
    };
    // A new game for each case, since the streak and the idle count live in the game.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TestGame* game = MakeGame();
        game->tutorialCheck = c.check;
        // Turned on first, so that the check below can see the hint turn it off.
        game->checkForIdle = true;
        int firedAt = -1;
        // The script runs to its end even after the hint fired. In the first case the hint comes
        // at index 2 and a wrong answer still follows at index 3, so an idle count of 1 also shows
        // that it does not fire twice.
        for (size_t i = 0; i < c.script.size(); ++i) {
            const int before = game->idleCount;
            game->Answer(c.script[i]);
            if (game->idleCount > before && firedAt < 0) firedAt = static_cast<int>(i);
        }
        EXPECT_EQ(firedAt, c.firedAt);
        if (c.firedAt >= 0) {
            EXPECT_EQ(game->idleCount, 1);
            EXPECT_FALSE(game->checkForIdle);  // the hint owns the idle timer now
        }
        platform::DestroyImmediate(game->gameObject());
    }
}

TEST_F(BaseGameTest, KnackOnlyResponsesLeaveTheStreakAlone) {
    TestGame* game = MakeGame();
    game->Answer(false);
    game->Answer(false);
    // Given through Answer, a correct result would reset the streak. This call moves the knack
    // score only, so the two wrong answers still count.
    game->HandleKnackResponse(true);
    EXPECT_EQ(game->wrongAnswerSinceLastCorrect, 2);
    EXPECT_EQ(game->correctCount, 0);
}

// ---- idle timer ----

TEST_F(BaseGameTest, TheIdleTimerFiresOncePerArmingAfterFifteenSeconds) {
    TestGame* game = MakeGame();
    engine.Step();
    // Longer than the 15 s limit, so a timer that ran without being armed would show up here.
    engine.Advance(20.0f);
    EXPECT_EQ(game->idleCount, 0) << "the timer waits for the game to turn it on";

    game->GameEntrancesComplete();
    // 14.9 s and then 0.2 s more make 15.1 s, which puts the two checks just before and just after
    // the limit.
    engine.Advance(14.9f);
    EXPECT_EQ(game->idleCount, 0);
    engine.Advance(0.2f);
    EXPECT_EQ(game->idleCount, 1);
    EXPECT_FALSE(game->checkForIdle);
    engine.Advance(40.0f);
    EXPECT_EQ(game->idleCount, 1) << "fired once, then off until armed again";

    game->EndTut();  // the end of a hint arms it again
    // With the 14.9 s below, 24.9 s pass after the arming without a second hint, which is possible
    // only if the reset discards these 10 s.
    engine.Advance(10.0f);
    game->ResetIdleTime();  // input: the 15 s start again
    engine.Advance(14.9f);
    EXPECT_EQ(game->idleCount, 1);
    engine.Advance(0.2f);
    EXPECT_EQ(game->idleCount, 2);
}

// ---- end ----

TEST_F(BaseGameTest, PlayTimeIsRoundedToWholeSecondsHalvesToEven) {
    struct Case {
        int quarters;  // steps of 0.25 s, exact in binary
        int seconds;
    };
    // 10 quarters are 2.5 s and round to 2, 14 are 3.5 s and round to 4, and 6 are 1.5 s and round
    // to 2. Rounding halves up would give 3 for the first. 11 quarters are 2.75 s, an ordinary
    // rounding to 3.
    const Case cases[] = {{10, 2}, {14, 4}, {11, 3}, {6, 2}};
    const int32_t key = static_cast<int32_t>(Knack::NUMBER_RECOG);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.quarters * 0.25));
        player->knackTimeSpent.clear();
        TestGame* game = MakeGame();
        // The first frame runs before GameStart, so its quarter second is not part of the play
        // time. It also uses the 0.25 s step, which keeps the sums exact.
        engine.Step(0.25f);
        game->GameStart();
        for (int i = 0; i < c.quarters; ++i) engine.Step(0.25f);
        game->GameEnd();
        EXPECT_EQ(player->knackTimeSpent[key], c.seconds);
        platform::DestroyImmediate(game->gameObject());
    }
}

TEST_F(BaseGameTest, ASecondGameEndSavesNothingMoreAndRaisesOneEndAfterTheDelay) {
    // This save manager is never initialised, so each attempt to save logs the line below.
    // Counting that line counts the saves.
    platform::GameObject::Create("Saver")->AddComponent<SaveManager>();
    const char* kSaveLine = "***Called Save but Save was not initialized";
    TestGame* game = MakeGame();
    engine.Step();
    game->GameStart();
    engine.Advance(1.0f);
    const float endAt = platform::Time::time();
    game->GameEnd();
    EXPECT_EQ(engine.log().Count(kSaveLine), 1);
    EXPECT_FALSE(rig.input->IsEnabled());
    EXPECT_FALSE(game->gameStarted);
    // Shorter than the end delay, so the second GameEnd comes while the first end event is still
    // pending.
    engine.Advance(0.2f);
    game->GameEnd();
    EXPECT_EQ(engine.log().Count(kSaveLine), 1);
    EXPECT_TRUE(recorder->ends.empty());

    engine.Advance(2.0f);
    ASSERT_EQ(recorder->ends.size(), 1u);
    EXPECT_EQ(recorder->ends[0].first, game->gameObject());
    EXPECT_FALSE(recorder->ends[0].second) << "the base never asks for a topic hand-off";
    // Measured from the first GameEnd. Had the second call restarted the delay, the event would
    // come 0.2 s later, far outside the two frames allowed.
    EXPECT_NEAR(recorder->endTimes[0] - endAt, game->gameEndDelay, 2 * kFrame);
    // One second was played. The repeated end must not add the time again.
    EXPECT_EQ(player->knackTimeSpent[static_cast<int32_t>(Knack::NUMBER_RECOG)], 1);
}

TEST_F(BaseGameTest, LeavingByTheBackButtonCancelsThePendingEnd) {
    TestGame* game = MakeGame();
    engine.Step();
    game->GameStart();
    game->GameEnd();
    game->ExitGameFromButton();
    // The test below gets its end event within the same 1 s, so an empty list here means the event
    // was cancelled and not just late.
    engine.Advance(1.0f);
    EXPECT_TRUE(recorder->ends.empty());
}

TEST_F(BaseGameTest, WithoutAnActivePlayerTheEndSkipsThePlayTimeButStillEnds) {
    TestGame* game = MakeGame();
    // Removed only after creation, which still needs the player's scores. The fixture's own
    // pointer keeps the data readable for the check below.
    rig.users->activeUser.reset();
    engine.Step();
    game->GameStart();
    game->GameEnd();
    EXPECT_TRUE(engine.log().Contains(platform::LogLevel::Warning, "No active player"));
    EXPECT_TRUE(player->knackTimeSpent.empty());
    engine.Advance(1.0f);
    EXPECT_EQ(recorder->ends.size(), 1u);
}

TEST_F(BaseGameTest, StartFromDropInShortensTheRevealWait) {
    TestGame* game = MakeGame();
    // The drop-in start sets its flag and the shorter wait, then goes through the ordinary
    // GameStart, which the last recorded call confirms.
    game->GameStartFromDropIn();
    EXPECT_TRUE(game->monkeyArrivedViaDropIn);
    EXPECT_FLOAT_EQ(game->delayBeforeGameReveal, 0.5f);
    EXPECT_TRUE(game->gameStarted);
    EXPECT_EQ(game->calls.back(), "GameStart");
}

// ---- question banner ----

TEST_F(BaseGameTest, TheBannerTextIsTheHeadThenEachTargetAfterABlankThenTheTail) {
    struct Case {
        const char* label;
        const char* head;
        const char* tail;
        std::vector<std::string> targets;
        const char* text;
    };
    // Each target brings its own blank in front, even after an empty head, hence " Hello". The
    // tail gets none, so a tail that needs a gap must start with a blank, as " please" does.
    const Case cases[] = {
        {"one target", "Find the", " please", {"3"}, "Find the 3 please"},
        {"two targets, tail right behind", "Find", "!", {"a", "b"}, "Find a b!"},
        {"no targets", "Tap", " it", {}, "Tap it"},
        {"empty prompt, one target", "", "", {"Hello"}, " Hello"},
        {"empty prompt, no targets", "", "", {}, ""},
    };
    rig.queue->currentGameCategory = Constants::GAME_CATEGORIES::READING;
    TestGame* game = MakeGame();
    QuestionPromptArea* banner = game->questionPromptArea.get();
    ASSERT_NE(banner, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QuestionPrompt prompt;
        prompt.promptTextHead = c.head;
        prompt.promptTextTail = c.tail;
        // Stored under the topic set above, since the banner takes its prompt from the current
        // topic. Each case replaces the one before.
        game->promptsByCategory.Set(Constants::GAME_CATEGORIES::READING, prompt);
        game->SetQuestionPrompt(c.targets);
        EXPECT_EQ(banner->textArea->text, c.text);
    }
    // The last case left an empty prompt, so a single string behaves like one target: a blank and
    // then the text.
    game->SetQuestionPrompt(std::string("one string"));
    EXPECT_EQ(banner->textArea->text, " one string");
}

TEST_F(BaseGameTest, TheBannerPopsInAndAMissingBannerOnlyWarns) {
    TestGame* game = MakeGame();
    platform::Transform* banner = game->questionPromptArea->transform();
    game->SetQuestionPrompt(std::string("7"));
    // Read before any frame runs: the banner is shrunk to 0 within the call, so the pop starts
    // from nothing.
    EXPECT_EQ(banner->localScale().x, 0.0f);
    engine.Advance(0.45f);
    EXPECT_NEAR(banner->localScale().x, 1.0f, 1e-4f);

    game->questionPromptArea = nullptr;
    game->SetQuestionPrompt(std::string("7"));
    EXPECT_TRUE(engine.log().Contains(platform::LogLevel::Warning, "No question prompt found "));
}

// ---- answer-set bounce ----

class AnswerSetTest : public BaseGameTest {
protected:
    void SetUp() override {
        BaseGameTest::SetUp();
        game = MakeGame();
        for (int i = 0; i < 3; ++i) {
            platform::GameObject* go =
                platform::GameObject::Create("Answer" + std::to_string(i), game->gameContent->transform());
            // The answers rest at y = 1, the height to which the stop test expects them to return.
            go->transform()->SetLocalPosition(platform::Vector3(2.0f * static_cast<float>(i), 1.0f, 0.0f));
            game->answerSetObjects.emplace_back(go);
        }
        // The first frame runs GameInit, so the game is set up before a test starts the bounce.
        engine.Step();
    }
    TestGame* game = nullptr;
};

TEST_F(AnswerSetTest, ObjectsStartHoppingFourTenthsApartAndHopAgainEvery564) {
    const float start = platform::Time::time();
    game->AnimateAnswerSet(0.8f);
    engine.Advance(7.0f);
    std::vector<float> hops = SoundTimes("little_bounce");
    for (float& t : hops) t -= start;
    // The hop is made when its wait ends and sounds on its first frame: at most two frames late.
    const float expected[] = {0.8f, 1.2f, 1.6f, 0.8f + 5.64f, 1.2f + 5.64f};
    // The third object's second hop would be due at 1.6 + 5.64 = 7.24 s, after the 7 s that were
    // run, so exactly five hops are expected.
    ASSERT_EQ(hops.size(), std::size(expected));
    for (size_t i = 0; i < hops.size(); ++i) {
        EXPECT_GE(hops[i], expected[i] - 1e-3f) << i;
        EXPECT_LE(hops[i], expected[i] + 2.5f * kFrame) << i;
    }
    for (const auto& s : sounds) {
        if (s.key != "little_bounce") continue;
        // With three objects the pitch is 0.8 + 0.1 x 3 = 1.1.
        EXPECT_NEAR(s.pitch, 1.1f, 1e-5f) << "every hop sounds at 0.8 + 0.1 x the size of the set";
        EXPECT_FLOAT_EQ(s.volume, 0.25f);
    }
}

TEST_F(AnswerSetTest, StoppingMidHopPutsEveryObjectBackAtItsRest) {
    game->AnimateAnswerSet(0.0f);
    // The second object starts only at 0.4 s, so just the first one is in the air and has sounded.
    engine.Advance(0.1f);
    platform::Transform* first = game->answerSetObjects[0]->transform();
    EXPECT_GT(first->localPosition().y, 1.05f) << "mid-hop";
    game->StopAnimateAnswerSet();
    EXPECT_FLOAT_EQ(first->localPosition().y, 1.0f);
    EXPECT_FLOAT_EQ(first->localScale().y, 1.0f);
    // Long enough for the other objects' first hops and for the next round at 5.64 s, so a wait
    // left running after the stop would add sounds.
    engine.Advance(6.0f);
    EXPECT_TRUE(SoundTimes("little_bounce").size() == 1u) << "nothing hops after the stop";
}

TEST_F(AnswerSetTest, NothingStartsWhileADragIsHeld) {
    // The drag must be registered before the call, so that the bounce finds it when its wait is
    // over.
    rig.input->AddActiveDrag(game->answerSetObjects[0].get());
    game->AnimateAnswerSet(0.0f);
    engine.Advance(3.0f);
    EXPECT_TRUE(SoundTimes("little_bounce").empty());
    EXPECT_FALSE(game->AnswerSetBouncing());
}

// ---- hints ----

class HintTest : public BaseGameTest {
protected:
    void SetUp() override {
        BaseGameTest::SetUp();
        game = MakeGame();
        engine.Step();
    }
    TestGame* game = nullptr;
};

TEST_F(HintTest, TheTapGestureTakesItsLengthOverTheHandSpeedThenTaps) {
    // The camera shows y from -5 to 5: the hand starts at (0, -6), 8 units below the target.
    const platform::Vector3 target(0.0f, 2.0f, 0.0f);
    bool called = false;
    const float start = platform::Time::time();
    // The returned time covers the movement only: 8 units at 4 a second are 2 s. The tap and the
    // fade come after it.
    const float move = game->TutorialHandTap(target, 0.0f, true, true, [&] { called = true; });
    EXPECT_FLOAT_EQ(move, 2.0f);
    TutorialHand* hand = game->tutorialHand.get();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->transform()->parent(), game->gameContent->transform());
    EXPECT_NEAR(hand->transform()->position().y, -6.0f, 1e-4f);

    engine.Advance(2.0f + 2 * kFrame);
    EXPECT_NEAR(hand->transform()->position().y, 2.0f, 1e-4f);
    const auto taps = SoundTimes("hint_tap");
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_NEAR(taps[0] - start, 2.0f, 3 * kFrame);
    EXPECT_FALSE(called) << "the callback waits for the fade, 0.5 s after the tap began";
    // About 2.63 s have passed since the start, beyond the 2.5 s at which the fade begins.
    engine.Advance(0.6f);
    EXPECT_TRUE(called);
    EXPECT_TRUE(hand->handUp->activeSelf()) << "the fade shows the raised hand first";
}

TEST_F(HintTest, ATapStaysDownOrLiftsAndTwoTapsSoundPointNineApart) {
    // Creates the hand without a gesture, so DoTap can be tested by itself.
    game->LoadTutorial();
    TutorialHand* hand = game->tutorialHand.get();
    ASSERT_NE(hand, nullptr);
    // The last argument tells the hand to stay down after its tap. The tap effect must still
    // shrink back to 0.
    hand->DoTap(0.0f, 1, true);
    engine.Advance(0.65f);
    EXPECT_TRUE(hand->handDown->activeSelf());
    EXPECT_FALSE(hand->handUp->activeSelf());
    EXPECT_EQ(hand->tapEffect->transform()->localScale().x, 0.0f);

    // Drops the sound of the first tap, so that only the two taps of the next gesture are counted.
    sounds.clear();
    const float start = platform::Time::time();
    hand->DoTap(0.0f, 2, false);
    engine.Advance(1.9f);
    const auto taps = SoundTimes("hint_tap");
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_NEAR(taps[1] - taps[0], 0.9f, 1.5f * kFrame);
    EXPECT_NEAR(taps[0] - start, 0.0f, 1.5f * kFrame);
    EXPECT_TRUE(hand->handUp->activeSelf());
    EXPECT_FALSE(hand->handDown->activeSelf());

    // Puts the lowered hand back in view. No frame runs before the checks, so FadeOut itself has
    // to make the switch.
    hand->ShowDown();
    hand->FadeOut(0.0f, true);
    EXPECT_TRUE(hand->handUp->activeSelf()) << "a fade of the raised hand switches to it at once";
    EXPECT_FALSE(hand->handDown->activeSelf());
}

TEST_F(HintTest, TheDragGestureGivesInputBackOnlyWhenAsked) {
    for (bool enableAfter : {false, true}) {
        SCOPED_TRACE(enableAfter);
        game->ShowTut();
        ASSERT_FALSE(rig.input->IsEnabled());
        bool called = false;
        // The hand enters at y = -6, as in the tap gesture, which is why reaching the start point
        // takes 6 units. The extra 0.1 s below is slack for frame rounding.
        game->TutorialHandDrag({0, 0, 0}, {4, 0, 0}, 0.0f, enableAfter, [&] { called = true; });
        // 6 units at 4 a second, a press, 4 units, and three pauses of 0.3 s.
        engine.Advance(1.5f + 1.0f + 0.9f + 0.1f);
        EXPECT_TRUE(called);
        EXPECT_EQ(rig.input->IsEnabled(), enableAfter);
        // The first case leaves input off. Without turning it on again, the next check that
        // ShowTut disables it would prove nothing.
        rig.input->SetEnabled(true, nullptr, true);
    }
}

TEST_F(HintTest, AHintStartsWithInputOffAndEndsWithTheTimerRunning) {
    // These values differ from what EndTut leaves behind, so the checks at the end can see the
    // reset.
    game->wrongAnswerSinceLastCorrect = 2;
    game->currentTimeIdle = 4.0f;
    game->checkForIdle = true;
    game->ShowTut();
    EXPECT_FALSE(game->checkForIdle);
    EXPECT_FALSE(rig.input->IsEnabled());
    EXPECT_NE(game->tutorialHand.get(), nullptr);
    // Set again after ShowTut, so the zero checked below must come from EndTut.
    game->currentTimeIdle = 3.0f;
    game->EndTut();
    EXPECT_EQ(game->wrongAnswerSinceLastCorrect, 0);
    EXPECT_EQ(game->currentTimeIdle, 0.0f);
    EXPECT_TRUE(game->checkForIdle);
    EXPECT_TRUE(rig.input->IsEnabled());
}

TEST_F(HintTest, WithoutAHandTemplateTheTapStillEndsTheHint) {
    game->tutorialHandPrefab = "NoSuchHand";
    bool called = false;
    // With no hand there is nothing to move, so the returned time is 0. The callback still comes
    // after the 0.2 s delay; without it the hint would never end and input could stay off.
    EXPECT_EQ(game->TutorialHandTap({0, 0, 0}, 0.2f, false, false, [&] { called = true; }), 0.0f);
    engine.Advance(0.3f);
    EXPECT_TRUE(called);
    EXPECT_TRUE(engine.log().Contains(platform::LogLevel::Warning, "No hint hand"));
}

}  // namespace
