// The bubble game: the count goal by the number score, the direction cycle, the layout of one to six
// pictures, the frame's taps judged together, the count a bubble keeps while its picture loads, and
// the squares a bubble shows when its picture is missing.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/Touchable.h"
#include "gamekit/KitArt.h"
#include "gamekit/ScoreBoard.h"
#include "games/find/BubbleTile.h"
#include "games/find/FindBubbles.h"
#include "games/find/FindTestRig.h"

namespace {

using namespace findtest;

// Pictures that load one frame after they are asked for, or on the test's word.
struct SlowPictures {
    // Loads asked for and not yet answered, in the order of asking. Each entry already holds its
    // own callback, so running it completes that load.
    std::vector<std::function<void()>> pending;
    // Building this replaces the two picture services, so the tests make it before the game; a
    // picture asked for earlier would miss the queue.
    SlowPictures() {
        // rfind with position 0 can match only at the start, so "img_cat" exists here and
        // "my_img_cat" does not.
        kit::services().assetExists = [](const std::string& key) { return key.rfind("img_", 0) == 0; };
        kit::services().loadSprite = [this](const std::string&,
                                            std::function<void(std::shared_ptr<platform::Sprite>)> done) {
            // The callback is captured by value because the parameter is gone once loadSprite
            // returns. Whatever the key, the picture that arrives is the same white sprite.
            pending.push_back([done] { done(kit::WhiteSprite()); });
        };
    }
    void Deliver() {
        // The queue is emptied before any callback runs: one that asks for another picture then
        // adds to the fresh list, not to the one being walked, and that request waits for the next
        // Deliver.
        auto now = std::move(pending);
        pending.clear();
        for (auto& f : now) f();
    }
};

// The score goes in before the game is made, since the tests read the goal and the difficulty
// straight afterwards. Returns null when the game could not be made.
FindBubbles* MakeBubbles(FindTestRig& t, float numberScore = 0.0f) {
    t.Score(Knack::NUMBER_RECOG, numberScore);
    auto* game = t.Make<FindBubbles>(kBubbles, Topic::MATH);
    if (!game) return nullptr;
    // The game's own camera: orthographic size 8 at 16:9.
    game->screenMin = {-14.2f, -8.0f};
    // Half the width is 8 * 16 / 9, about 14.2. DirectionOf measures starts against these same
    // bounds, so they must be set before the first bubble is added.
    game->screenMax = {14.2f, 8.0f};
    return game;
}

// -1 entering from the right, 1 from the left, 0 rising from the bottom.
int DirectionOf(const FindBubbles& game, platform::Vector3 start) {
    // The sides are tested first and the height is never looked at: any start within the screen's
    // width counts as rising.
    if (start.x < game.screenMin.x) return 1;
    if (start.x > game.screenMax.x) return -1;
    return 0;
}

TEST(BubbleTest, TheGoalIsACountByTheNumberScore) {
    struct Case {
        float score;
        std::vector<int> counts;
    };
    // 9.9 and 10.0 stand on either side of a step: at exactly 10 the four is already among the
    // counts. At 20 the one drops out.
    const Case cases[] = {{9.9f, {1, 2, 3}}, {10.0f, {1, 2, 3, 4}}, {20.0f, {2, 3, 4, 5, 6}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        FindTestRig t;
        FindBubbles* game = MakeBubbles(t, c.score);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->activeGoal, Goal::SETS);
        EXPECT_EQ(game->controlTrackingType, Knack::COUNTING);
        EXPECT_EQ(game->secondaryTrackingType, Knack::MATH);
        EXPECT_TRUE(t.engine.log().Contains("KNACK TYPES ARE COUNTING MATH"));  // made as it plays
        // A copy is sorted because the order in the game carries meaning: the front option is the
        // number asked for, which the prompt and the solution tile must both show.
        std::vector<int> sorted = game->mathOptions;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, c.counts);
        const std::string n = std::to_string(game->mathOptions.front());
        EXPECT_EQ(game->dynamicQuestionPromptText, "Tap the bubble with sets of " + n);
        EXPECT_EQ(game->solution->GetStringValue(), n);
        EXPECT_EQ(game->setOptions.size(), 7u);
    }
}

TEST(BubbleTest, EveryCycleOfFiveUsesTwoLeftTwoRightAndOneRising) {
    FindTestRig t;
    FindBubbles* game = MakeBubbles(t);
    std::vector<int> directions;
    for (int i = 0; i < 30; ++i) {
        game->AddAndAnimTarget(false, 1);
        // Read before the engine steps again, so this is still the place where the bubble enters.
        directions.push_back(DirectionOf(*game, game->newTarget->transform()->localPosition()));
    }
    std::vector<std::vector<int>> orders;
    for (size_t cycle = 0; cycle < 6; ++cycle) {
        std::vector<int> five(directions.begin() + static_cast<long>(cycle * 5),
                              directions.begin() + static_cast<long>(cycle * 5 + 5));
        // The order is kept before sorting: the sorted five show which directions were used, the
        // unsorted ones whether the order varies between cycles.
        orders.push_back(five);
        std::sort(five.begin(), five.end());
        EXPECT_EQ(five, (std::vector<int>{-1, -1, 0, 1, 1})) << "cycle " << cycle;
    }
    // unique drops only neighbouring duplicates, hence the sort; what remains counts the distinct
    // orders. Two left, two right and one rising can be arranged in 30 ways, so six equal cycles
    // from a fair shuffle would be a one in 30^5 chance.
    std::sort(orders.begin(), orders.end());
    EXPECT_GT(std::unique(orders.begin(), orders.end()) - orders.begin(), 1) << "each cycle is shuffled";
}

TEST(BubbleTest, OneToSixPicturesFallIntoRows) {
    struct Case {
        int count;
        float scale;
        std::vector<std::pair<float, float>> places;
    };
    const Case cases[] = {
        {1, 0.7f, {{0, 0}}},
        {2, 0.7f, {{-1.25f, 0}, {1.25f, 0}}},
        {3, 0.7f, {{-1.25f, 1.1f}, {1.25f, 1.1f}, {0, -1.1f}}},
        {4, 0.7f, {{-1.25f, 1.1f}, {1.25f, 1.1f}, {-1.25f, -1.1f}, {1.25f, -1.1f}}},
        {5, 0.56f, {{-1.25f, 1.7f}, {1.25f, 1.7f}, {-1.25f, 0}, {1.25f, 0}, {0, -1.7f}}},
        {6, 0.56f, {{-1.25f, 1.7f}, {1.25f, 1.7f}, {-1.25f, 0}, {1.25f, 0}, {-1.25f, -1.7f}, {1.25f, -1.7f}}},
    };
    FindTestRig t;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        platform::GameObject* go = platform::Templates::Instantiate("BubbleTargetSet");
        auto* bubble = go->GetComponent<BubbleTile>();
        bubble->SetTileCount(c.count);
        EXPECT_EQ(bubble->tileCount, c.count);
        std::vector<std::pair<float, float>> places;
        std::vector<platform::SpriteRenderer*> all;
        for (const auto& copy : bubble->Copies()) all.push_back(copy.get());
        // The active sprite goes last, so it is matched with the last place of each case: with
        // three pictures the two copies fill the upper row and the active sprite sits alone at (0,
        // -1.1).
        all.push_back(bubble->activeSprite.get());
        for (platform::SpriteRenderer* r : all) {
            const platform::Vector3 p = r->transform()->localPosition();
            places.emplace_back(p.x, p.y);
            EXPECT_FLOAT_EQ(r->transform()->localScale().x, c.scale);
        }
        // Must hold before the loop below, which uses one index for both lists.
        ASSERT_EQ(places.size(), c.places.size());
        for (size_t i = 0; i < places.size(); ++i) {
            EXPECT_NEAR(places[i].first, c.places[i].first, 1e-5f) << "picture " << i;
            EXPECT_NEAR(places[i].second, c.places[i].second, 1e-5f) << "picture " << i;
        }
        platform::DestroyImmediate(go);
    }
}

TEST(BubbleTest, TheHardestLevelNeverMakesABubbleOfOne) {
    FindTestRig t;
    SlowPictures pictures;
    FindBubbles* game = MakeBubbles(t, 25.0f);
    ASSERT_EQ(game->difficulty, 3);
    for (int i = 0; i < 60; ++i) {
        game->AddAndAnimTarget(false, 1);
        pictures.Deliver();
        auto* bubble = game->newTarget->GetComponent<BubbleTile>();
        EXPECT_GE(bubble->tileCount, 2);
        EXPECT_LE(bubble->tileCount, 6);
        // Each bubble is removed at once and its entry dropped, so sixty rounds do not fill the
        // scene and the list keeps no references to destroyed bubbles.
        platform::DestroyImmediate(game->newTarget.get());
        game->activeItems.clear();
    }
}

TEST(BubbleTest, ABubbleKeepsItsOwnCountWhenItsPictureComesLate) {
    FindTestRig t;
    SlowPictures pictures;
    FindBubbles* game = MakeBubbles(t, 25.0f);
    std::vector<std::pair<platform::Ref<platform::GameObject>, int>> made;
    for (int i = 0; i < 12; ++i) {
        game->AddAndAnimTarget(false, 1);
        // nextNumOption is overwritten by each new bubble, so the count is noted here. A bubble
        // that read it only when its picture arrived would take the count of the twelfth.
        made.emplace_back(game->newTarget, game->nextNumOption);
    }
    pictures.Deliver();  // every picture arrives after the last bubble was made
    std::set<int> counts;
    for (const auto& [target, count] : made) {
        auto* bubble = target->GetComponent<BubbleTile>();
        EXPECT_EQ(bubble->tileCount, count);
        // Copies leaves out the active sprite: a bubble of four has three copies.
        EXPECT_EQ(static_cast<int>(bubble->Copies().size()) + 1, count);
        counts.insert(count);
    }
    // With equal counts throughout, a bubble using the latest count would pass the checks above
    // unnoticed.
    EXPECT_GT(counts.size(), 1u) << "the bubbles had different counts";
}

TEST(BubbleTest, ABubbleWhosePictureIsMissingShowsSquaresOfItsCount) {
    for (bool inPack : {false, true}) {
        SCOPED_TRACE(inPack ? "in the pack but fails to load" : "not in the pack");
        FindTestRig t;
        // False makes the picture unknown from the start; true lets the load go ahead, and it then
        // answers with null. Both ways must end in the same squares and the same log line.
        kit::services().assetExists = [inPack](const std::string&) { return inPack; };
        kit::services().loadSprite = [](const std::string&,
                                        std::function<void(std::shared_ptr<platform::Sprite>)> done) {
            done(nullptr);
        };
        FindBubbles* game = MakeBubbles(t, 25.0f);
        game->AddAndAnimTarget(false, 1);
        auto* bubble = game->newTarget->GetComponent<BubbleTile>();
        EXPECT_EQ(bubble->tileCount, game->nextNumOption);
        ASSERT_NE(bubble->activeSprite->sprite, nullptr);
        for (const auto& copy : bubble->Copies()) EXPECT_NE(copy->sprite, nullptr);
        EXPECT_EQ(static_cast<int>(bubble->Copies().size()) + 1, game->nextNumOption);
        EXPECT_TRUE(t.engine.log().Contains("BubbleTile: no picture img_" + game->nextStringOption));
    }
}

TEST(BubbleTest, ARightAndAWrongTapInOneFrameCountAsOneRightTap) {
    for (bool rightFirst : {true, false}) {
        SCOPED_TRACE(rightFirst ? "right one queued first" : "wrong one queued first");
        FindTestRig t;
        SlowPictures pictures;
        FindBubbles* game = MakeBubbles(t, 25.0f);
        ASSERT_TRUE(t.StartAndWaitForTargets(game));
        // One bubble of the asked count and one of another.
        // Held by reference: a bubble made early may be gone by the time the other kind comes.
        platform::Ref<platform::GameObject> right, wrong;
        for (int i = 0; i < 40 && !(right && wrong); ++i) {
            game->AddAndAnimTarget(false, 1);
            pictures.Deliver();
            // The reference picks which of the two to fill, and only an empty one is filled. A
            // reference whose bubble has since been destroyed reads as empty, so a later bubble of
            // that kind takes its place.
            platform::Ref<platform::GameObject>& slot =
                game->nextNumOption == game->mathOptions.front() ? right : wrong;
            if (!slot) slot = game->newTarget.get();
        }
        ASSERT_TRUE(right && wrong);
        const int knackBefore = t.KnackEvents();
        const int starsBefore = game->scoreboard->fillableStar;
        Touchable* first = (rightFirst ? right : wrong)->GetComponent<Touchable>();
        Touchable* second = (rightFirst ? wrong : right)->GetComponent<Touchable>();
        // No step comes between the two taps, so they belong to one frame; the Step further down
        // lets the game judge them.
        game->HandleTouch(first);
        game->HandleTouch(second);
        EXPECT_EQ(game->scoreboard->fillableStar, starsBefore) << "judged once the frame is over";
        t.engine.Step();
        EXPECT_TRUE(game->lastTouchCorrect);
        EXPECT_EQ(game->scoreboard->fillableStar, starsBefore + 1);
        EXPECT_FALSE(game->loopPaused) << "no wrong tap was judged";
        // A popped bubble may be gone already, leaving the reference empty, or still be waiting
        // for destruction; either passes.
        EXPECT_FALSE(right && !right->IsPendingDestroy()) << "the right bubble popped";
        ASSERT_TRUE(wrong);
        EXPECT_FALSE(wrong->IsPendingDestroy());
        // Both knack reports of one right tap, and nothing for the wrong one.
        const auto& steps = t.recorder->knackSteps;
        // Without a new report the loop below would have nothing to check and would pass.
        ASSERT_GT(static_cast<int>(steps.size()), knackBefore);
        for (size_t i = static_cast<size_t>(knackBefore); i < steps.size(); ++i)
            EXPECT_GT(steps[i].second, 0.0f);
    }
}

}  // namespace
