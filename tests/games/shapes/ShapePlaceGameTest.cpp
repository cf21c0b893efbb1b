// The shape-matching game and its tiles: the rounds by difficulty on seeded shuffles (pairs, pools, sizes,
// small duplicates at positions 1 and 3), drops judged by shape and size and against the later of two
// outlines, the praise of each round, the wrong-drop streak that brings the hint, the reveal waiting for
// the intro morph, and the tile's size, spin, label and fade.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/Draggable.h"
#include "gamekit/TutorialHand.h"
#include "games/shapes/ShapePlaceGame.h"
#include "games/shapes/ShapePlaceTile.h"
#include "games/shapes/ShapeTarget.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "support/GameRig.h"
#include "support/ShapePlaceSolver.h"

namespace {

using testing_support::GameRig;
using Shape = Constants::SHAPES;
using SIZES = ShapePlaceGame::SIZES;
using Knack = Constants::KNACK_CATEGORIES;
using platform::Vector3;

// Plays the matching game and its tiles on a GameRig, with seeds where the shuffle matters. The
// game tests set the scores, make the game, wait for the reveal and then send drops through the
// drag handlers, while the rig records knack steps, sounds and end events. The tile at index i
// belongs to the outline at index i, and many tests pick their right and wrong drops by that rule.
// Answers are judged inside the release call, but the flights, sounds and hints that follow need
// the engine to be advanced. The tile tests at the end work on a single tile with no game around
// it.
ShapePlaceGame* MakeGame(GameRig& rig, int difficulty) {
    // The scores go in before the game is made, so that it comes up at the wanted difficulty.
    rig.ScoreAll(difficulty);
    return rig.Make<ShapePlaceGame>("SHAPE_PLACE", Constants::GAME_CATEGORIES::MISC);
}

// Started and stepped until the tiles of the first round stand at home and drops are taken.
bool Reveal(GameRig& rig, ShapePlaceGame* game) {
    game->GameStart();
    // A non-null TileToPlace is the sign that drops are taken. The result is false if that does
    // not happen within ten seconds, so callers assert it.
    return rig.engine.RunUntil([game] { return testing_support::TileToPlace(*game) != nullptr; }, 10.0f);
}

// A drop as the drag events bring it: picked up, put down at `at`, let go.
void DropAt(ShapePlaceGame* game, ShapePlaceTile* tile, Vector3 at) {
    auto* drag = tile->GetComponent<Draggable>();
    // The start has to come before the release, because a release with no drag begun on the tile
    // is no answer.
    game->OnDragStart(drag);
    // Only x and y of the target are used. The depth is the one a dragged tile has.
    tile->transform()->SetPosition(Vector3(at.x, at.y, Draggable::kDragDepth));
    game->OnDragRelease(drag);
}

// Finds the outline by identity, not by shape, since two outlines of one round can have the same
// shape. Gives -1 if the outline is not in the round.
int Index(const ShapePlaceGame* game, const ShapeTarget* outline) {
    for (size_t i = 0; i < game->answerTargets.size(); ++i)
        if (game->answerTargets[i].get() == outline) return static_cast<int>(i);
    return -1;
}

// ---- rounds ----

TEST(ShapePlaceGameTest, EachRoundHoldsThePairsShapesAndSmallDuplicatesOfItsDifficulty) {
    struct Row {
        int difficulty;
        std::vector<Shape> pool;
        // Both arrays are indexed by round, from 0 to 2.
        int pairs[3];
        int duplicates[3];
    };
    // At difficulty 3 the second round has five pairs and two duplicates: large tiles of three
    // different shapes at positions 0, 2 and 4, and small copies of the first two at 1 and 3.
    const Row rows[] = {
        {1, {Shape::CIRCLE, Shape::TRIANGLE, Shape::SQUARE}, {2, 2, 3}, {0, 0, 0}},
        {2,
         {Shape::CIRCLE, Shape::TRIANGLE, Shape::SQUARE, Shape::OVAL, Shape::DIAMOND},
         {3, 4, 4},
         {0, 1, 1}},
        {3,
         {Shape::CIRCLE, Shape::TRIANGLE, Shape::SQUARE, Shape::OVAL, Shape::DIAMOND, Shape::RECTANGLE,
          Shape::HEXAGON, Shape::PENTAGON, Shape::OCTAGON},
         {4, 5, 5},
         {1, 2, 2}},
    };
    for (const Row& row : rows) {
        for (unsigned seed : {1u, 7u, 42u}) {
            GameRig rig(seed);
            ShapePlaceGame* game = MakeGame(rig, row.difficulty);
            ASSERT_NE(game, nullptr);
            ASSERT_EQ(game->GetDifficulty(), row.difficulty);
            std::set<Shape> seen;
            for (int round = 0; round < 3; ++round) {
                SCOPED_TRACE("difficulty " + std::to_string(row.difficulty) + " round " +
                             std::to_string(round) + " seed " + std::to_string(seed));
                // The round is set by hand and the question picked directly, so all three rounds
                // can be inspected without being played.
                game->roundCounter = round;
                game->PickQuestion();
                const int pairs = row.pairs[round];
                ASSERT_EQ(game->answerCount, pairs);
                ASSERT_EQ(game->answerTiles.size(), static_cast<size_t>(pairs));
                ASSERT_EQ(game->answerTargets.size(), static_cast<size_t>(pairs));
                // There is one layout for each number of pairs, starting at two, so the index is
                // pairs - 2: two pairs use set 0 and five use set 3. The others must be off.
                for (size_t k = 0; k < game->answerSets.size(); ++k)
                    EXPECT_EQ(game->answerSets[k]->activeSelf(), static_cast<int>(k) == pairs - 2);
                std::set<std::pair<Shape, SIZES>> pairsSeen;
                for (int i = 0; i < pairs; ++i) {
                    const ShapePlaceTile* tile = game->answerTiles[static_cast<size_t>(i)].get();
                    const ShapeTarget* outline = game->answerTargets[static_cast<size_t>(i)].get();
                    // The first duplicate is at position 1 and the second at position 3, so the
                    // tile before a duplicate exists and is the large one it copies.
                    const bool duplicate =
                        (row.duplicates[round] >= 1 && i == 1) || (row.duplicates[round] >= 2 && i == 3);
                    EXPECT_NE(std::find(row.pool.begin(), row.pool.end(), tile->shape), row.pool.end());
                    if (duplicate) {
                        EXPECT_EQ(tile->shape, game->answerTiles[static_cast<size_t>(i - 1)]->shape) << i;
                        EXPECT_EQ(tile->size, SIZES::SMALL) << i;
                    } else {
                        EXPECT_EQ(tile->size, SIZES::LARGE) << i;
                    }
                    // The key is shape and size together, so a small copy beside its large
                    // original is allowed, but two large tiles of one shape are not.
                    EXPECT_TRUE(pairsSeen.insert({tile->shape, tile->size}).second)
                        << "shape and size repeat at " << i;
                    EXPECT_EQ(outline->shape, tile->shape);
                    EXPECT_EQ(outline->size, tile->size);
                    EXPECT_EQ(tile->target.get(), outline);
                    EXPECT_EQ(tile->color, Constants::COLORS().at(std::to_string(i)));
                    EXPECT_FALSE(tile->solved);
                    seen.insert(tile->shape);
                }
            }
            // Only this difficulty can promise every shape: its last round has three pairs, no
            // duplicates and a pool of three. The larger pools may leave some shapes undrawn.
            if (row.difficulty == 1) {
                EXPECT_EQ(seen.size(), 3u) << "the third round uses all three shapes";
            }
        }
    }
}

// ---- drops ----

TEST(ShapePlaceGameTest, ALargeTileOnTheSmallOutlineOfItsShapeIsWrong) {
    GameRig rig(5);
    ShapePlaceGame* game = MakeGame(rig, 3);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(Reveal(rig, game));
    // The first round at difficulty 3 has one duplicate, at position 1. Tile 0 and outline 1
    // therefore agree in shape and differ in size alone, which the asserts below confirm before
    // the drop.
    ShapePlaceTile* large = game->answerTiles[0].get();
    ShapeTarget* small = game->answerTargets[1].get();
    ASSERT_EQ(large->shape, small->shape);
    ASSERT_EQ(large->size, SIZES::LARGE);
    ASSERT_EQ(small->size, SIZES::SMALL);
    DropAt(game, large, small->transform()->position());
    ASSERT_EQ(rig.KnackEvents(), 1);
    EXPECT_EQ(rig.recorder->knackSteps[0], std::make_pair(Knack::SHAPES, -1.0f));
    EXPECT_EQ(game->wrongAnswerSinceLastCorrect, 1);
    EXPECT_FALSE(small->solved);
    // The judgement is already recorded by now. This time is for the sound and the flight home.
    rig.engine.Advance(2.5f);
    EXPECT_TRUE(rig.Played("incorrect"));
    // Home is kept in local coordinates, so the local position is compared and not the world one.
    const Vector3 home = large->transform()->localPosition();
    EXPECT_NEAR(home.x, large->homePosition.x, 1e-3f) << "the tile went home";
    EXPECT_NEAR(home.y, large->homePosition.y, 1e-3f);
}

TEST(ShapePlaceGameTest, ADropTouchingTwoOutlinesIsJudgedAgainstTheLaterOne) {
    GameRig rig(9);
    ShapePlaceGame* game = MakeGame(rig, 1);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(Reveal(rig, game));
    // Two outlines side by side; the tile of each in turn, dropped on the gap between them.
    ShapeTarget* a = game->answerTargets[0].get();
    ShapeTarget* b = game->answerTargets[1].get();
    // The first round at this difficulty has two pairs, so these are all its outlines, and the
    // midpoint favours neither by distance. Only their order in answerTargets decides.
    const Vector3 between = (a->transform()->position() + b->transform()->position()) * 0.5f;
    const ShapeTarget* later = Index(game, a) > Index(game, b) ? a : b;
    const ShapeTarget* earlier = later == a ? b : a;
    ShapePlaceTile* earlierTile = earlier == a ? game->answerTiles[0].get() : game->answerTiles[1].get();
    ShapePlaceTile* laterTile =
        earlierTile == game->answerTiles[0].get() ? game->answerTiles[1].get() : game->answerTiles[0].get();
    // Far enough apart that a tile in the middle overlaps both outlines' squares.
    DropAt(game, earlierTile, between);
    // A drop that touches two outlines still counts as one answer.
    ASSERT_EQ(rig.KnackEvents(), 1);
    EXPECT_LT(rig.recorder->knackSteps.back().second, 0.0f) << "the earlier outline's tile is wrong there";
    // The first tile needs time to go home and the game to take drops again before the second tile
    // is tried.
    rig.engine.Advance(2.5f);
    DropAt(game, laterTile, between);
    ASSERT_EQ(rig.KnackEvents(), 2);
    EXPECT_GT(rig.recorder->knackSteps.back().second, 0.0f) << "the later outline's tile is right there";
    EXPECT_EQ(laterTile->target.get(), later);
}

TEST(ShapePlaceGameTest, ADropOnNoOutlineIsNoAnswerAndTheTileGoesHome) {
    GameRig rig;
    ShapePlaceGame* game = MakeGame(rig, 1);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(Reveal(rig, game));
    ShapePlaceTile* tile = game->answerTiles[0].get();
    const Vector3 home = tile->transform()->position();
    DropAt(game, tile, home + Vector3(0.0f, 2.8f, 0.0f));
    EXPECT_EQ(rig.KnackEvents(), 0);
    // A drop that is no answer leaves the idle watch running, unlike a right one.
    EXPECT_TRUE(game->checkForIdle);
    rig.engine.Advance(1.0f);
    EXPECT_NEAR(tile->transform()->position().y, home.y, 1e-3f);
}

// The release listener hears every draggable; one whose drag did not begin on a tile is no answer.
TEST(ShapePlaceGameTest, AReleaseOfSomethingElseIsNoAnswer) {
    GameRig rig;
    ShapePlaceGame* game = MakeGame(rig, 1);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(Reveal(rig, game));
    auto* other = platform::GameObject::Create("Other")->AddComponent<Draggable>();
    // The object stands exactly on an outline, so its place alone would make it an answer. What
    // rules it out is that it carries no tile.
    other->transform()->SetPosition(game->answerTargets[0]->transform()->position());
    game->OnDragStart(other);
    game->OnDragRelease(other);
    ShapePlaceTile* tile = game->answerTiles[0].get();
    game->OnDragRelease(tile->GetComponent<Draggable>());  // no drag began on it
    EXPECT_EQ(rig.KnackEvents(), 0);
    EXPECT_FALSE(game->activeDragTile);
}

// ---- a game ----

TEST(ShapePlaceGameTest, EveryRoundIsPraisedOnceAndTheThirdEndsTheGame) {
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        SCOPED_TRACE(difficulty);
        GameRig rig;
        ShapePlaceGame* game = MakeGame(rig, difficulty);
        ASSERT_NE(game, nullptr);
        game->GameStart();
        std::string why;
        ASSERT_TRUE(testing_support::SolveShapePlace(*game, rig.driver, why)) << why;
        ASSERT_TRUE(rig.engine.RunUntil([&rig] { return rig.EndEvents() > 0; }, 5.0f));
        std::vector<std::string> praise;
        // Searching backwards from position 0 can match only at the start, so this keeps the keys
        // that begin with the prefix.
        for (const auto& s : rig.sounds)
            if (s.key.rfind("v_praise", 0) == 0) praise.push_back(s.key);
        // Comparing whole lists checks the order as well as the count: a repeated or missing
        // praise fails too.
        EXPECT_EQ(praise, (std::vector<std::string>{"v_praise_thats_a_match", "v_praise_thats_a_match_2",
                                                    "v_praise_you_matched_them_all"}));
        int pairs = 0;
        // At difficulty 1 the rounds have 2 + 2 + 3 = 7 pairs, which makes 8 knack events with the
        // wrong drop.
        for (int round = 0; round < 3; ++round) pairs += ShapePlaceGame::PairsIn(difficulty, round);
        EXPECT_EQ(rig.KnackEvents(), pairs + 1) << "one rise a pair, one fall for the solver's wrong drop";
        EXPECT_EQ(rig.EndEvents(), 1);
        EXPECT_FALSE(game->Listening());
    }
}

TEST(ShapePlaceGameTest, ThreeWrongDropsInARowBringTheHintFromTheLastOpenTileToItsOutline) {
    GameRig rig(5);
    ShapePlaceGame* game = MakeGame(rig, 3);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(Reveal(rig, game));
    ShapePlaceTile* wrongTile = game->answerTiles[0].get();
    ShapeTarget* wrongOutline = game->answerTargets[1].get();
    for (int k = 0; k < 3; ++k) {
        // Drops are not taken while the game answers a wrong one, so each turn waits until a tile
        // can be placed again.
        ASSERT_TRUE(
            rig.engine.RunUntil([game] { return testing_support::TileToPlace(*game) != nullptr; }, 5.0f));
        // Checked before each drop, so it covers the state after none, one and two wrong answers.
        EXPECT_FALSE(game->tutorialHand) << "no hint before the third wrong drop";
        DropAt(game, wrongTile, wrongOutline->transform()->position());
        rig.engine.Advance(2.0f);
    }
    ASSERT_TRUE(game->tutorialHand);
    // No pair has been solved, so the last open tile is simply the last in the list.
    ShapePlaceTile* hinted = game->answerTiles.back().get();
    const Vector3 goal = hinted->target->transform()->position();
    // The hand travels from the tile, so the test runs until it is within 0.01 units of the
    // outline instead of checking at a fixed time.
    ASSERT_TRUE(rig.engine.RunUntil(
        [&] { return Vector3::Distance(game->tutorialHand->transform()->position(), goal) < 0.01f; }, 10.0f));
    // The hint uses up the streak, so another one needs three new wrong drops.
    EXPECT_EQ(game->wrongAnswerSinceLastCorrect, 0);
    EXPECT_TRUE(rig.engine.RunUntil([game] { return game->checkForIdle; }, 5.0f));
}

TEST(ShapePlaceGameTest, ARightDropResetsTheStreakAndLeavesNoIdleHintWhilePairsAreOpen) {
    GameRig rig(5);
    ShapePlaceGame* game = MakeGame(rig, 3);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(Reveal(rig, game));
    DropAt(game, game->answerTiles[0].get(), game->answerTargets[1]->transform()->position());
    rig.engine.Advance(2.0f);
    // The streak must stand at one here, or its being zero after the right drop would show
    // nothing.
    ASSERT_EQ(game->wrongAnswerSinceLastCorrect, 1);
    // Position 2 holds a large tile that the wrong drop did not involve, and other pairs stay open
    // after it is solved.
    ShapePlaceTile* tile = game->answerTiles[2].get();
    DropAt(game, tile, tile->target->transform()->position());
    EXPECT_EQ(game->wrongAnswerSinceLastCorrect, 0);
    rig.engine.Advance(30.0f);
    EXPECT_FALSE(game->checkForIdle);
    EXPECT_FALSE(game->tutorialHand) << "no idle hint until the next drag";
}

// ---- the reveal ----

TEST(ShapePlaceGameTest, TheRevealWaitsForTheIntroMorphsCheckAfterTheStart) {
    struct Case {
        float startAfter;   // seconds after the game's first frame
        float revealAfter;  // the first check after the start's delay: 0.5 s, then every 3 s
    };
    // The checks fall at 0.5, 3.5 and 6.5 seconds. A start at 0 is still in its own delay at 0.5,
    // so the tiles show at 3.5. A start at 3 misses the check at 3.5 in the same way and has to
    // wait for 6.5.
    for (const Case c : {Case{0.0f, 3.5f}, Case{3.0f, 6.5f}}) {
        SCOPED_TRACE(c.startAfter);
        GameRig rig;
        ShapePlaceGame* game = MakeGame(rig, 1);
        ASSERT_NE(game, nullptr);
        // The first frame has already run when MakeGame returns, so one frame is taken off to
        // measure from it.
        const float initAt = platform::Time::time() - testing_support::TestEngine::kFrame;
        rig.engine.Advance(c.startAfter);
        game->GameStart();
        ShapePlaceTile* tile = game->answerTiles[0].get();
        ASSERT_TRUE(rig.engine.RunUntil([tile] { return !tile->isHidden; }, 10.0f));
        EXPECT_NEAR(platform::Time::time() - initAt, c.revealAfter, 0.1f);
    }
}

// ---- the tile ----

ShapePlaceTile* MakeTile(GameRig& rig, Vector3 home) {
    platform::GameObject* go = platform::Templates::Instantiate(ShapePlaceTile::kTemplate);
    // The place is set before the step below, so the tile already stands there in its first frame.
    go->transform()->SetLocalPosition(home);
    auto* tile = go->GetComponent<ShapePlaceTile>();
    rig.engine.Step();
    return tile;
}

TEST(ShapePlaceTileTest, SizeWaitsForTheFirstEntranceWhichAppliesIt) {
    GameRig rig;
    ShapePlaceTile* tile = MakeTile(rig, {0, 0, 0});
    tile->homePosition = {0, 0, 0};
    tile->SetSize(SIZES::SMALL);
    // A tile that has not entered yet stays at scale zero. The size is only remembered.
    EXPECT_EQ(tile->transform()->localScale(), Vector3(0, 0, 0));
    tile->FlyIn(0.0f);
    rig.engine.Advance(0.6f);
    EXPECT_FLOAT_EQ(tile->transform()->localScale().x, 1.05f);
    tile->SetSize(SIZES::LARGE);
    EXPECT_FLOAT_EQ(tile->transform()->localScale().x, 1.05f) << "still hidden: only a jump shows it";
    tile->DoJumpIn({3, 0, 0});
    rig.engine.Advance(1.5f);
    // No frame runs between this call and the check, so on a visible tile the small scale must
    // stand as soon as SetSize returns.
    tile->SetSize(SIZES::SMALL);
    EXPECT_FLOAT_EQ(tile->transform()->localScale().x, 1.05f);
}

TEST(ShapePlaceTileTest, TheJumpSpinsTowardTheSideItCameFrom) {
    struct Case {
        float startX;
        bool anticlockwise;  // the z angle grows
    };
    for (const Case c : {Case{6.0f, true}, Case{-6.0f, false}}) {
        SCOPED_TRACE(c.startX);
        GameRig rig;
        ShapePlaceTile* tile = MakeTile(rig, {0, 0, 0});
        tile->DoJumpIn({c.startX, 0, 0});
        // The jump takes longer from farther away: from 6 units it lasts 0.06 * 6 + 0.35 = 0.71
        // seconds. The angle is read a quarter of the way in, at about 0.18 seconds.
        const float d = 0.06f * std::abs(c.startX) + 0.35f;
        rig.engine.Advance(d * 0.25f);
        // Early in the turn the angle lies within half a turn of the start, on the side it turns to.
        const float z = std::fmod(tile->transform()->localEulerAngles().z + 360.0f, 360.0f);
        // The angle has been brought into 0 to 360, so a turn of -30 reads as 330. Keeping 10
        // degrees clear of zero on both sides makes sure the tile is really turning before the
        // side is judged.
        EXPECT_GT(z, 10.0f);
        EXPECT_LT(z, 350.0f);
        EXPECT_EQ(z < 180.0f, c.anticlockwise) << z;
        // A whole duration on top of the quarter already passed is more than the jump needs to
        // end.
        rig.engine.Advance(d);
        EXPECT_NEAR(tile->transform()->localPosition().x, 0.0f, 1e-3f);
        EXPECT_FALSE(tile->isHidden);
    }
}

TEST(ShapePlaceTileTest, TheLabelSitsLowerByItsShapesOffset) {
    GameRig rig;
    ShapePlaceTile* tile = MakeTile(rig, {0, 0, 0});
    // One tile goes through all the shapes, so each offset has to be taken from startYPos. Taken
    // from the label's current place, the offsets would add up.
    for (const auto& [shape, offset] : ShapePlaceGame::shapeTextOffsets()) {
        tile->SetShape(shape);
        EXPECT_FLOAT_EQ(tile->label->transform()->localPosition().y, tile->startYPos - offset)
            << ::ToString(shape);
    }
    // The loop compares the tile with the same table it reads, so two values are checked on their
    // own to notice a change in the table.
    EXPECT_FLOAT_EQ(ShapePlaceGame::shapeTextOffsets().at(Shape::CIRCLE), 0.44f);
    EXPECT_FLOAT_EQ(ShapePlaceGame::shapeTextOffsets().at(Shape::SQUARE), 0.1f);
}

TEST(ShapePlaceTileTest, AFadedTileFliesBackFullyOpaqueWithItsLabelHidden) {
    GameRig rig;
    ShapePlaceTile* tile = MakeTile(rig, {0, 0, 0});
    tile->SetColor({0.2f, 0.6f, 1.0f, 1.0f});
    // The label is switched on first, so that finding it off after the flight shows that FlyIn hid
    // it.
    tile->label->gameObject()->SetActive(true);
    tile->FadeOut();
    rig.engine.Advance(0.3f);
    EXPECT_FLOAT_EQ(tile->activeShapeSprite->color.a, 0.0f);
    EXPECT_FLOAT_EQ(tile->faceSprite->color.a, 0.0f);
    tile->FlyIn(0.1f);
    rig.engine.Advance(0.7f);
    EXPECT_FLOAT_EQ(tile->activeShapeSprite->color.a, 1.0f);
    // The whole colour is compared here, since the face has no tint of its own, while for the
    // shape sprite only the alpha is checked.
    EXPECT_EQ(tile->faceSprite->color, platform::Color::White());
    EXPECT_FALSE(tile->label->gameObject()->activeSelf());
    EXPECT_NEAR(tile->transform()->localPosition().y, 0.0f, 1e-3f) << "home, from below";
}

TEST(ShapePlaceTileTest, TheMorphOnlyKnowsCircleSquareAndTriangle) {
    GameRig rig;
    ShapePlaceTile* tile = MakeTile(rig, {0, 0, 0});
    // A scale other than the usual ones shows that the morph returns to the scale it started from
    // and not to a fixed size.
    tile->transform()->SetLocalScale({2, 2, 2});
    tile->TransformTo(Shape::SQUARE);
    rig.engine.Advance(0.6f);
    EXPECT_EQ(tile->shape, Shape::SQUARE);
    EXPECT_EQ(tile->activeShapeSprite->color, Constants::COLORS().at("square"));
    EXPECT_FLOAT_EQ(tile->transform()->localScale().x, 2.0f);
    EXPECT_TRUE(rig.Played("pop1"));
    tile->TransformTo(Shape::HEXAGON);
    rig.engine.Advance(0.6f);
    // An unsupported shape is still taken over as the tile's shape. The sign that it could not be
    // morphed to is the logged error.
    EXPECT_EQ(tile->shape, Shape::HEXAGON);
    // The count covers the whole test, so exactly one also means that the square's morph logged no
    // error.
    EXPECT_EQ(rig.engine.log().CountAtLeast(platform::LogLevel::Error), 1);
}

}  // namespace
