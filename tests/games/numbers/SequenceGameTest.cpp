// The pattern game: how a pattern fills the six places, which patterns and how many answer tiles each
// difficulty gives, distractors that never show a pattern item (the picture list repeats keys), the
// stored choice between shapes and pictures, a drop beside the box, and three rounds to the end.

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "core/InputManager.h"
#include "gamekit/GameAnswerArea.h"
#include "gamekit/GameTile.h"
#include "games/numbers/SequenceGame.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/storage/Settings.h"
#include "support/GameRig.h"

namespace {

using testing_support::GameRig;
using Goal = SequenceGame::SEQUENCE_TYPE;
using Topic = Constants::GAME_CATEGORIES;
using platform::Vector3;

// Runs the pattern game on a GameRig: makes it for a topic and difficulty, reads the pattern, row
// and answer tiles it chose, and drags tiles onto or beside the answer box to see what follows.
// Made carries the set-up to its end; the tests that drag then start the game and wait until it
// watches for idling with the input open. Choices that hang on chance are repeated over fixed
// seeds with a new rig each time, so failures repeat as well.
constexpr const char* kKey = "SEQUENCES";

// A game of the topic at the difficulty, with its set-up done.
SequenceGame* Made(GameRig& rig, Topic topic, int difficulty) {
    // Set before the game is made, because the set-up picks the pattern and the number of answer
    // tiles by difficulty. The result is null if the game could not be made, but a game whose
    // set-up outlasts the two seconds is still returned.
    rig.ScoreAll(difficulty);
    auto* game = rig.Make<SequenceGame>(kKey, topic);
    if (game) rig.driver.RunUntil([game] { return game->initComplete; }, 2.0f);
    return game;
}

// Shape tiles give their names in lower case; the material lists them in upper case.
std::string Lower(std::string s) {
    // The cast is needed because tolower is undefined for negative values, which a plain char can
    // hold.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::set<std::string> LowerSet(const std::vector<std::string>& values) {
    std::set<std::string> out;
    for (const std::string& v : values) out.insert(Lower(v));
    return out;
}

// Aims at the middle of the collider, which may sit on a child, rather than at the object's own
// position. Depth is set to 0 so that drags stay in one plane. The object must have a collider at
// or below it.
Vector3 Centre(const platform::GameObject* go) {
    const platform::Vector3 c = go->GetComponentInChildren<platform::Collider2D>()->bounds().center;
    return {c.x, c.y, 0};
}

// Starts the game and runs until the answer tiles take drags.
bool StartAndWaitForPlay(GameRig& rig, SequenceGame* game) {
    game->GameStart();
    return rig.driver.RunUntil([game] { return game->checkForIdle && InputManager::instance()->IsEnabled(); },
                               30.0f);
}

TEST(SequenceGameTest, APatternRepeatsItsItemsOverTheSixPlaces) {
    // No pattern below uses index 3, so a D in a row would mean that something other than the
    // pattern chose the items.
    const std::vector<std::string> items{"A", "B", "C", "D"};
    struct Case {
        std::vector<int> pattern;
        const char* row;
    };
    // Place i takes the item at pattern[i mod length]. For 0, 1, 1 the place with index 4 gives 4
    // mod 3 = 1, hence item 1, a B.
    const Case cases[] = {
        {{0, 1}, "ABABAB"},
        {{0, 1, 2}, "ABCABC"},
        {{0, 1, 1}, "ABBABB"},
        {{0, 0, 1}, "AABAAB"},
    };
    for (const Case& c : cases) {
        std::string row;
        for (const std::string& v : SequenceGame::BuildSequence(c.pattern, items)) row += v;
        EXPECT_EQ(row, c.row);
    }
}

TEST(SequenceGameTest, EachDifficultyPlaysItsOwnPatternsWithItsNumberOfAnswerTiles) {
    struct Case {
        int difficulty;
        std::set<std::vector<int>> patterns;
        size_t tiles;
    };
    const Case cases[] = {
        {1, {{0, 1}}, 3},
        {2, {{0, 1}, {0, 1, 2}, {0, 1, 1}}, 3},
        {3, {{0, 1, 2}, {0, 1, 1}, {0, 0, 1}}, 4},
    };
    for (const Case& c : cases) {
        std::set<std::vector<int>> seen;
        for (unsigned seed = 1; seed <= 12; ++seed) {
            GameRig rig(seed);
            SequenceGame* game = Made(rig, Topic::MATH, c.difficulty);
            ASSERT_NE(game, nullptr);
            ASSERT_TRUE(game->initComplete);
            EXPECT_EQ(game->answerTiles.size(), c.tiles) << "difficulty " << c.difficulty;
            // Rules out patterns of other difficulties; whether each of its own patterns comes up
            // is settled after the loop.
            EXPECT_TRUE(c.patterns.count(game->activePattern)) << "difficulty " << c.difficulty;
            seen.insert(game->activePattern);
            // The row shows the pattern over the round's items, the answer last.
            EXPECT_EQ(game->activeSequence,
                      SequenceGame::BuildSequence(game->activePattern, game->shuffledMaterial));
            for (int i = 0; i < SequenceGame::kSequenceLength; ++i)
                EXPECT_EQ(Lower(game->sequenceTiles[static_cast<size_t>(i)]->GetStringValue()),
                          Lower(game->activeSequence[static_cast<size_t>(i)]));
        }
        // Equality of the sets also fails when an allowed pattern never came in the twelve games.
        EXPECT_EQ(seen, c.patterns) << "difficulty " << c.difficulty << " over twelve games";
    }
}

TEST(SequenceGameTest, DistractorsNeverShowAPatternItemEvenFromThePictureListWithRepeats) {
    // The picture list holds five keys twice.
    const auto& pictures = Constants::COUNT_IMAGES();
    EXPECT_EQ(SequenceGame::WithoutRepeats(pictures).size(),
              std::set<std::string>(pictures.begin(), pictures.end()).size());
    // Makes sure the list really holds repeats, without which the check above would prove nothing.
    EXPECT_LT(SequenceGame::WithoutRepeats(pictures).size(), pictures.size());

    struct Case {
        Topic topic;
        int difficulty;
        int lastMisc;
    };
    // The first row stores 1 at difficulty 3, which leaves only the pictures, so the list with
    // repeats is certain to be in use.
    const Case cases[] = {
        {Topic::MISC, 3, 1}, {Topic::MISC, 1, 0}, {Topic::READING, 3, 0}, {Topic::MATH, 2, 0}};
    for (const Case& c : cases) {
        for (unsigned seed = 1; seed <= 20; ++seed) {
            GameRig rig(seed);
            // Stored before the game is made, since the set-up reads it when it chooses between
            // shapes and pictures.
            platform::Settings::SetInt(SequenceGame::kLastMiscKey, c.lastMisc);
            SequenceGame* game = Made(rig, c.topic, c.difficulty);
            ASSERT_NE(game, nullptr);
            // The row includes the answer in its last place, so a distractor that repeats the
            // right answer is caught too.
            const std::set<std::string> items = LowerSet(game->activeSequence);
            std::set<std::string> shown;
            int correct = 0;
            for (const auto& tile : game->answerTiles) {
                const std::string value = Lower(tile->GetStringValue());
                // The insertion reports false for a value already in the set, which exposes a
                // second tile with the same content.
                EXPECT_TRUE(shown.insert(value).second) << "two answer tiles show " << value;
                if (tile->isCorrect) {
                    ++correct;
                    EXPECT_EQ(value, Lower(game->activeSequence[5]));
                    EXPECT_EQ(tile->gameObject(), game->correctAnswerTile.get());
                } else {
                    EXPECT_FALSE(items.count(value)) << "a distractor shows the pattern item " << value;
                    // Nor the item C of a two-item pattern, which the row does not show.
                    EXPECT_NE(value, Lower(game->shuffledMaterial[2]));
                }
            }
            EXPECT_EQ(correct, 1);
        }
    }
}

TEST(SequenceGameTest, TheMiscTopicKeepsShapesFromComingTwiceInARowAboveTheEasiestLevel) {
    struct Case {
        int difficulty;
        int stored;  // -1: never stored
        std::set<Goal> goals;
    };
    // At the easiest level the goal is shapes whatever is stored. Above it a stored 1 forces
    // pictures, while a stored 2 or no entry leaves both open.
    const Case cases[] = {
        {1, -1, {Goal::SHAPES}},
        {1, 1, {Goal::SHAPES}},
        {1, 2, {Goal::SHAPES}},
        {2, 1, {Goal::SETS}},
        {3, 1, {Goal::SETS}},
        {2, -1, {Goal::SHAPES, Goal::SETS}},
        {3, 2, {Goal::SHAPES, Goal::SETS}},
    };
    for (const Case& c : cases) {
        std::set<Goal> seen;
        for (unsigned seed = 1; seed <= 16; ++seed) {
            GameRig rig(seed);
            if (c.stored >= 0) platform::Settings::SetInt(SequenceGame::kLastMiscKey, c.stored);
            SequenceGame* game = Made(rig, Topic::MISC, c.difficulty);
            ASSERT_NE(game, nullptr);
            seen.insert(game->activeGoal);
            const int expected = game->activeGoal == Goal::SHAPES ? SequenceGame::kLastMiscShapes
                                                                  : SequenceGame::kLastMiscPictures;
            // The choice is already written once the set-up is done, although the game has not
            // been started, so a game left early still counts for the next one.
            EXPECT_EQ(platform::Settings::GetInt(SequenceGame::kLastMiscKey, 0), expected);
        }
        EXPECT_EQ(seen, c.goals) << "difficulty " << c.difficulty << ", stored " << c.stored;
    }
}

TEST(SequenceGameTest, ATileDroppedBesideTheBoxGoesHomeUnjudgedAndTheBounceComesBack) {
    GameRig rig(7);
    SequenceGame* game = Made(rig, Topic::READING, 2);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(StartAndWaitForPlay(rig, game));
    GameTile* tile = nullptr;
    for (const auto& t : game->answerTiles)
        if (!t->isCorrect) tile = t.get();
    ASSERT_NE(tile, nullptr);
    const int knackBefore = rig.KnackEvents();
    const Vector3 from = Centre(tile->gameObject());
    // The drop point is measured from the tile's own centre and has to lie outside the answer box,
    // or the tile would be judged.
    rig.driver.Drag({from, {from.x + 1.0f, from.y + 2.5f, 0}}, 12);
    EXPECT_FALSE(game->AnswerSetBouncing()) << "the drag stops the attention bounce";
    // The position is compared only after the glide home has ended. The home position is a local
    // one, so it is held against the local position.
    ASSERT_TRUE(rig.driver.RunUntil([tile] { return !tile->resetTween.IsActive(); }, 2.0f));
    EXPECT_NEAR(tile->transform()->localPosition().x, tile->homePosition.x, 1e-3f);
    EXPECT_NEAR(tile->transform()->localPosition().y, tile->homePosition.y, 1e-3f);
    // Just past the 0.8 seconds after which the bounce returns.
    rig.driver.Advance(0.9f);
    EXPECT_TRUE(game->AnswerSetBouncing()) << "the bounce restarts 0.8 s after the tile is home";
    EXPECT_EQ(rig.KnackEvents(), knackBefore) << "a drop beside the box is not an answer";
    EXPECT_TRUE(game->checkForIdle);
}

TEST(SequenceGameTest, ThreeRoundsLiftTheLastRepetitionPraiseTwiceAndEnd) {
    GameRig rig(11);
    SequenceGame* game = Made(rig, Topic::MISC, 3);
    ASSERT_NE(game, nullptr);
    game->GameStart();
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(rig.driver.RunUntil(
            [game] { return game->checkForIdle && InputManager::instance()->IsEnabled(); }, 30.0f))
            << "round " << round;
        // Noted before the answer is dropped, as the next round may bring another pattern.
        const size_t length = game->activePattern.size();
        rig.driver.Drag({Centre(game->correctAnswerTile.get()), Centre(game->answerArea->gameObject())}, 12);
        // The positions before the last repetition go; the repetition is lifted and enlarged.
        rig.driver.Advance(0.3f + 0.85f * static_cast<float>(length) + 0.1f);
        // The time just run grows by 0.85 seconds for each item of the pattern. Difficulty 3 has
        // only patterns of three, so it is 0.3 + 2.55 + 0.1 = 2.95 seconds, and the checks fall
        // before the round changes.
        size_t lifted = 0;
        for (int i = 0; i < SequenceGame::kSequenceLength; ++i) {
            GameTile* t = game->sequenceTiles[static_cast<size_t>(i)].get();
            const bool shown = t->gameObject()->activeSelf();
            // With a pattern of three the places 3 to 5 stay, since 6 - 3 = 3.
            EXPECT_EQ(shown, i >= SequenceGame::kSequenceLength - static_cast<int>(length)) << "place " << i;
            if (shown && t->transform()->localScale().x > 1.3f) ++lifted;
        }
        EXPECT_EQ(lifted, length) << "round " << round;
        // Without this wait the loop could take the state of the round just answered for that of
        // the next. The counter starts at 0 and has to reach 3 even after the last round.
        ASSERT_TRUE(rig.driver.RunUntil([game, round] { return game->currentRound > round; }, 10.0f));
    }
    ASSERT_TRUE(rig.driver.RunUntil([&rig] { return rig.EndEvents() == 1; }, 10.0f));
    EXPECT_EQ(rig.SoundTimes("v_praise_thatsthepattern").size(), 1u);
    // Three right answers, no wrong one.
    int up = 0;
    // An answer moves a second category too, so only the pattern entries are counted, while the
    // sign is checked on all of them.
    for (const auto& [category, step] : rig.recorder->knackSteps) {
        EXPECT_GT(step, 0.0f);
        if (category == Constants::KNACK_CATEGORIES::PATTERNS) ++up;
    }
    EXPECT_EQ(up, 3);
}

TEST(SequenceGameTest, AWrongTileShakesAndGoesHomeAndTheThirdWrongOneBringsTheHint) {
    GameRig rig(5);
    SequenceGame* game = Made(rig, Topic::MATH, 1);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(StartAndWaitForPlay(rig, game));
    GameTile* wrong = nullptr;
    for (const auto& t : game->answerTiles)
        if (!t->isCorrect) wrong = t.get();
    ASSERT_NE(wrong, nullptr);
    for (int k = 0; k < 3; ++k) {
        // The same tile is dropped three times, and a drag made while the input is still closed
        // would be lost.
        ASSERT_TRUE(rig.driver.WaitForInput(5.0f)) << "drop " << k;
        rig.driver.Drag({Centre(wrong->gameObject()), Centre(game->answerArea->gameObject())}, 12);
        // The shake on the box, then the glide home; then the bounce comes back.
        ASSERT_TRUE(rig.driver.RunUntil([wrong] { return wrong->resetTween.IsActive(); }, 2.0f))
            << "drop " << k;
        // This wait means something only after the one above has seen the glide begin. During the
        // shake the tween is not active yet, so waiting for its end alone would succeed at once.
        ASSERT_TRUE(rig.driver.RunUntil([wrong] { return !wrong->resetTween.IsActive(); }, 2.0f))
            << "drop " << k;
        EXPECT_NEAR(wrong->transform()->localPosition().x, wrong->homePosition.x, 1e-3f) << "drop " << k;
        EXPECT_NEAR(wrong->transform()->localPosition().y, wrong->homePosition.y, 1e-3f) << "drop " << k;
        // Compared after each drop, so a hint that comes at the first or second wrong answer fails
        // as well.
        EXPECT_EQ(static_cast<bool>(game->tutorialHand), k == 2) << "drop " << k;
    }
    EXPECT_EQ(game->currentRound, 0);
    EXPECT_EQ(rig.KnackEvents(), 6) << "three wrong answers, each moving both scores";
}

}  // namespace
