// The holes game: sets of four at shuffled holes, never a new set while a figure of the last one
// remains, the rule that forces the answer across sets, the size by height, an empty hole that takes no
// tap, and a template whose holes make no game.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "gamekit/GameTile.h"
#include "games/find/FindHolesGame.h"
#include "games/find/FindTestRig.h"
#include "games/find/HoleTile.h"
#include "platform/input/ScriptedInput.h"
#include "platform/time/Time.h"

namespace {

using namespace findtest;

// A score of 12 gives the numbers 1 to 7 as options, so the sets hold misses as well as answers.
FindHolesGame* MakeHoles(FindTestRig& t) {
    t.Score(Knack::NUMBER_RECOG, 12.0f);
    return t.Make<FindHolesGame>(kHoles, Topic::MATH);
}

TEST(HolesTest, NoNewSetComesWhileAFigureRemainsAndEverySetIsFour) {
    FindTestRig t;
    FindHolesGame* game = MakeHoles(t);
    ASSERT_TRUE(t.StartAndWaitForTargets(game));
    // A copy of the references, because activeItems changes as figures sink while the set must
    // stay what it was at the start of the round.
    std::vector<platform::Ref<platform::GameObject>> set = game->activeItems;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(set.size(), 4u);
        // Equal places fall together in the set, so four entries prove that no two figures share a
        // hole.
        std::set<std::pair<float, float>> places;
        for (const auto& item : set) {
            places.insert({item->transform()->localPosition().x, item->transform()->localPosition().y});
        }
        EXPECT_EQ(places.size(), 4u) << "four different holes";
        // Until the last figure of the set has gone, nothing new.
        float emptiedAt = -1.0f;
        ASSERT_TRUE(t.engine.RunUntil(
            [&] {
                for (const auto& item : game->activeItems) {
                    if (std::find(set.begin(), set.end(), item) == set.end()) {
                        ADD_FAILURE() << "a new figure came while the last set was on the ground";
                        // The failure is already recorded; returning true only ends the wait
                        // early.
                        return true;
                    }
                }
                // Keeps the first moment at which the ground is empty, from which the gap before
                // the next set is measured.
                if (game->activeItems.empty() && emptiedAt < 0.0f) emptiedAt = platform::Time::time();
                return emptiedAt >= 0.0f;
            },
            10.0f));
        ASSERT_TRUE(t.engine.RunUntil([&] { return !game->activeItems.empty(); }, 2.0f));
        const float gap = platform::Time::time() - emptiedAt;
        // The gap is meant to be half a second to a second. The 0.05 on either side leaves room
        // for whole frames.
        EXPECT_GE(gap, 0.45f);
        EXPECT_LE(gap, 1.05f);
        set = game->activeItems;
    }
}

TEST(HolesTest, TheAnswerIsForcedAcrossSets) {
    FindTestRig t;
    t.Score(Knack::NUMBER_RECOG, 25.0f);  // nine numbers: misses are likely
    auto* game = t.Make<FindHolesGame>(kHoles, Topic::MATH);
    // The run is not set back between sets, which is what tests the rule across them. Two misses
    // at the end of one set and two at the start of the next make a run of four and fail.
    int run = 0, longest = 0, answers = 0;
    for (int set = 0; set < 60; ++set) {
        game->AddAndAnimTarget(false, 4);
        ASSERT_EQ(game->newTargets.size(), 4u);
        for (const auto& target : game->newTargets) {
            const bool answer = game->TileShowsGoal(target->GetComponentInChildren<GameTile>(true));
            run = answer ? 0 : run + 1;
            answers += answer ? 1 : 0;
            longest = std::max(longest, run);
            platform::DestroyImmediate(target.get());
        }
        game->activeItems.clear();
    }
    EXPECT_LE(longest, 3) << "at most three figures in a row without the answer, sets or no sets";
    // With at most three misses in a row, each set of four holds at least one answer, so sixty
    // sets give at least sixty.
    EXPECT_GE(answers, 60);
}

// Among twenty-six letters the answer comes almost only where the rule forces it, the set's last target;
// the last figure to rise may sink before it is up, so the answer must not always rise last.
TEST(HolesTest, TheForcedAnswerDoesNotAlwaysRiseLast) {
    FindTestRig t;
    t.Score(Knack::LETTER_RECOG, 25.0f);
    auto* game = t.Make<FindHolesGame>(kHoles, Topic::READING);
    // Both are set alike, so the time a figure stays up is fixed at thirty seconds, well beyond
    // the 3.5 seconds of watching.
    game->holdTime = game->maxHoldTime = 30.0f;  // every figure rises before the set is cleared
    int sets = 0, answerLast = 0;
    for (int set = 0; set < 24; ++set) {
        game->AddAndAnimTarget(false, 4);
        const std::vector<platform::Ref<platform::GameObject>> targets = game->newTargets;
        ASSERT_EQ(targets.size(), 4u);
        // Filled in the order in which the figures appear, so its last entry is the last to rise,
        // whatever the order in newTargets.
        std::vector<platform::GameObject*> risen;
        const float until = platform::Time::time() + 3.5f;
        while (platform::Time::time() < until && risen.size() < targets.size()) {
            // The step has to come before the look at the figures, because a hole hides its figure
            // only in its first frame. Looking earlier would count all four as risen at once.
            t.engine.Step();
            for (const auto& target : targets) {
                auto* hole = target->GetComponent<HoleTile>();
                // A figure stays active after it has risen, so the search keeps it from being
                // entered again on every later frame.
                if (hole->animationTarget->activeSelf() &&
                    std::find(risen.begin(), risen.end(), target.get()) == risen.end())
                    risen.push_back(target.get());
            }
        }
        ASSERT_EQ(risen.size(), 4u);
        int answers = 0;
        for (const auto& target : targets)
            answers += game->TileShowsGoal(target->GetComponentInChildren<GameTile>(true)) ? 1 : 0;
        // Sets with a second, drawn answer are left out, since they do not show where the forced
        // one rose.
        if (answers == 1) {
            ++sets;
            answerLast += game->TileShowsGoal(risen.back()->GetComponentInChildren<GameTile>(true)) ? 1 : 0;
        }
        for (const auto& target : targets) platform::DestroyImmediate(target.get());
        game->activeItems.clear();
    }
    ASSERT_GE(sets, 12);
    // By pure chance the answer would rise last in about a quarter of the sets, 6 of 24. The limit
    // of half leaves room for luck but fails if it nearly always comes last.
    EXPECT_LT(answerLast, sets / 2) << answerLast << " of " << sets << " answers rose last";
}

TEST(HolesTest, LowerHolesShowLargerFigures) {
    FindTestRig t;
    FindHolesGame* game = MakeHoles(t);
    for (int i = 0; i < 10; ++i) {
        game->AddAndAnimTarget(false, 4);
        for (const auto& target : game->newTargets) {
            platform::Transform* tr = target->transform();
            const float y = tr->localPosition().y;
            // The size runs evenly with the height. At maxY the fraction is 0 and the size 0.95,
            // halfway it is 0.95 + 0.125 = 1.075, and at minY it is 0.95 + 0.25 = 1.2.
            const float expected = 0.95f + 0.25f * (game->maxY - y) / (game->maxY - game->minY);
            EXPECT_FLOAT_EQ(tr->localScale().x, expected);
            if (y == game->minY) {
                EXPECT_FLOAT_EQ(tr->localScale().x, 1.2f);
            }
            if (y == game->maxY) {
                EXPECT_FLOAT_EQ(tr->localScale().x, 0.95f);
            }
        }
    }
}

TEST(HolesTest, AnEmptyHoleTakesNoTapItsRisenFigureDoes) {
    FindTestRig t;
    FindHolesGame* game = MakeHoles(t);
    ASSERT_TRUE(t.StartAndWaitForTargets(game));
    t.engine.Step();  // the holes' first frame sinks and hides their figures
    // The first figure of the set rises once its hole has opened, a fifth of a second on.
    platform::Ref<platform::GameObject> first = game->activeItems.front();
    auto* hole = first->GetComponent<HoleTile>();
    ASSERT_FALSE(hole->animationTarget->activeSelf());
    // Worked out once, before the figure rises, and used for both taps. The place is the same, so
    // only the figure can make the difference.
    const platform::Vector3 card = first->transform()->TransformPoint({0.0f, 1.5f, 0.0f});
    const int knack = t.KnackEvents();
    platform::ScriptedInput::TapWorld(card);
    // Long enough for the tap to be judged, yet shorter than the fifth of a second before the
    // figure starts to rise.
    t.engine.Advance(0.1f);
    EXPECT_EQ(t.KnackEvents(), knack) << "where the figure will stand there is nothing to tap yet";
    ASSERT_TRUE(t.engine.RunUntil(
        [&] {
            // The reference is tested first, because hole points into that object and must not be
            // read once it has been destroyed.
            return first && hole->animationTarget->activeSelf() &&
                   hole->animationTarget->transform()->localPosition().y > -0.05f;
        },
        3.0f));
    platform::ScriptedInput::TapWorld(card);
    t.engine.Advance(0.2f);
    // Only a rise in the count is asked for, as the figure may show a right or a wrong number and
    // both move the knack.
    EXPECT_GT(t.KnackEvents(), knack) << "the risen figure takes the tap";
}

TEST(HolesTest, HolesThatMakeNoGameEndItCleanlyWithAnError) {
    struct Case {
        const char* label;
        int markers;
        bool flat;
    };
    // Three holes cannot take a set of four. Six would be enough, so in the second case only the
    // missing range is at fault.
    const Case cases[] = {{"three holes", 3, false}, {"no vertical range", 6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FindTestRig t;
        t.rig.queue->currentGameCategory = Topic::MATH;
        platform::GameObject* go = platform::Templates::Instantiate(kHoles);
        auto* game = go->GetComponent<FindHolesGame>();
        game->holes.resize(static_cast<size_t>(c.markers));
        // With equal heights the size by height would divide by zero, since maxY - minY is its
        // divisor.
        if (c.flat) game->maxY = game->minY;
        t.engine.Step();
        EXPECT_TRUE(t.engine.log().Contains(platform::LogLevel::Error, "FindHolesGame: the template needs"));
        // Started in spite of the error, because whoever runs the game waits for its end event. It
        // has to come even though there is nothing to play.
        game->GameStart();
        ASSERT_TRUE(t.engine.RunUntil([&] { return t.EndEvents() > 0; }, 20.0f)) << "the run goes on";
        EXPECT_TRUE(game->gameEnded);
        EXPECT_TRUE(game->activeItems.empty());
        // A game that never showed a figure must not change the player's knack.
        EXPECT_EQ(t.KnackEvents(), 0);
    }
}

}  // namespace
