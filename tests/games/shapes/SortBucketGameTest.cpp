// The sorting game: goals and tile counts by difficulty, the split between the buckets, the tiles'
// colours, the praise by tiles remaining, drops beside or across the buckets, the hint after three wrong
// drops in a row, and a topic without goals.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/InputManager.h"
#include "gamekit/GameTile.h"
#include "gamekit/GameTileShape.h"
#include "gamekit/GameTileText.h"
#include "gamekit/TutorialHand.h"
#include "games/shapes/SortBucket.h"
#include "games/shapes/SortBucketGame.h"
#include "platform/log/Log.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/scene/Transform.h"
#include "support/GameRig.h"

namespace {

using testing_support::GameRig;
using Topic = Constants::GAME_CATEGORIES;
using Shape = Constants::SHAPES;
using platform::Vector3;

constexpr const char* kKey = "SORT";

// The difficulty goes in as scores before the game is made, and the order matters: difficulty,
// goals and buckets are checked right after this returns, without GameStart having been called.
SortBucketGame* Made(GameRig& rig, Topic topic, int difficulty) {
    rig.ScoreAll(difficulty);
    return rig.Make<SortBucketGame>(kKey, topic);
}

// Starts the game and runs it for at most 10 seconds, until both the idle check and input are on.
// Drags need input enabled, so callers wrap this in ASSERT_TRUE; it gives false when the time runs
// out.
bool Revealed(GameRig& rig, SortBucketGame* game) {
    game->GameStart();
    return rig.driver.RunUntil([game] { return game->checkForIdle && InputManager::instance()->IsEnabled(); },
                               10.0f);
}

// Takes the middle of the collider, which may differ from the transform's position, and flattens z
// to 0 for the drag path. The object must have a Collider2D, since the result is used without a
// check.
Vector3 Centre(const platform::GameObject* go) {
    const Vector3 c = go->GetComponent<platform::Collider2D>()->bounds().center;
    return {c.x, c.y, 0};
}

// Tests only against the left bucket, so whatever is not the left one, null included, gives the
// left one back.
SortBucket* Other(SortBucketGame* game, SortBucket* bucket) {
    return bucket == game->leftBucket.get() ? game->rightBucket.get() : game->leftBucket.get();
}

// Drags the tile onto the bucket and runs until the drop is handled.
void DropOn(GameRig& rig, GameTile* tile, SortBucket* bucket) {
    rig.driver.Drag({Centre(tile->gameObject()), Centre(bucket->gameObject())}, 12);
    // A right or a wrong drop may hold input off while it plays out, so the next drag must wait
    // for it. The result is ignored: a drop that hangs shows up in the caller's own checks.
    rig.driver.RunUntil([] { return InputManager::instance()->IsEnabled(); }, 5.0f);
    // A condition that is never true turns RunUntil into a plain wait, here half a second for the
    // drop to settle once input is on.
    rig.driver.RunUntil([] { return false; }, 0.5f);
}

std::string GoalOf(const SortBucket* bucket) { return bucket->targetString; }

TEST(SortBucketGameTest, GoalsComeFromTheTableOfTheTopicAndDifficulty) {
    // The shape tables hold enum values while a bucket keeps its goal as a string. Passing each
    // shape through a bucket's own SetTargetShape gives the same spelling the game's buckets will
    // show.
    auto names = [](const std::vector<Shape>& shapes) {
        std::set<std::string> out;
        for (Shape s : shapes) {
            // This bucket stands on the stack without a game object, so SetTargetShape has to work
            // without one.
            SortBucket probe;
            probe.SetTargetShape(s);
            out.insert(probe.targetString);
        }
        return out;
    };
    // Order and duplicates do not matter for asking whether a goal is in the table, so the list
    // becomes a set.
    auto set = [](const std::vector<std::string>& v) { return std::set<std::string>(v.begin(), v.end()); };
    struct Case {
        Topic topic;
        int difficulty;
        std::set<std::string> table;
        Constants::KNACK_CATEGORIES secondary;
    };
    const Case cases[] = {
        {Topic::MATH, 1, set(SortBucketGame::availNumbersEasy()), Constants::KNACK_CATEGORIES::NUMBER_RECOG},
        {Topic::MATH, 2, set(SortBucketGame::availNumbersMedium()),
         Constants::KNACK_CATEGORIES::NUMBER_RECOG},
        {Topic::MATH, 3, set(SortBucketGame::availNumbersHard()), Constants::KNACK_CATEGORIES::NUMBER_RECOG},
        {Topic::READING, 1, set(SortBucketGame::availLettersEasy()),
         Constants::KNACK_CATEGORIES::LETTER_RECOG},
        {Topic::READING, 3, set(SortBucketGame::availLettersHard()),
         Constants::KNACK_CATEGORIES::LETTER_RECOG},
        {Topic::MISC, 1, names(SortBucketGame::availShapesEasy()), Constants::KNACK_CATEGORIES::SHAPES},
        {Topic::MISC, 2, names(SortBucketGame::availShapesMedium()), Constants::KNACK_CATEGORIES::SHAPES},
        {Topic::MISC, 3, names(SortBucketGame::availShapesHard()), Constants::KNACK_CATEGORIES::SHAPES},
    };
    for (const Case& c : cases) {
        // A fresh rig with each of four seeds gives every row several draws of its two goals;
        // eight rows make 32 games.
        for (unsigned seed = 1; seed <= 4; ++seed) {
            GameRig rig(seed);
            SortBucketGame* game = Made(rig, c.topic, c.difficulty);
            ASSERT_NE(game, nullptr);
            SCOPED_TRACE(::ToString(c.topic) + " difficulty " + std::to_string(c.difficulty));
            EXPECT_EQ(game->difficulty, c.difficulty);
            EXPECT_EQ(game->secondaryTrackingType, c.secondary);
            EXPECT_TRUE(c.table.count(GoalOf(game->leftBucket.get()))) << GoalOf(game->leftBucket.get());
            EXPECT_TRUE(c.table.count(GoalOf(game->rightBucket.get()))) << GoalOf(game->rightBucket.get());
            // Two buckets with the same goal would leave a tile with no single right place, so the
            // two draws must differ.
            EXPECT_NE(GoalOf(game->leftBucket.get()), GoalOf(game->rightBucket.get()));
        }
    }
}

TEST(SortBucketGameTest, TilesSplitBetweenTheBucketsWithTheLeftTakingTheOddOne) {
    struct Case {
        int difficulty;
        int left;
        int right;
    };
    // The rows add up to 6, 7 and 8 tiles. Only 7 is odd, and there the left bucket gets 4 and the
    // right 3.
    for (const Case c : {Case{1, 3, 3}, Case{2, 4, 3}, Case{3, 4, 4}}) {
        GameRig rig;
        SortBucketGame* game = Made(rig, Topic::MATH, c.difficulty);
        ASSERT_TRUE(Revealed(rig, game));
        int left = 0, right = 0;
        for (const auto& tile : game->answerTiles) {
            SortBucket* bucket = game->BucketOf(tile.get());
            // Each comparison adds 0 or 1. A tile that belongs to neither bucket adds to neither
            // sum, so it makes the totals fall short and the test fail.
            left += bucket == game->leftBucket.get();
            right += bucket == game->rightBucket.get();
        }
        EXPECT_EQ(left, c.left) << "difficulty " << c.difficulty;
        EXPECT_EQ(right, c.right) << "difficulty " << c.difficulty;
    }
}

TEST(SortBucketGameTest, BelowTheHardestEachBucketsTilesShareTheirColour) {
    // Difficulty 3 is left out because the shared colour is a rule for the two easier levels only.
    for (int difficulty : {1, 2}) {
        GameRig rig;
        SortBucketGame* game = Made(rig, Topic::READING, difficulty);
        ASSERT_TRUE(Revealed(rig, game));
        // "A" is the colour expected on the left bucket's tiles and "B" on the right's.
        const platform::Color a = Constants::COLORS().at("A");
        const platform::Color b = Constants::COLORS().at("B");
        for (const auto& ref : game->answerTiles) {
            // With the READING topic the answers are letters, so each tile must be a text tile;
            // the colour is read from its text.
            auto* tile = dynamic_cast<GameTileText*>(ref.get());
            ASSERT_NE(tile, nullptr);
            const platform::Color want = game->BucketOf(tile) == game->leftBucket.get() ? a : b;
            const platform::Color got = tile->text->color;
            EXPECT_NEAR(got.r, want.r, 1e-4);
            EXPECT_NEAR(got.g, want.g, 1e-4);
            EXPECT_NEAR(got.b, want.b, 1e-4);
        }
    }
}

TEST(SortBucketGameTest, PraiseFollowsTheTilesRemainingAndTheLastDropEndsTheGame) {
    struct Case {
        int difficulty;
        int goodSortingAfterDrop;  // 0: never
    };
    // The praise comes when a drop leaves six tiles: 7 less 1 at difficulty 2, 8 less 2 at
    // difficulty 3. Difficulty 1 starts with six, so its first drop already leaves five and the
    // praise is never heard.
    for (const Case c : {Case{1, 0}, Case{2, 1}, Case{3, 2}}) {
        GameRig rig;
        SortBucketGame* game = Made(rig, Topic::MISC, c.difficulty);
        ASSERT_TRUE(Revealed(rig, game));
        int drops = 0;
        int praisedAfter = 0;
        // A right drop takes its tile out of answerTiles, so the front is a new tile each time
        // round. The limit of 10 is above the largest count, 8, and stops the loop should a drop
        // fail to remove its tile.
        while (!game->answerTiles.empty() && drops < 10) {
            GameTile* tile = game->answerTiles.front().get();
            DropOn(rig, tile, game->BucketOf(tile));
            ++drops;
            // Keeps the number of the first drop after which the praise has been heard; 0 still
            // means it has not been.
            if (!praisedAfter && rig.Played("v_praise_good_sorting")) praisedAfter = drops;
        }
        rig.driver.RunUntil([&] { return rig.EndEvents() > 0; }, 5.0f);
        EXPECT_EQ(praisedAfter, c.goodSortingAfterDrop) << "difficulty " << c.difficulty;
        EXPECT_EQ(rig.SoundTimes("v_praise_good_sorting").size(), c.goodSortingAfterDrop ? 1u : 0u);
        EXPECT_EQ(drops, SortBucketGame::TileCountFor(c.difficulty));
        EXPECT_TRUE(rig.Played("v_praise_sorted_it_out"));
        EXPECT_TRUE(game->gameEndTriggered);
        EXPECT_EQ(rig.EndEvents(), 1);
        // Each bucket's topOpenLocation goes up by one for a tile it takes, so the two together
        // must equal the drops made.
        EXPECT_EQ(game->leftBucket->topOpenLocation + game->rightBucket->topOpenLocation, drops);
    }
}

TEST(SortBucketGameTest, ADropBesideTheBucketsReturnsHomeAndCountsForNothing) {
    GameRig rig;
    SortBucketGame* game = Made(rig, Topic::MATH, 1);
    ASSERT_TRUE(Revealed(rig, game));
    GameTile* tile = game->answerTiles.front().get();
    const Vector3 from = Centre(tile->gameObject());
    // The drag ends two units straight above its start, and the test relies on that spot touching
    // neither bucket.
    rig.driver.Drag({from, Vector3(from.x, from.y + 2.0f, 0)}, 12);
    rig.driver.RunUntil([] { return false; }, 1.0f);
    // A miss is not a wrong answer: nothing is reported, all six tiles stay in play, and the tile
    // goes back to homePosition, which is in local coordinates.
    EXPECT_EQ(rig.KnackEvents(), 0);
    EXPECT_EQ(game->answerTiles.size(), 6u);
    EXPECT_NEAR(tile->transform()->localPosition().x, tile->homePosition.x, 0.05f);
    EXPECT_NEAR(tile->transform()->localPosition().y, tile->homePosition.y, 0.05f);
    EXPECT_TRUE(game->checkForIdle);
}

TEST(SortBucketGameTest, ATileTouchingBothBucketsCountsForTheLeft) {
    GameRig rig;
    SortBucketGame* game = Made(rig, Topic::MATH, 1);
    ASSERT_TRUE(Revealed(rig, game));
    // The buckets pushed together, a tile between them over both.
    const Vector3 l = game->leftBucket->transform()->position();
    game->rightBucket->transform()->SetPosition(Vector3(l.x + 3.0f, l.y, l.z));
    rig.driver.RunUntil([] { return false; }, 0.1f);
    GameTile* tile = game->answerTiles.front().get();
    // Half of the three units between the buckets, so the tile overlaps both and the left one has
    // to win. No frame runs before the question, so BucketTouching must see the new position at
    // once.
    tile->transform()->SetPosition(Vector3(l.x + 1.5f, l.y, tile->transform()->position().z));
    EXPECT_EQ(game->BucketTouching(tile), game->leftBucket.get());
    // Four units from the left bucket but one from the right, which leaves only the right one
    // within reach.
    tile->transform()->SetPosition(Vector3(l.x + 4.0f, l.y, tile->transform()->position().z));
    EXPECT_EQ(game->BucketTouching(tile), game->rightBucket.get());
}

TEST(SortBucketGameTest, TheThirdWrongDropInARowBringsTheHintHand) {
    GameRig rig;
    SortBucketGame* game = Made(rig, Topic::MATH, 1);
    ASSERT_TRUE(Revealed(rig, game));
    GameTile* tile = game->answerTiles.front().get();
    SortBucket* wrong = Other(game, game->BucketOf(tile));
    // The hand may not exist before the first hint, so the pointer is tested before its object is.
    auto handShown = [game] {
        return game->tutorialHand && game->tutorialHand->gameObject()->activeInHierarchy();
    };
    for (int i = 1; i <= 3; ++i) {
        DropOn(rig, tile, wrong);
        // After the first two drops no hand comes and this simply runs out its half second, which
        // also gives an early hand the time to show up and fail the test.
        rig.driver.RunUntil([&] { return game->tutorialHand != nullptr; }, 0.5f);
        // The streak reads 1, then 2, then 0. The same tile can be used all three times because a
        // wrong drop leaves it in play.
        EXPECT_EQ(game->wrongAnswerSinceLastCorrect, i < 3 ? i : 0);  // the hint clears the streak
        EXPECT_EQ(handShown(), i == 3) << "after wrong drop " << i;
    }
    EXPECT_EQ(game->answerTiles.size(), 6u);
    // The hand ends by opening the game again.
    EXPECT_TRUE(rig.driver.RunUntil(
        [game] { return game->checkForIdle && InputManager::instance()->IsEnabled(); }, 10.0f));
}

// The hint hand ends its drag where a tile dropped would go into the tile's bucket, and a judged drop
// hops no higher above a bucket than the screen shows.
TEST(SortBucketGameTest, TheHintHandEndsOverTheBucketAndADropStaysOnScreen) {
    GameRig rig;
    SortBucketGame* game = Made(rig, Topic::MATH, 1);
    ASSERT_TRUE(Revealed(rig, game));
    GameTile* tile = game->answerTiles.front().get();
    SortBucket* bucket = game->BucketOf(tile);
    ASSERT_NE(bucket, nullptr);
    game->ShowTut();
    ASSERT_TRUE(game->tutorialHand);
    const Vector3 target = Centre(bucket->gameObject());
    // Follows the hand frame by frame and keeps the place where it came closest to the bucket. The
    // loop ends when the hint turns input back on, or after 600 frames.
    Vector3 nearest = game->tutorialHand->transform()->position();
    for (int frame = 0; frame < 600 && !InputManager::instance()->IsEnabled(); ++frame) {
        rig.engine.Step();
        const Vector3 p = game->tutorialHand->transform()->position();
        if (Vector3::Distance({p.x, p.y, 0}, target) < Vector3::Distance({nearest.x, nearest.y, 0}, target))
            nearest = p;
    }
    // The real tile is put where the hand came closest, keeping its own z, so that the game's own
    // BucketTouching decides whether a drop there would count. Afterwards it goes back.
    const Vector3 home = tile->transform()->position();
    tile->transform()->SetPosition(Vector3(nearest.x, nearest.y, home.z));
    EXPECT_EQ(game->BucketTouching(tile), bucket)
        << "the hand stopped at " << nearest.y << ", the bucket is at " << target.y;
    tile->transform()->SetPosition(home);
    EXPECT_LT(bucket->transform()->position().y + SortBucketGame::kDropLift, GameRig::kGameCameraSize);
}

TEST(SortBucketGameTest, ATopicWithoutGoalsEndsTheGameCleanly) {
    // The capture is made before the rig so that the error is caught whether it is logged while
    // the game is made or when it starts.
    platform::LogCapture log;
    GameRig rig;
    SortBucketGame* game = Made(rig, Topic::NONE, 1);
    ASSERT_NE(game, nullptr);
    game->GameStart();
    EXPECT_TRUE(rig.driver.RunUntil([&] { return rig.EndEvents() > 0; }, 5.0f));
    EXPECT_TRUE(game->answerTiles.empty());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "has no sorting goals"));
}

TEST(SortBucketGameTest, TheHintWithNoTileLeftOpensTheGameAgain) {
    GameRig rig;
    SortBucketGame* game = Made(rig, Topic::MATH, 1);
    ASSERT_TRUE(Revealed(rig, game));
    // With the list empty the hint has no tile to show. Both flags are checked without running a
    // frame, so ShowTut must open the game again before it returns, or play would stay locked.
    game->answerTiles.clear();
    game->ShowTut();
    EXPECT_TRUE(InputManager::instance()->IsEnabled());
    EXPECT_TRUE(game->checkForIdle);
}

}  // namespace
