// The number line on the real managers: the targets each difficulty draws, which taps count, the
// pictures each slot gets from the pack's sets, the game without any picture set, and when the
// character says yes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "characters/MonkeyAnimSequence.h"
#include "characters/MonkeyController.h"
#include "core/InputManager.h"
#include "core/Touchable.h"
#include "games/numbers/NumberLine.h"
#include "platform/assets/AssetCatalogue.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"
#include "support/GameRig.h"
#include "support/PlayHarness.h"

namespace {

using Cat = Constants::GAME_CATEGORIES;
using Anim = Constants::MONKEY_ANIMATIONS;
using testing_support::GameRig;

// Drives a NumberLine made from its template on a GameRig, tapping it through the driver and
// reading the outcome from the game's own fields and the rig's recorder. Make comes first, then
// Reveal, which plays the intro until input opens, and only then do taps count. Loops that need
// several games destroy each one before making the next, while the rig lasts for the whole test. A
// derived fixture adds a bare character and reads its queued reactions frame by frame.
class NumberLineTest : public ::testing::Test {
protected:
    // Made from its template with these picture sets (none: the slots carry no pictures), first frame run.
    NumberLine* Make(int difficulty, std::vector<SpriteSetData> sets = {}) {
        // Difficulty and topic are set before Instantiate, so they already hold when the game
        // wakes and runs its first frame.
        rig.ScoreAll(difficulty);
        rig.rig.queue->currentGameCategory = Cat::MATH;
        platform::GameObject* go = platform::Templates::Instantiate(NumberLine::kTemplate);
        game = go ? go->GetComponent<NumberLine>() : nullptr;
        // The sets must be in place before the first step below, in which the game begins to build
        // its slots. The default empty list replaces whatever the template brought along.
        if (game) game->spriteAtlases = std::move(sets);
        rig.engine.Step();
        return game;
    }
    // Starts it and runs until the first slot takes taps.
    bool Reveal() {
        // Needs a successful Make first, as game is used without a check. If 20 seconds pass
        // before both conditions hold, the result is false and the caller's assert fails.
        game->GameStart();
        return rig.driver.RunUntil(
            [&] { return rig.rig.input->IsEnabled() && !game->answerSetObjects.empty(); }, 20.0f);
    }
    void TapSlot(int index) {
        rig.driver.TapObject(game->numberLineTiles[static_cast<size_t>(index)]->gameObject());
        rig.engine.Advance(0.1f);
    }

    GameRig rig;
    NumberLine* game = nullptr;
};

struct RangeRow {
    int difficulty;
    int low, high;
};

TEST_F(NumberLineTest, EachDifficultyDrawsItsTargetsFromItsRange) {
    const RangeRow rows[] = {{1, 5, 8}, {2, 5, 9}, {3, 8, 10}};
    for (const RangeRow& row : rows) {
        SCOPED_TRACE("difficulty " + std::to_string(row.difficulty));
        // Eleven counters let a target be its own index, the highest in the rows being 10.
        std::vector<int> seen(11, 0);
        // If the draw is even, sixty runs make a missing end very unlikely: with the five values
        // of difficulty 2, one given value stays away with a chance of 0.8 to the 60th, under two
        // in a million.
        for (int run = 0; run < 60; ++run) {
            ASSERT_NE(Make(row.difficulty), nullptr);
            EXPECT_EQ(game->GetDifficulty(), row.difficulty);
            // Asserted rather than expected, because the target is used as an index into seen just
            // below.
            ASSERT_GE(game->targetCount, row.low);
            ASSERT_LE(game->targetCount, row.high);
            seen[static_cast<size_t>(game->targetCount)] += 1;
            // Only the slots up to the target can be answered.
            for (int i = 0; i < static_cast<int>(game->numberLineTiles.size()); ++i)
                EXPECT_EQ(
                    game->numberLineTiles[static_cast<size_t>(i)]->GetComponent<Touchable>()->isTouchable,
                    i < game->targetCount);
            // The pointer in game must not be used after this until Make sets it again.
            platform::DestroyImmediate(game->gameObject());
        }
        EXPECT_GT(seen[static_cast<size_t>(row.low)], 0) << "the lowest target never came";
        EXPECT_GT(seen[static_cast<size_t>(row.high)], 0) << "the highest target never came";
    }
}

TEST_F(NumberLineTest, OnlyTheNextSlotCountsAndAWrongTapMovesNothing) {
    ASSERT_NE(Make(1), nullptr);
    ASSERT_TRUE(Reveal());
    // Read as an index from 0, the target names the first slot past it: with a target of 5, index
    // 5 is the sixth slot. Difficulty 1 draws at most 8, so that index still lies within a line of
    // ten.
    const int t = game->targetCount;
    struct Tap {
        int slot;  // index from 0
        bool right;
        const char* what;
    };
    // The order matters, since each tap is judged against the count left by the ones before. The
    // count runs 0, 1, 1, 2, 2, 2 and the streak of wrong taps 1, 0, 1, 0, 1, 2.
    const Tap taps[] = {
        {1, false, "a later slot"}, {0, true, "slot 1"},           {0, false, "the last tapped again"},
        {1, true, "slot 2"},        {0, false, "an earlier slot"}, {t, false, "a slot after the target"},
    };
    int count = 0, streak = 0;
    for (const Tap& tap : taps) {
        SCOPED_TRACE(tap.what);
        const int before = rig.KnackEvents();
        TapSlot(tap.slot);
        ASSERT_GT(rig.KnackEvents(), before) << "the tap was not reported";
        // Entry number before is the first one this tap added; the assert above makes sure that it
        // exists.
        EXPECT_EQ(rig.recorder->knackSteps[static_cast<size_t>(before)].second, tap.right ? 1.0f : -1.0f);
        count += tap.right ? 1 : 0;
        streak = tap.right ? 0 : streak + 1;
        EXPECT_EQ(game->currentCount, count);
        EXPECT_EQ(game->wrongAnswerSinceLastCorrect, streak);
        EXPECT_EQ(game->numberLineTiles[static_cast<size_t>(tap.slot)]->growParent->activeSelf(),
                  tap.slot < count)
            << "only a counted slot shows its pictures";
    }
}

TEST_F(NumberLineTest, WithoutAPictureSetTheSlotsAreBuiltBareAndTheGamePlaysToItsEnd) {
    ASSERT_NE(Make(1, {{"flower", "bug", "no_such_atlas", 10, false}}), nullptr);
    // Already true after the single step in Make, whereas the test with the pack's sets has to run
    // on until its pictures are loaded.
    EXPECT_TRUE(game->slotsBuilt());
    ASSERT_EQ(game->numberLineTiles.size(), 10u);
    for (const auto& slot : game->numberLineTiles) EXPECT_EQ(slot->growMain->sprite, nullptr);
    EXPECT_TRUE(rig.engine.log().Contains(platform::LogLevel::Warning, "built without pictures"));
    game->GameStart();
    EXPECT_TRUE(testing_support::PlayToEnd(Constants::GAMES::NUMBER_LINE, *game, rig.driver, 60.0f));
    EXPECT_EQ(game->currentCount, game->targetCount);
    EXPECT_EQ(rig.EndEvents(), 1);
}

TEST_F(NumberLineTest, TheFifthIntroDotTakesItsOwnPlace) {
    ASSERT_NE(Make(1), nullptr);
    ASSERT_GE(game->introDotYPos.size(), 5u);
    ASSERT_GE(game->introDotScales.size(), 5u);
    // Cut after Make and before the intro runs, so index 4 has no position while its scale is
    // still there. The intro must warn and still go on to open the input.
    game->introDotYPos.resize(4);  // a template short of one entry
    ASSERT_TRUE(Reveal());
    EXPECT_TRUE(rig.engine.log().Contains(platform::LogLevel::Warning, "no entry for intro dot 5"));
}

// The pack's sets: every slot gets its base picture; with K extra pictures slot n gets extra picture
// (n mod K) + 1, so with three, slots 1 to 4 get 2, 3, 1, 2.
TEST_F(NumberLineTest, SlotsTakeTheirPicturesFromThePacksSets) {
    if (!testing_support::PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack";
    auto& catalogue = platform::AssetCatalogue::Main();
    bool ready = false;
    catalogue.InitializeAsync(GAME_PACK_DIR, [&](bool ok) { ready = ok; });
    ASSERT_TRUE(rig.driver.RunUntil([&] { return ready; }, 5.0f));

    struct SetRow {
        SpriteSetData set;
        std::vector<std::string> subs;  // of slots 1 to 4; empty: none
    };
    // With two extra pictures slot 1 takes 1 mod 2 + 1 = 2 and slot 2 takes 0 + 1 = 1, so the
    // trees alternate.
    const SetRow rows[] = {
        {{"flower", "bug", "number_line_flowers", 10, false}, {"bug2", "bug3", "bug1", "bug2"}},
        {{"tree", "bird", "number_line_trees", 10, false}, {"bird2", "bird1", "bird2", "bird1"}},
        {{"fruit", "", "number_line_fruit", 10, false}, {}},
    };
    for (const SetRow& row : rows) {
        SCOPED_TRACE(row.set.spriteAtlas);
        ASSERT_NE(Make(1, {row.set}), nullptr);
        ASSERT_TRUE(rig.driver.RunUntil(
            [&] {
                // Waiting for the worker before each look at the flag keeps the result from
                // hanging on how many frames the loading happens to take.
                catalogue.WaitForWorker();
                return game->slotsBuilt();
            },
            5.0f));
        ASSERT_EQ(game->numberLineTiles.size(), 10u);
        for (int n = 1; n <= 10; ++n) {
            GameTileNumberLine* slot = game->numberLineTiles[static_cast<size_t>(n - 1)].get();
            ASSERT_NE(slot->growMain->sprite, nullptr) << "slot " << n;
            EXPECT_EQ(slot->growMain->sprite->name(), row.set.spriteSheetBaseKey + std::to_string(n));
            if (row.subs.empty()) {
                EXPECT_EQ(slot->growSub->sprite, nullptr) << "slot " << n;
            } else if (n <= 4) {
                ASSERT_NE(slot->growSub->sprite, nullptr) << "slot " << n;
                EXPECT_EQ(slot->growSub->sprite->name(), row.subs[static_cast<size_t>(n - 1)]);
            }
        }
        platform::DestroyImmediate(game->gameObject());
    }
}

// A character stand-in whose reactions can be read off its queue: no player, so each queue stays as
// it was filled.
class NumberLineYesTest : public NumberLineTest {
protected:
    // The character is in the hub before a test makes its game, so the game finds it whenever it
    // looks.
    void SetUp() override {
        monkey = platform::GameObject::Create("Character")->AddComponent<MonkeyController>();
        rig.rig.hub->activeMonkey = monkey;
    }
    // Steps until `seconds` have passed, noting the counts after which the character said yes.
    void Watch(float seconds, std::vector<int>& yesAfter) {
        const double end = platform::Time::timeAsDouble() + seconds;
        while (platform::Time::timeAsDouble() < end) {
            rig.engine.Step();
            MonkeyAnimSequence* seq = monkey->activeSequence.get();
            // The queue is emptied once a yes is noted, or the same entry would be noted again in
            // each later frame. The count stored is the one at this moment, after the pause, not
            // the one at the tap.
            if (seq && !seq->steps.empty() && seq->steps.front().animType == Anim::YES) {
                yesAfter.push_back(game->currentCount);
                seq->steps.clear();
            }
        }
    }
    MonkeyController* monkey = nullptr;
};

TEST_F(NumberLineYesTest, TheCharacterSaysYesWhenTheCountHasTheTargetsParity) {
    ASSERT_NE(Make(2), nullptr);
    ASSERT_TRUE(Reveal());
    const int t = game->targetCount;
    std::vector<int> yesAfter;
    for (int slot = 0; slot < t; ++slot) {
        // TapSlot would run on for 0.1 seconds unwatched, so the object is tapped directly. The
        // second that follows lets each pause end before the next tap.
        rig.driver.TapObject(game->numberLineTiles[static_cast<size_t>(slot)]->gameObject());
        Watch(1.0f, yesAfter);
    }
    std::vector<int> expected;
    // A target of 7 gives 1, 3, 5, 7 and a target of 8 gives 2, 4, 6, 8. The target itself is
    // always in the list, so the last tap earns a yes.
    for (int n = 1; n <= t; ++n)
        if (n % 2 == t % 2) expected.push_back(n);
    EXPECT_EQ(yesAfter, expected) << "target " << t;
}

// Read when the pause ends: two quick taps both end their pauses at the second count.
TEST_F(NumberLineYesTest, TheParityIsReadWhenThePauseEnds) {
    ASSERT_NE(Make(1), nullptr);
    ASSERT_TRUE(Reveal());
    const int t = game->targetCount;
    std::vector<int> yesAfter;
    rig.driver.TapObject(game->numberLineTiles[0]->gameObject());
    Watch(0.2f, yesAfter);
    rig.driver.TapObject(game->numberLineTiles[1]->gameObject());
    Watch(1.2f, yesAfter);
    // With an odd target the first tap made the count 1, which would match, but when its pause
    // ends the count is 2 and nothing is said.
    const std::vector<int> expected = t % 2 == 0 ? std::vector<int>{2, 2} : std::vector<int>{};
    EXPECT_EQ(yesAfter, expected) << "target " << t;
}

}  // namespace
