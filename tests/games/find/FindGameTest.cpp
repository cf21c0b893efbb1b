// The find engine through its two games: the goal and options by topic and knack score, the misc
// topic's rotation, the rule that forces the answer, taps and their knack steps, taps that are not on
// a target, the pause after a wrong tap, and the end after five right taps.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/Touchable.h"
#include "gamekit/GameTileText.h"
#include "gamekit/ScoreBoard.h"
#include "gamekit/WordManager.h"
#include "games/find/FindParachuteGame.h"
#include "games/find/FindTestRig.h"
#include "games/find/FindTheBalloon.h"
#include "platform/physics2d/BoxCollider2D.h"

namespace {

using namespace findtest;
using Shape = Constants::SHAPES;

// The engine's own frame length, so the margin in the pause test at the end stays in step with it.
constexpr float kFrame = testing_support::TestEngine::kFrame;

// Takes a copy on purpose: the front of a game's option list is its answer, so sorting the list in
// place would change the question under test.
template <class T>
std::vector<T> Sorted(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Folds the case as well, because a letters game may show its letters in either one. The lambda
// takes an unsigned char since std::tolower is undefined for negative values.
std::vector<std::string> Lowered(std::vector<std::string> v) {
    for (auto& s : v)
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    std::sort(v.begin(), v.end());
    return v;
}

// Gives one string per character, "abc" becoming {"a", "b", "c"}, so the result compares directly
// with literacyOptions.
std::vector<std::string> Letters(const std::string& letters) {
    std::vector<std::string> out;
    for (char c : letters) out.emplace_back(1, c);
    return out;
}

// ---- goal and options ----

TEST(FindGoalTest, NumbersFollowTheNumberScoreAtTheStrictThresholds) {
    struct Case {
        float score;
        std::vector<int> options;
    };
    // The scores sit just below and exactly on each threshold. At 10.0 the seven numbers must
    // already be there, so a comparison that left out equality would fail here.
    const Case cases[] = {
        {9.9f, {1, 2, 3, 4}},
        {10.0f, {1, 2, 3, 4, 5, 6, 7}},
        {19.9f, {1, 2, 3, 4, 5, 6, 7}},
        {20.0f, {2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const char* key : {kBalloons, kParachutes}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + " at " + std::to_string(c.score));
            FindTestRig t;
            // The score has to be set before Make, because the goal and the options are already
            // settled when Make returns.
            t.Score(Knack::NUMBER_RECOG, c.score);
            FindGame* game = t.Make(key, Topic::MATH);
            ASSERT_NE(game, nullptr);
            EXPECT_EQ(game->activeGoal, Goal::NUMBERS);
            EXPECT_EQ(game->controlTrackingType, Knack::NUMBER_RECOG);
            // Made as a numbers game, before its goal was chosen.
            EXPECT_TRUE(t.engine.log().Contains("KNACK TYPES ARE NUMBER_RECOG NONE"));
            // Together with the line above, this shows that the game did not start out with the
            // letters' knack and change over later.
            EXPECT_FALSE(t.engine.log().Contains("LETTER_RECOG"));
            // Only the contents are compared. The order carries meaning, as the front is the
            // answer that the prompt and the solution tile must name.
            EXPECT_EQ(Sorted(game->mathOptions), c.options);
            const std::string answer = std::to_string(game->mathOptions.front());
            EXPECT_EQ(game->dynamicQuestionPromptText, "Find the number " + answer);
            EXPECT_EQ(game->solution->GetStringValue(), answer);
        }
    }
}

TEST(FindGoalTest, ReadingAsksLettersOrWordsByTheLettersScore) {
    struct Case {
        const char* key;
        float letterScore;
        Goal goal;
        Knack knack;
        std::vector<std::string> letters;  // empty: a word goal
    };
    // The two games part at 10: parachutes go on asking letters, with the whole alphabet, while
    // balloons change to words and to the reading knack. Below 10 both ask only the first six
    // letters.
    const Case cases[] = {
        {kParachutes, 9.9f, Goal::LETTERS, Knack::LETTER_RECOG, Letters("abcdef")},
        {kParachutes, 10.0f, Goal::LETTERS, Knack::LETTER_RECOG, Letters("abcdefghijklmnopqrstuvwxyz")},
        {kParachutes, 20.0f, Goal::LETTERS, Knack::LETTER_RECOG, Letters("abcdefghijklmnopqrstuvwxyz")},
        {kBalloons, 9.9f, Goal::LETTERS, Knack::LETTER_RECOG, Letters("abcdef")},
        {kBalloons, 10.0f, Goal::WORDS, Knack::READING, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " at " + std::to_string(c.letterScore));
        FindTestRig t;
        // The word goal needs a word bank when the game is made. Without one the balloons would
        // ask letters even at 10.0, as the fallback test below shows.
        t.rig.managers->AddComponent<WordManager>();
        t.Score(Knack::LETTER_RECOG, c.letterScore);
        FindGame* game = t.Make(c.key, Topic::READING);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->activeGoal, c.goal);
        EXPECT_EQ(game->controlTrackingType, c.knack);
        if (c.goal == Goal::LETTERS) {
            EXPECT_EQ(Lowered(game->literacyOptions), c.letters);
            // One case for the whole game: the answer and every option alike.
            const bool upper = std::isupper(static_cast<unsigned char>(game->literacyOptions.front()[0]));
            // std::isupper may return any nonzero value for true, so it is reduced to a bool
            // before it is compared with the case of the answer.
            for (const std::string& s : game->literacyOptions)
                EXPECT_EQ(std::isupper(static_cast<unsigned char>(s[0])) != 0, upper) << s;
            EXPECT_EQ(game->dynamicQuestionPromptText, "Find the letter " + game->literacyOptions.front());
        } else {
            // Asserted rather than expected, because the lines below call front(), which is
            // undefined on an empty list.
            ASSERT_EQ(game->literacyOptions.size(), 5u);
            for (const std::string& w : game->literacyOptions) EXPECT_EQ(w.size(), 3u) << w;
            EXPECT_EQ(game->dynamicQuestionPromptText, "Find the word " + game->literacyOptions.front());
            EXPECT_EQ(game->solution->GetStringValue(), game->literacyOptions.front());
        }
    }
}

TEST(FindGoalTest, AnEmptyWordBankFallsBackToLetters) {
    FindTestRig t;  // no word bank at all
    // With a word bank a balloon game asks words from 10 on, so at 12 only the fallback can lead
    // to letters.
    t.Score(Knack::LETTER_RECOG, 12.0f);
    FindGame* game = t.Make(kBalloons, Topic::READING);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->activeGoal, Goal::LETTERS);
    EXPECT_EQ(game->controlTrackingType, Knack::LETTER_RECOG);
    // The fallback still follows the score: 12 gives the whole alphabet, not the six easy letters.
    EXPECT_EQ(game->literacyOptions.size(), 26u);
    EXPECT_TRUE(t.engine.log().Contains(platform::LogLevel::Warning, "the letters are asked instead"));
    // The fallback must also leave a game that can be played, so this one is started until targets
    // appear.
    ASSERT_TRUE(t.StartAndWaitForTargets(game));
}

TEST(FindGoalTest, ShapesAndColoursFollowTheirOwnScores) {
    struct Case {
        int lastKind;  // with difficulty 1 the misc topic then has one candidate
        Knack knack;
        float score;
        Goal goal;
        size_t options;
    };
    // Shapes grow from three to six to nine, while colours stop at six: 25.0 gives no more of them
    // than 10.0.
    const Case cases[] = {
        {2, Knack::SHAPES, 9.9f, Goal::SHAPES, 3},  {2, Knack::SHAPES, 10.0f, Goal::SHAPES, 6},
        {2, Knack::SHAPES, 20.0f, Goal::SHAPES, 9}, {1, Knack::COLORS, 9.9f, Goal::COLORS, 3},
        {1, Knack::COLORS, 10.0f, Goal::COLORS, 6}, {1, Knack::COLORS, 25.0f, Goal::COLORS, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::ToString(c.goal) + " at " + std::to_string(c.score));
        FindTestRig t;
        // The stored kind is the one asked last, and it is not asked again. With 1 stored for
        // shapes the game turns to colours, with 2 stored for colours it turns to shapes.
        platform::Settings::SetInt(FindGame::kLastMiscTypeKey, c.lastKind);
        t.Score(c.knack, c.score);
        FindGame* game = t.Make(kParachutes, Topic::MISC);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->activeGoal, c.goal);
        EXPECT_EQ(game->controlTrackingType, c.knack);
        EXPECT_EQ(static_cast<size_t>(game->OptionCount()), c.options);
        if (c.goal == Goal::SHAPES) {
            const std::vector<Shape> easy{Shape::SQUARE, Shape::TRIANGLE, Shape::CIRCLE};
            // Only the easy options are checked by name; the larger lists are checked by their
            // length above.
            if (c.options == 3) {
                EXPECT_EQ(Sorted(game->shapeOptions), easy);
            }
            EXPECT_EQ(game->solution->GetStringValue(), ::ToString(game->shapeOptions.front()));
        } else {
            const std::vector<std::string> easy{"blue", "red", "yellow"};
            if (c.options == 3) {
                EXPECT_EQ(Sorted(game->setOptions), easy);
            }
            EXPECT_EQ(game->dynamicQuestionPromptText, "Find the " + game->setOptions.front() + " shapes.");
        }
    }
}

TEST(FindGoalTest, TheMiscTopicRotatesThroughTheStoredKind) {
    struct Case {
        const char* label;
        int stored;         // -1: nothing stored
        float letterScore;  // the template's category: difficulty 2 from 10 on
        bool allowColors;
        std::set<Goal> goals;
        std::set<int> kindsStored;
    };
    // Each row gives the full result over all seeds. In the second row colours are drawn and 2 is
    // stored, yet shapes are asked, so the rotation moves on even when the drawn kind is off.
    const Case cases[] = {
        {"after shapes, easy", 1, 0.0f, true, {Goal::COLORS}, {2}},
        {"after shapes, colours off", 1, 0.0f, false, {Goal::SHAPES}, {2}},
        {"after colours, easy", 2, 0.0f, true, {Goal::SHAPES}, {1}},
        {"nothing stored, easy", -1, 0.0f, true, {Goal::SHAPES, Goal::COLORS}, {1, 2}},
        {"nothing stored, harder", -1, 12.0f, true, {Goal::SHAPES, Goal::COLORS, Goal::SETS}, {1, 2, 3}},
        {"after pictures, harder", 3, 12.0f, true, {Goal::SHAPES, Goal::COLORS}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::set<Goal> goals;
        std::set<int> stored;
        // The draw depends on the seed, so thirty games gather what can come up. A single game
        // could not show that more than one goal is possible.
        for (unsigned seed = 1; seed <= 30; ++seed) {
            FindTestRig t(seed);
            // A negative value writes nothing, which leaves the game to find no kind from an
            // earlier round.
            if (c.stored >= 0) platform::Settings::SetInt(FindGame::kLastMiscTypeKey, c.stored);
            t.Score(Knack::LETTER_RECOG, c.letterScore);
            t.rig.queue->currentGameCategory = Topic::MISC;
            // Instantiated by hand instead of through Make, because allowColors has to change
            // after the object exists but before the first Step, by which the goal has been drawn.
            platform::GameObject* go = platform::Templates::Instantiate(kParachutes);
            auto* game = go->GetComponent<FindGame>();
            game->allowColors = c.allowColors;
            t.engine.Step();
            // Read only after the Step, when the game has replaced the kind stored above with the
            // one it drew.
            const int kind = platform::Settings::GetInt(FindGame::kLastMiscTypeKey, -1);
            goals.insert(game->activeGoal);
            stored.insert(kind);
            // The stored kind is the goal drawn, except colours drawn while they are off.
            const Goal expected = kind == 3                      ? Goal::SETS
                                  : (kind == 2 && c.allowColors) ? Goal::COLORS
                                                                 : Goal::SHAPES;
            EXPECT_EQ(game->activeGoal, expected) << "kind " << kind;
        }
        // Compared as whole sets, so a goal that never came up fails just as one that should not
        // have come up does.
        EXPECT_EQ(goals, c.goals);
        EXPECT_EQ(stored, c.kindsStored);
    }
}

TEST(FindGoalTest, ThePicturesGoalTakesOneWholeGroup) {
    // With shapes asked last, a harder game may draw colours instead of pictures. Such seeds are
    // passed over, and the first pictures game is checked and ends the test.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        FindTestRig t(seed);
        t.Score(Knack::LETTER_RECOG, 12.0f);
        platform::Settings::SetInt(FindGame::kLastMiscTypeKey, 1);  // pictures or colours
        FindGame* game = t.Make(kBalloons, Topic::MISC);
        if (game->activeGoal != Goal::SETS) continue;
        EXPECT_EQ(game->controlTrackingType, Knack::CLASSIFICATION);
        const auto& groups = game->SetGroups;
        // Both sides are sorted, since the options may be in another order than their group.
        // Equality with one entire group rules out a mix of groups as well as a group with a
        // picture left out.
        const bool wholeGroup = std::any_of(
            groups.begin(), groups.end(),
            [&](const std::vector<std::string>& g) { return Sorted(g) == Sorted(game->setOptions); });
        EXPECT_TRUE(wholeGroup);
        EXPECT_EQ(game->dynamicQuestionPromptText, "Find the matching picture");
        return;
    }
    // Reached only when no seed gave a pictures goal. Without it the test would pass without
    // having checked anything.
    FAIL() << "no pictures goal in 40 games";
}

TEST(FindGoalTest, TheGroupsOfPicturesSkipGroupTen) {
    FindTestRig t;
    FindGame* game = t.Make(kBalloons, Topic::MATH);
    ASSERT_EQ(game->SetGroups.size(), 14u);
    EXPECT_EQ(game->SetGroups[0], (std::vector<std::string>{"set1_0", "set1_1", "set1_2"}));
    // From here on the names run two ahead of the index: 9 holds set11 and 13 holds set15, where a
    // list without the gap would have set10 and set14.
    EXPECT_EQ(game->SetGroups[9], (std::vector<std::string>{"set11_0", "set11_1", "set11_2"}));
    // This group counts its pictures from 1, unlike the two checked above, which count from 0.
    EXPECT_EQ(game->SetGroups[13], (std::vector<std::string>{"set15_1", "set15_2", "set15_3"}));
}

// ---- making targets ----

TEST(FindTargetsTest, AnyFourTargetsInARowShowTheAnswer) {
    for (const char* key : {kBalloons, kParachutes}) {
        SCOPED_TRACE(key);
        FindTestRig t;
        t.Score(Knack::NUMBER_RECOG, 25.0f);  // nine options: a random pick rarely finds the answer
        FindGame* game = t.Make(key, Topic::MATH);
        testing_support::FindSolver solver(t.engine, *game);
        std::vector<bool> shown;
        int forced = 0;
        for (int i = 0; i < 400; ++i) {
            // Read before the target is made, because making it changes the count that decides
            // whether the answer is due.
            const bool due = game->targetsSinceCorrect >= game->maxTargetsBeforeCorrect;
            // Called directly, so four hundred targets come one by one without waiting for the
            // game's own delays.
            game->AddAndAnimTarget(false, 1);
            ASSERT_TRUE(game->newTarget);
            shown.push_back(solver.ShowsGoal(game->newTarget.get()));
            if (due) {
                EXPECT_TRUE(shown.back()) << "target " << i;
                ++forced;
            }
            // A shown answer, forced or drawn, starts the count again.
            EXPECT_EQ(game->targetsSinceCorrect == 0, shown.back()) << "target " << i;
            // Each target is removed at once and the list cleared, so the targets do not pile up
            // and activeItems keeps no references to dead objects.
            platform::DestroyImmediate(game->newTarget.get());
            game->activeItems.clear();
        }
        // Slides a window of four over the whole run, so the rule is checked from every starting
        // point and not only in blocks of four.
        for (size_t i = 0; i + 4 <= shown.size(); ++i) {
            EXPECT_TRUE(shown[i] || shown[i + 1] || shown[i + 2] || shown[i + 3])
                << "targets " << i << " to " << i + 3;
        }
        // Shows that the rule really acted often. If the answer had come up mostly by luck, the
        // windows above would prove little about forcing.
        EXPECT_GT(forced, 50);
        // A forced answer needs three misses before it, so at most every fourth target is forced:
        // 400 / 4 is 100, and the limit of 101 lets exactly 100 pass.
        EXPECT_LT(forced, 400 / 4 + 1);
    }
}

TEST(FindTargetsTest, TheHardestLettersMixTheCasesAndEitherCaseCounts) {
    FindTestRig t;
    t.Score(Knack::LETTER_RECOG, 25.0f);
    auto* game = t.Make(kParachutes, Topic::READING);
    ASSERT_EQ(game->activeGoal, Goal::LETTERS);
    ASSERT_EQ(game->difficulty, 3);
    std::set<bool> casesSeen;
    // Sixty targets make it all but certain that both cases come up, which the check after the
    // loop needs.
    for (int i = 0; i < 60; ++i) {
        game->AddAndAnimTarget(false, 1);
        auto* tile = game->newTarget->GetComponent<GameTileNumber>();
        const std::string shown = tile->GetStringValue();
        casesSeen.insert(std::isupper(static_cast<unsigned char>(shown[0])) != 0);
        // Both letters are folded before they are compared, so with "g" as the answer a "G" counts
        // too. The game's own judgement must agree for every target.
        const bool answer = std::tolower(static_cast<unsigned char>(shown[0])) ==
                            std::tolower(static_cast<unsigned char>(game->literacyOptions.front()[0]));
        EXPECT_EQ(game->TileShowsGoal(tile), answer) << shown;
    }
    EXPECT_EQ(casesSeen.size(), 2u);
}

// ---- taps ----

class FindPlayTest : public ::testing::TestWithParam<const char*> {
protected:
    // Every test starts in running play, with targets out and a score of 12, which gives the
    // numbers 1 to 7. A failed assertion here makes the test framework skip the test body.
    void SetUp() override {
        t.Score(Knack::NUMBER_RECOG, 12.0f);
        game = t.Make(GetParam(), Topic::MATH);
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(t.StartAndWaitForTargets(game));
    }
    // Steps until the touch scripted now has been judged.
    void Land() {
        t.engine.Step();
        t.engine.Step();
    }

    FindTestRig t;
    // Points to a component living in the rig's engine; the fixture does not own it.
    FindGame* game = nullptr;
};

TEST_P(FindPlayTest, EveryTapMovesTheKnackTwice) {
    testing_support::FindSolver s(t.engine, *game);
    ASSERT_TRUE(s.TapGoal());
    Land();
    // One tap gives two knack events, both of the same size and for the same knack, so a full
    // point up arrives twice.
    ASSERT_EQ(t.KnackEvents(), 2);
    for (const auto& [category, change] : t.recorder->knackSteps) {
        EXPECT_EQ(category, Knack::NUMBER_RECOG);
        EXPECT_FLOAT_EQ(change, 1.0f);
    }
    EXPECT_TRUE(game->lastTouchCorrect);
    // The board starts with five stars filled, and a right tap empties one.
    EXPECT_EQ(game->scoreboard->StarFillCount(), 4);

    t.engine.Advance(0.6f);
    ASSERT_TRUE(s.TapWrong());
    Land();
    ASSERT_EQ(t.KnackEvents(), 4);
    // Entries 0 and 1 belong to the right tap, so 2 and 3 are the two steps of the wrong one.
    EXPECT_FLOAT_EQ(t.recorder->knackSteps[2].second, -1.0f);
    EXPECT_FLOAT_EQ(t.recorder->knackSteps[3].second, -1.0f);
    EXPECT_FALSE(game->lastTouchCorrect);
    // Still four: a wrong tap neither empties a star nor gives one back.
    EXPECT_EQ(game->scoreboard->StarFillCount(), 4);
}

TEST_P(FindPlayTest, ATouchOnAnythingButALiveTargetIsIgnored) {
    // Something tappable of someone else's, right on the screen.
    platform::GameObject* other = platform::GameObject::Create("Button");
    // The collider and the Touchable let this object take taps as a target does. What sets it
    // apart is that the game never made it, so it is not among activeItems.
    other->AddComponent<platform::BoxCollider2D>()->size = {2.0f, 2.0f};
    other->AddComponent<Touchable>();
    other->transform()->SetPosition({-12.0f, 6.0f, 0.0f});
    t.engine.Step();
    platform::ScriptedInput::TapWorld({-12.0f, 6.0f, 0.0f});
    Land();
    // A target already on its way out.
    ASSERT_FALSE(game->activeItems.empty());
    platform::GameObject* leaving = game->activeItems.front().get();
    ASSERT_NE(leaving, nullptr);
    // Destroy only marks the object, which stays readable until the engine clears it away. That is
    // why its Touchable can still be handed over on the next line.
    platform::Destroy(leaving);
    // Handed straight to the game, so the check does not depend on whether a real tap would still
    // find an object that is going away.
    game->HandleTouch(leaving->GetComponent<Touchable>());

    // An ignored touch leaves no trace: no knack step, no pause as after a wrong tap, and all five
    // stars still filled.
    EXPECT_EQ(t.KnackEvents(), 0);
    EXPECT_FALSE(game->loopPaused);
    EXPECT_EQ(game->scoreboard->StarFillCount(), 5);
}

TEST_P(FindPlayTest, FiveRightTapsEndTheGameOnceAndLaterTapsChangeNothing) {
    testing_support::FindSolver s(t.engine, *game);
    // Leaves out empty references and targets already marked for destruction, so the pointers it
    // returns can be used at once. They hold only until the next step may remove a target.
    auto live = [&] {
        std::vector<platform::GameObject*> out;
        for (const auto& item : game->activeItems)
            if (item && !item->IsPendingDestroy()) out.push_back(item.get());
        return out;
    };
    // Targets come quickly, so one would surely come during the end if the loop went on.
    game->findTargetDelay = 0.2f;
    game->delayMaxRandOffset = 0.0f;
    for (int star = 0; star < 4; ++star) {
        ASSERT_TRUE(s.TapGoal()) << "star " << star;
        Land();
        // Longer than the 0.2 seconds between targets, so new ones can come before the next tap.
        t.engine.Advance(0.3f);
    }
    // Enough on screen that some are still there while the end clears them.
    ASSERT_TRUE(t.engine.RunUntil([&] { return live().size() >= 5 && s.FindTarget(true); }, 20.0f));
    ASSERT_TRUE(s.TapGoal());
    Land();
    // The end runs in two stages: the fifth right tap starts the animation, and gameEnded turns
    // true only later.
    EXPECT_TRUE(game->endAnimStarted);
    const int knack = t.KnackEvents();
    // Five right taps with two steps each make ten.
    EXPECT_EQ(knack, 10);

    // During the end: taps on what is left change nothing, and nothing new comes.
    std::vector<platform::GameObject*> left = live();
    // The front and the back are used separately below, so at least two targets have to be left.
    ASSERT_GE(left.size(), 2u);
    game->HandleTouch(left.back()->GetComponent<Touchable>());
    t.engine.Step();
    // The step may have marked the front target for removal. The last one is used again then, so
    // that the touch does not go to a target already leaving.
    game->HandleTouch(left.front()->IsPendingDestroy() ? left.back()->GetComponent<Touchable>()
                                                       : left.front()->GetComponent<Touchable>());
    EXPECT_EQ(t.KnackEvents(), knack);
    EXPECT_FALSE(game->loopPaused);
    // The limit shrinks along with the list. After five targets have become four, a new fifth one
    // fails, although there were five at the start.
    size_t most = game->activeItems.size();
    // The time limit keeps the test from hanging if the game never ends.
    while (!game->gameEnded && platform::Time::time() < 120.0f) {
        t.engine.Step();
        EXPECT_LE(game->activeItems.size(), most);
        most = std::min(most, game->activeItems.size());
    }
    EXPECT_EQ(t.KnackEvents(), knack);
    ASSERT_TRUE(t.engine.RunUntil([&] { return !t.recorder->ends.empty(); }, 10.0f));
    // Gives a second end event time to arrive, so that the count of one means the game ended once
    // and not merely once so far.
    t.engine.Advance(5.0f);
    ASSERT_EQ(t.recorder->ends.size(), 1u);
    EXPECT_EQ(t.recorder->ends.front().first, game->gameObject());
    EXPECT_TRUE(game->gameEnded);
    EXPECT_EQ(game->scoreboard->StarFillCount(), 0);
    // Nothing listens for touches any more, so the finished game can no longer be called by one.
    EXPECT_EQ(t.rig.events->ObjectTouched.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothGames, FindPlayTest, ::testing::Values(kBalloons, kParachutes),
                         [](const auto& info) {
                             // Turns the parameter into a readable test name, as test names may
                             // hold only letters, digits and underscores. Wrapping it in
                             // std::string compares the text and not the pointers.
                             return std::string(info.param) == kBalloons ? "Balloons" : "Parachutes";
                         });

TEST(FindPauseTest, NoParachuteComesWhileTheOthersStandStillAfterAWrongTap) {
    FindTestRig t;
    t.Score(Knack::NUMBER_RECOG, 12.0f);
    auto* game = t.Make<FindParachuteGame>(kParachutes, Topic::MATH);
    // Far shorter than the pause, so a loop that kept running would surely bring a target while
    // the test watches.
    game->findTargetDelay = 0.1f;  // a target every few frames while play runs
    game->delayMaxRandOffset = 0.0f;
    ASSERT_TRUE(t.StartAndWaitForTargets(game));
    t.engine.Advance(1.5f);
    testing_support::FindSolver s(t.engine, *game);
    ASSERT_TRUE(s.TapWrong());
    ASSERT_TRUE(t.engine.RunUntil([&] { return game->loopPaused; }, 0.2f));

    // Kept only to compare addresses and never read through, so it does no harm if that parachute
    // is destroyed meanwhile.
    const platform::GameObject* last = game->newTarget.get();
    // The references turn false when their object is destroyed, so the loop after the pause can
    // pass over parachutes that have gone.
    std::vector<std::pair<platform::Ref<platform::GameObject>, platform::Vector3>> places;
    for (const auto& item : game->activeItems)
        if (item) places.emplace_back(item, item->transform()->localPosition());
    const float pausedAt = platform::Time::time();
    // Stops two frames before the pause is due to end, so that play starting again on time is not
    // taken for a target during the pause.
    while (platform::Time::time() < pausedAt + FindGame::kUnpauseDelay - 2 * kFrame) {
        t.engine.Step();
        // An empty newTarget is allowed too: it means that the newest parachute has gone, not that
        // another has come.
        EXPECT_TRUE(game->newTarget.get() == last || !game->newTarget) << "a target came during the pause";
    }
    for (const auto& [item, place] : places) {
        if (!item) continue;
        const platform::Vector3 now = item->transform()->localPosition();
        EXPECT_FLOAT_EQ(now.x, place.x);
        EXPECT_FLOAT_EQ(now.y, place.y);
    }
    // Then play goes on.
    ASSERT_TRUE(t.engine.RunUntil([&] { return game->newTarget.get() != last && game->newTarget; }, 1.0f));
    EXPECT_FALSE(game->loopPaused);
}

}  // namespace
