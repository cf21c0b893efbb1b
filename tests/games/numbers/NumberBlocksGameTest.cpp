// The number-blocks game on the real managers: which groups the pair removal leaves, the tray's slots,
// the rows, when a drop counts, the way home after a wrong drop, the number label's timing, and a whole
// game played by its solver.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "core/Draggable.h"
#include "core/RandomUtil.h"
#include "gamekit/GameTile.h"
#include "games/numbers/NumberBlockGroup.h"
#include "games/numbers/NumberBlocksGame.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "support/GameRig.h"
#include "support/NumberBlocksSolver.h"

namespace {

using Cat = Constants::GAME_CATEGORIES;
using testing_support::GameRig;

// ---- pair removal ----

std::vector<int> Board(int target) {
    // RemovePairs edits the vector in place. The removed sizes it returns are not needed here.
    std::vector<int> sizes{1, 2, 3, 4, 5};
    NumberBlocksGame::RemovePairs(sizes, target);
    return sizes;
}

struct PairsRow {
    int target;
    std::set<std::vector<int>> boards;  // each left with the same chance
};

TEST(NumberBlocksPairsTest, EachTargetLeavesItsBoardsEquallyOften) {
    testing_support::TestEngine engine(31);
    // For 5 the pairs are 1+4 and 2+3, and losing one group from each gives 2 x 2 = 4 boards. For
    // 4 the pair 1+3 loses one, while the single 2 stays because 2+2 would need a second group of
    // two. Targets 1 and 2 have no pair on this board.
    const PairsRow rows[] = {
        {1, {{1, 2, 3, 4, 5}}},
        {2, {{1, 2, 3, 4, 5}}},
        {3, {{1, 3, 4, 5}, {2, 3, 4, 5}}},
        {4, {{1, 2, 4, 5}, {2, 3, 4, 5}}},
        {5, {{2, 4, 5}, {3, 4, 5}, {1, 3, 5}, {1, 2, 5}}},
    };
    // At a share of one half, 4000 runs have a standard deviation of about 0.008, so the tolerance
    // of 0.03 is nearly four of them. A smaller count would need a wider tolerance.
    constexpr int kRuns = 4000;
    for (const PairsRow& row : rows) {
        std::map<std::vector<int>, int> seen;
        for (int run = 0; run < kRuns; ++run) seen[Board(row.target)] += 1;
        for (const auto& [board, count] : seen)
            EXPECT_TRUE(row.boards.count(board)) << "target " << row.target << " left an unexpected board";
        for (const auto& board : row.boards) {
            // A board that never came up is added by this lookup with a count of 0, so its share
            // is 0 and the check fails.
            const double share = static_cast<double>(seen[board]) / kRuns;
            EXPECT_NEAR(share, 1.0 / static_cast<double>(row.boards.size()), 0.03) << "target " << row.target;
        }
    }
}

// Boards of any sizes, repeats included: a group that slides into the place of a removed one is still
// checked, so no pair is left, and the groups of the target's size all stay.
TEST(NumberBlocksPairsTest, AnyBoardIsLeftWithoutAPairAndWithItsTargetGroups) {
    testing_support::TestEngine engine(5);
    // A fixed seed makes the run number in a failure message lead to the same board again.
    RandomUtil::InitRandom(5);
    for (int run = 0; run < 600; ++run) {
        const int target = RandomUtil::RandomIntInRange(1, 6);
        std::vector<int> sizes(static_cast<size_t>(RandomUtil::RandomIntInRange(2, 9)));
        for (int& s : sizes) s = RandomUtil::RandomIntInRange(1, 6);
        const std::vector<int> before = sizes;
        const std::vector<int> removed = NumberBlocksGame::RemovePairs(sizes, target);
        // Together with the copy taken above, this shows that a group is either left on the board
        // or reported as removed.
        EXPECT_EQ(sizes.size() + removed.size(), before.size());
        // Sizes start at 1, so a group of the target's own size cannot be half of a pair and has
        // no reason to go.
        EXPECT_EQ(std::count(sizes.begin(), sizes.end(), target),
                  std::count(before.begin(), before.end(), target));
        // Pairs are told apart by place, not by size: {3, 3} is a pair for 6, a single 3 is not.
        // For target 4 the board {1, 3, 3} must lose the 1 or both 3s, as dropping one 3 still
        // leaves 1+3.
        for (size_t i = 0; i < sizes.size(); ++i)
            for (size_t j = 0; j < sizes.size(); ++j)
                EXPECT_FALSE(i != j && sizes[i] + sizes[j] == target)
                    << "a pair for " << target << " is left at run " << run;
    }
}

// ---- the game on the rig ----

class NumberBlocksGameTest : public ::testing::Test {
protected:
    // The game made from its template, asking `numbers` in this order.
    void Make(std::vector<int> numbers) {
        // The numbers are replaced after the game is made and before Begin starts it, so the first
        // question already comes from the given list.
        game = rig.Make<NumberBlocksGame>(NumberBlocksGame::kTemplate, Cat::MATH);
        ASSERT_NE(game, nullptr);
        game->availableNumbers = std::move(numbers);
    }
    // Starts it and runs until the first question's groups are on the board (still entering).
    void Begin() {
        // Stops at the first frame that has groups, which leaves the entrance running. The test of
        // early drops depends on that gap; other tests call WaitForAnswers to get past it.
        game->GameStart();
        ASSERT_TRUE(rig.driver.RunUntil([&] { return !game->blocks.empty(); }, 10.0f));
    }
    // The game's own flag and the input switch are separate: a test below opens input by hand
    // while the game still refuses drops. A drag that should count needs both.
    bool WaitForAnswers(float seconds = 20.0f) {
        return rig.driver.RunUntil([&] { return game->takingAnswers && rig.rig.input->IsEnabled(); },
                                   seconds);
    }
    NumberBlockGroup* Group(int size) { return testing_support::BoardGroup(*game, size); }
    // Keeps the board's order, so comparisons also check where a group stands.
    std::vector<int> Sizes() const {
        std::vector<int> out;
        for (const auto& g : game->blocks) out.push_back(g->Size());
        return out;
    }

    GameRig rig;
    // Borrowed from the rig's scene and set again by Make. The tray test destroys its game and
    // makes a second one.
    NumberBlocksGame* game = nullptr;
};

// Both strings are read by position: sprites has ten letters, steps has nine because the first
// slot has no step before it.
struct TrayRow {
    int target;
    // Sprite of each slot: 's' start, 'i' inner, 'e' end; lit slots are the first `target`.
    const char* sprites;
    // Step from slot i - 1 to slot i for i = 1..9, as offsets: 's', 'i', 'e'.
    const char* steps;
};

TEST_F(NumberBlocksGameTest, TraySpritesAndOffsetsForTargetsOneAndTwo) {
    const TrayRow rows[] = {
        {1, "siiiiiiiii", "siiiiiiii"},  // no end sprite; slot 1 is the start's step away
        {2, "seiiiiiiii", "eiiiiiiii"},  // slot 1 ends the lit bar, an end step away
    };
    for (const TrayRow& row : rows) {
        SCOPED_TRACE("target " + std::to_string(row.target));
        Make({row.target, 3, 4});
        // The pictures share one white texture and differ by name, which is what the slots are
        // checked by.
        auto picture = [](const char* name) {
            return platform::Sprite::Create(platform::Texture::White(), {0.5f, 0.5f}, 1.0f, name);
        };
        game->startBlock = picture("start");
        game->innerBlock = picture("inner");
        game->endBlock = picture("end");
        // Three different offsets, so that a step of the wrong kind shows up as a difference of at
        // least 0.3.
        game->startBlockOffset = 1.1f;
        game->innerBlockOffset = 1.4f;
        game->endBlockOffset = 1.7f;
        Begin();
        ASSERT_EQ(game->spritesToFade.size(), 10u);
        float previousX = 0.0f;
        for (size_t i = 0; i < 10; ++i) {
            platform::SpriteRenderer* slot = game->spritesToFade[i].get();
            ASSERT_NE(slot, nullptr);
            const char kind = row.sprites[i];
            const std::string want = kind == 's' ? "start" : kind == 'e' ? "end" : "inner";
            EXPECT_EQ(slot->sprite->name(), want) << "slot " << i;
            // For target 2, slots 0 and 1 are lit and the other eight must have the grey.
            const bool lit = static_cast<int>(i) < row.target;
            EXPECT_EQ(slot->color == platform::Color(0.4f, 0.4f, 0.4f, 1.0f), !lit) << "slot " << i;
            // The slot's parent is what gets placed along the tray, so the position is read there
            // and not from the sprite.
            const float x = slot->transform()->parent()->localPosition().x;
            if (i == 0) {
                EXPECT_FLOAT_EQ(x, game->startPos);
            } else {
                // Steps add up from startPos: for target 1 slot 2 stands at 1.1 + 1.4 = 2.5, for
                // target 2 at 1.7 + 1.4 = 3.1.
                const char step = row.steps[i - 1];
                const float want = step == 's' ? 1.1f : step == 'e' ? 1.7f : 1.4f;
                EXPECT_NEAR(x - previousX, want, 1e-5f) << "step to slot " << i;
            }
            previousX = x;
        }
        // The next row makes its own game, so this one is removed at once and a frame runs in
        // between.
        platform::DestroyImmediate(game->gameObject());
        rig.engine.Step();
    }
}

TEST_F(NumberBlocksGameTest, ARowTakesGroupsUpToExactlyTenBlockWidths) {
    Make({1, 2, 3});
    const std::string three = NumberBlockGroup::TemplateKey(3);
    // Must be set before Begin lays out the board. The first target is 1, for which no two groups
    // can be a pair, so the four groups stay.
    game->answerBlockPrefabs = {three, three, three, NumberBlockGroup::TemplateKey(1)};
    Begin();
    ASSERT_EQ(Sizes(), (std::vector<int>{3, 3, 3, 1}));
    // Block width in the coordinates of the group's parent, where the positions below are
    // measured.
    const float unit = game->blocks[0]->singleBlockSize * game->blocks[0]->transform()->localScale().x;
    const float x0 = game->blockStart.x, y0 = game->blockStart.y;
    // 3 + 0.5 + 3 + 0.5 + 3 reaches 10 exactly: the third stays; the one after starts the next row.
    const float wantX[] = {x0, x0 + 3.5f * unit, x0 + 7.0f * unit, x0};
    // With its gap the fourth group would start at 10.5 widths and end at 11.5, so it drops by one
    // row space.
    const float wantY[] = {y0, y0, y0, y0 - game->blockYSpace};
    for (size_t k = 0; k < 4; ++k) {
        const platform::Vector3 p = game->blocks[k]->transform()->localPosition();
        EXPECT_NEAR(p.x, wantX[k], 1e-4f) << "group " << k;
        EXPECT_NEAR(p.y, wantY[k], 1e-4f) << "group " << k;
        // The place in the row is also the place a refused or wrong group returns to.
        EXPECT_EQ(game->blocks[k]->Tile()->homePosition, p) << "group " << k;
    }
    // Every group enters, also those without an intro block of their own.
    EXPECT_TRUE(WaitForAnswers());
}

// The first row takes 1 + 0.5 + 2 + 0.5 + 3 = 7 widths; the four would bring it to 11.5, over the
// limit of 10. The second row takes 4 + 0.5 + 5 = 9.5.
TEST_F(NumberBlocksGameTest, TheFiveGroupsStandInRowsOfOneTwoThreeThenFourFive) {
    Make({1, 2, 3});
    Begin();
    ASSERT_EQ(Sizes(), (std::vector<int>{1, 2, 3, 4, 5}));
    const float firstRow = game->blockStart.y, secondRow = game->blockStart.y - game->blockYSpace;
    const float rowOf[] = {firstRow, firstRow, firstRow, secondRow, secondRow};
    for (size_t k = 0; k < 5; ++k)
        EXPECT_NEAR(game->blocks[k]->transform()->localPosition().y, rowOf[k], 1e-4f) << "group of " << k + 1;
}

// Uses the right group for the first target, so a refusal can only come from the timing and not
// from a wrong answer.
TEST_F(NumberBlocksGameTest, NoDropCountsBeforeTheLastGroupHasEntered) {
    Make({3, 1, 2});
    Begin();
    // Guards the test itself: if the entrance were already over, the drags below would prove
    // nothing.
    ASSERT_LT(game->blocksEnteredCount, static_cast<int>(game->blocks.size()));
    NumberBlockGroup* three = Group(3);
    ASSERT_NE(three, nullptr);
    const platform::Vector3 home = three->Tile()->homePosition;

    // With input closed the group does not even move.
    testing_support::DragGroupToTray(*game, *three, rig.driver);
    EXPECT_EQ(three->transform()->localPosition(), home);
    // Opened early (as the end of a hint would), the drop is refused and the group glides home.
    ASSERT_LT(game->blocksEnteredCount, static_cast<int>(game->blocks.size()));
    rig.rig.input->SetEnabled(true, nullptr, true);
    testing_support::DragGroupToTray(*game, *three, rig.driver);
    rig.engine.Advance(1.5f);
    // A refused drop must leave the scores alone in both directions.
    EXPECT_EQ(rig.KnackEvents(), 0);
    EXPECT_EQ(game->currentVal, 0);
    EXPECT_NEAR(three->transform()->localPosition().x, home.x, 1e-4f);
    EXPECT_NEAR(three->transform()->localPosition().y, home.y, 1e-4f);

    ASSERT_TRUE(WaitForAnswers());
    // The same group and the same drag now count, which shows that nothing but the entrance stood
    // in the way.
    testing_support::DragGroupToTray(*game, *three, rig.driver);
    EXPECT_GT(rig.KnackEvents(), 0);
    // The game closes to answers with the drop, so a second group cannot be counted for the same
    // question.
    EXPECT_FALSE(game->takingAnswers);
}

TEST_F(NumberBlocksGameTest, AWrongGroupArcsHomeAndEndsExactlyThere) {
    Make({1, 2, 3});
    Begin();
    ASSERT_TRUE(WaitForAnswers());
    NumberBlockGroup* five = Group(5);
    ASSERT_NE(five, nullptr);
    // Five is wrong for target 1, and with that target the board keeps its five groups.
    const platform::Vector3 home = five->Tile()->homePosition;
    testing_support::DragGroupToTray(*game, *five, rig.driver);
    EXPECT_EQ(rig.recorder->knackSteps.front().second, -1.0f);

    float highest = five->transform()->localPosition().y;
    bool backInPlay = false;
    // Steps single frames because the top of the arc can be seen only while the group is moving.
    // 600 frames is a cap against an endless loop.
    for (int frame = 0; frame < 600 && !backInPlay; ++frame) {
        rig.engine.Step();
        // While the group hangs under another parent its local height is measured from elsewhere,
        // so those frames are left out.
        if (five->transform()->parent() == game->gameContent->transform())
            highest = std::max(highest, five->transform()->localPosition().y);
        backInPlay = game->takingAnswers;
    }
    ASSERT_TRUE(backInPlay);
    // Answers can be accepted again before the tween has let go of the group.
    ASSERT_TRUE(rig.driver.RunUntil([&] { return !five->Tile()->resetTween.IsActive(); }, 1.0f));
    const platform::Vector3 p = five->transform()->localPosition();
    // Compared without tolerance: small errors left by the flight would add up over repeated wrong
    // drops.
    EXPECT_EQ(p.x, home.x);
    EXPECT_EQ(p.y, home.y);
    EXPECT_EQ(p.z, 0.0f);
    // On the way it rose above the tray it came from.
    EXPECT_GT(highest, game->blockParent->transform()->localPosition().y + 1.0f);
    EXPECT_TRUE(five->GetComponent<Draggable>()->allowDrag);
    EXPECT_EQ(game->wrongAnswerSinceLastCorrect, 1);
}

// Four is wrong for target 1 and has no partner there, so the same group can be dropped three
// times.
TEST_F(NumberBlocksGameTest, ThreeWrongDropsInARowBringTheHint) {
    Make({1, 2, 3});
    Begin();
    for (int wrong = 0; wrong < 3; ++wrong) {
        // The previous drop must be finished first, or this one would be refused and not counted
        // as wrong.
        ASSERT_TRUE(WaitForAnswers()) << "drop " << wrong;
        EXPECT_FALSE(game->checkForIdle) << "no idle hint before the first one";
        testing_support::DragGroupToTray(*game, *Group(4), rig.driver);
    }
    ASSERT_TRUE(rig.driver.RunUntil([&] { return static_cast<bool>(game->tutorialHand); }, 10.0f));
    // The hint's end turns the idle checks on.
    EXPECT_TRUE(rig.driver.RunUntil([&] { return game->checkForIdle; }, 15.0f));
}

TEST_F(NumberBlocksGameTest, ASolverPlaysThreeNumbersToTheEnd) {
    Make({2, 5, 1});
    game->GameStart();
    EXPECT_TRUE(testing_support::PlayToEnd(Constants::GAMES::NUMBER_BLOCKS, *game, rig.driver, 120.0f));
    EXPECT_EQ(rig.EndEvents(), 1);
    // One for each of the three numbers asked.
    EXPECT_EQ(game->currentVal, 3);
    int up = 0;
    for (const auto& [category, step] : rig.recorder->knackSteps)
        if (category == Constants::KNACK_CATEGORIES::COUNTING) up += step > 0 ? 1 : 0;
    EXPECT_EQ(up, 3);
    // The last group and its label stay on screen until the transition.
    ASSERT_EQ(game->inputSolutions.size(), 1u);
    EXPECT_TRUE(game->finalResult->activeSelf());
    // The label hangs on the last answered group, so it moves and stays with it.
    EXPECT_EQ(game->finalResult->transform()->parent(), game->inputSolutions[0]->transform());
}

// ---- a group's own timings ----

class NumberBlockGroupTest : public ::testing::Test {
protected:
    // A frame runs before the component is used. The result is null when the template gives no
    // object, so callers check it.
    NumberBlockGroup* MakeGroup(int size) {
        platform::GameObject* go = platform::Templates::Instantiate(NumberBlockGroup::TemplateKey(size));
        rig.engine.Step();
        return go ? go->GetComponent<NumberBlockGroup>() : nullptr;
    }
    GameRig rig;
};

TEST_F(NumberBlockGroupTest, SetNumberCentresTheLabelAndSaysWhenItHasSettled) {
    for (int n = 1; n <= 5; ++n) {
        for (float initialDelay : {0.0f, 0.3f}) {
            SCOPED_TRACE("group of " + std::to_string(n) + ", delay " + std::to_string(initialDelay));
            NumberBlockGroup* group = MakeGroup(n);
            ASSERT_NE(group, nullptr);
            platform::GameObject* label = platform::GameObject::Create("Label");
            platform::GameObject::Create("Text", label->transform())->AddComponent<platform::TextMesh>();
            const float settled = group->SetNumber(initialDelay, label);
            // Three blocks with a delay of 0.3 pop the label at 0.6 seconds, and SetNumber returns
            // twice that, 1.2.
            const float popDelay = static_cast<float>(n) * 0.1f + initialDelay;
            EXPECT_NEAR(settled, popDelay * 2.0f, 1e-5f);
            EXPECT_EQ(label->transform()->parent(), group->transform());
            // Half the group's width from its origin: 1.5 block sizes for three blocks.
            EXPECT_NEAR(label->transform()->localPosition().x, group->singleBlockSize * n * 0.5f, 1e-5f);
            EXPECT_NEAR(label->transform()->localPosition().y, 1.75f, 1e-5f);
            EXPECT_EQ(label->GetComponentInChildren<platform::TextMesh>()->text, std::to_string(n));
            // As a child the label takes on the group's scale, and the inverse cancels it: a group
            // at 0.5 needs a label at 2.
            const float finalScale = 1.0f / group->transform()->localScale().x;  // the world size it had
            // Looks just before the pop and then 0.45 seconds after it: at 0.55 and 1.05 seconds
            // for a pop at 0.6.
            rig.engine.Advance(popDelay - 0.05f);
            EXPECT_EQ(label->transform()->localScale().x, 0.0f) << "popped in early";
            // The face changes together with the label, so it must not show yet either.
            EXPECT_NE(group->children.front()->faceClip(), "correct");
            rig.engine.Advance(0.5f);
            EXPECT_NEAR(label->transform()->localScale().x, finalScale, 1e-4f);
            EXPECT_EQ(group->children.front()->faceClip(), "correct");
            platform::DestroyImmediate(group->gameObject());
        }
    }
}

TEST_F(NumberBlockGroupTest, TheEntranceOfOneBlockShowsItAfterTheDelayAndEndsAfterSevenTenths) {
    NumberBlockGroup* one = MakeGroup(1);
    ASSERT_NE(one, nullptr);
    one->SetInitialState();
    // A callback that never runs leaves -1, which fails the time checks.
    float started = -1, completed = -1;
    const float t0 = platform::Time::time();
    // The callbacks write to locals of this test, so both must have run before it returns. The
    // later one is due at 0.95 seconds, within the 1.2 advanced below.
    one->StartRoutine(one->InitialPopin(
        0.25f, [&] { started = platform::Time::time() - t0; },
        [&] { completed = platform::Time::time() - t0; }, false));
    // Checked before time moves on, so the block is already hidden while the delay runs.
    EXPECT_EQ(one->children.front()->transform()->localScale(), platform::Vector3(0, 0, 1));
    rig.engine.Advance(1.2f);
    // Callbacks fire on frames, not at exact times, hence the tolerance.
    EXPECT_NEAR(started, 0.25f, 0.02f);
    EXPECT_NEAR(completed, 0.25f + 0.7f, 0.03f);
    EXPECT_EQ(one->children.front()->transform()->localScale(), platform::Vector3(1, 1, 1));
}

}  // namespace
