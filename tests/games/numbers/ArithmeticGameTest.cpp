// Adding and subtracting: seeded runs of the equation chain (operands and results in range and never
// negative, each left value the previous result, the tiles' numbers unique), the praise after each
// equation, the end after three, and a wrong tile's shake during which no other tile can be picked up.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/InputManager.h"
#include "gamekit/GameAnswerArea.h"
#include "gamekit/GameTileText.h"
#include "games/numbers/ArithmeticGame.h"
#include "platform/physics2d/Collider2D.h"
#include "support/GameRig.h"

namespace {

using testing_support::GameRig;
using Topic = Constants::GAME_CATEGORIES;
using platform::Vector3;

constexpr const char* kKey = "ARITHMETIC";

// The voice rules and the scores are set before the game is made, because the seeded test reads
// the first equation straight after this call, without GameStart. The praise test also compares
// sound keys built to this pattern, such as v_praise_nice.
ArithmeticGame* Made(GameRig& rig, int difficulty) {
    // The voice-key rule for the words and numbers the game speaks, as the sound manager has it.
    kit::services().voiceFileName = [](const std::string& text) { return "v_" + text; };
    // The number 7 becomes "v_n7_0".
    kit::services().voiceFileNameOfNumber = [](int n) { return "v_n" + std::to_string(n) + "_0"; };
    rig.ScoreAll(difficulty);
    return rig.Make<ArithmeticGame>(kKey, Topic::MATH);
}

// Takes the middle of the collider, not the transform's position, so a drag starts inside the area
// that can be hit. The object must carry a Collider2D. z is flattened to 0 for the pointer path.
Vector3 Centre(const platform::GameObject* go) {
    const Vector3 c = go->GetComponent<platform::Collider2D>()->bounds().center;
    return {c.x, c.y, 0};
}

// The three conditions must hold in the same check, since the game can be listening while input is
// still off. Callers assert the result, so a game that never opens within 30 seconds fails there
// and not at a later drag.
bool WaitForPlay(GameRig& rig, ArithmeticGame* game) {
    return rig.driver.RunUntil(
        [game] { return game->listening && game->checkForIdle && InputManager::instance()->IsEnabled(); },
        30.0f);
}

// The result may have two digits while the wrong tiles stay between 0 and 9. With a result of 14
// one tile shows 14 and the others show different single digits.
void ExpectTilesUniqueWithTheResultOnce(ArithmeticGame* game) {
    std::set<int> shown;
    int correct = 0;
    for (const auto& tile : game->answerTiles) {
        const int n = tile->GetValueInt();
        // insert reports false for a number already in the set, which is how a duplicate is
        // noticed.
        EXPECT_TRUE(shown.insert(n).second) << "two tiles show " << n;
        if (tile->isCorrect) {
            ++correct;
            EXPECT_EQ(n, game->resultValue);
            // The flagged tile and correctTile must be the same object, because the play tests
            // drag correctTile and trust it to be the right answer.
            EXPECT_EQ(tile.get(), game->correctTile.get());
        } else {
            EXPECT_GE(n, 0);
            EXPECT_LE(n, 9);
        }
    }
    // Catches a board without a right tile as well as one with two.
    EXPECT_EQ(correct, 1);
}

// Plays nothing: the equations are read from the game's fields and later ones are picked by direct
// calls. Three difficulties with 60 seeds and three equations per game give 540 equations.
TEST(ArithmeticGameTest, SeededChainsStayInRangeAndCarryEachResultIntoTheNextLeft) {
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        std::set<int> operations;
        for (unsigned seed = 1; seed <= 60; ++seed) {
            GameRig rig(seed);
            ArithmeticGame* game = Made(rig, difficulty);
            ASSERT_NE(game, nullptr);
            const int l = game->leftValue, r = game->rightValue, res = game->resultValue;
            // The operator is a sign, so one formula serves both kinds: 7 + (-1) * 3 = 4.
            EXPECT_EQ(l + game->operatorValue * r, res);
            EXPECT_GE(l, 0);
            EXPECT_GE(r, 0);
            EXPECT_GE(res, 0);
            operations.insert(game->operatorValue);
            switch (difficulty) {
                case 1:
                    EXPECT_EQ(game->operatorValue, 1);
                    EXPECT_GE(res, 2);
                    EXPECT_LE(res, 5);
                    EXPECT_GE(l, 1);
                    EXPECT_GE(r, 1);
                    break;
                case 2:
                    EXPECT_EQ(game->operatorValue, 1);
                    EXPECT_GE(res, 3);
                    EXPECT_LE(res, 12);
                    // The left value may be 0 at this difficulty, as in 0 + 3 = 3, but the right
                    // one may not.
                    EXPECT_GE(r, 1);
                    break;
                default:
                    if (game->operatorValue < 0) {
                        EXPECT_LE(res, 5);
                        EXPECT_LE(r, 5);
                        // Follows from the two limits above: the largest case is 10 - 5 = 5.
                        EXPECT_LE(l, 10);
                    } else {
                        EXPECT_GE(res, 3);
                        EXPECT_LE(res, 19);
                        EXPECT_GE(r, 1);
                    }
            }
            ExpectTilesUniqueWithTheResultOnce(game);

            // Two more links of the chain, by the rules of later equations.
            for (int link = 0; link < 2; ++link) {
                const int previous = game->resultValue;
                // The old result is copied first because this call replaces resultValue.
                game->PickNextEquation(previous);
                EXPECT_EQ(game->leftValue, previous);
                // Later equations use difficulty 3 even when the game began at 1 or 2.
                EXPECT_EQ(game->difficulty, 3);
                EXPECT_GE(game->rightValue, 0);
                EXPECT_GE(game->resultValue, 0);
                EXPECT_LE(game->resultValue, 19);
                EXPECT_EQ(game->leftValue + game->operatorValue * game->rightValue, game->resultValue);
                // The ends of the range fix the operator: from 15 up it must subtract and up to 5
                // it must add. From 6 to 14 either sign passes.
                if (previous >= 15) {
                    EXPECT_EQ(game->operatorValue, -1) << previous;
                }
                if (previous <= 5) {
                    EXPECT_EQ(game->operatorValue, 1) << previous;
                }
                // A subtraction has no such limit of its own. Its right value is held by the
                // result not going below 0, so 17 - 12 = 5 would pass.
                if (game->operatorValue > 0) {
                    EXPECT_LE(game->rightValue, 9);
                }
                ExpectTilesUniqueWithTheResultOnce(game);
            }
        }
        // The set holds the first equations of the 60 seeds, not the later links, so both signs
        // must turn up among the openings.
        if (difficulty == 3) {
            EXPECT_EQ(operations, (std::set<int>{-1, 1})) << "difficulty 3 does both";
        }
    }
}

TEST(ArithmeticGameTest, EachEquationGetsItsPraiseAndTheThirdEndsTheGame) {
    for (unsigned seed : {2u, 13u, 31u}) {
        GameRig rig(seed);
        ArithmeticGame* game = Made(rig, 3);
        ASSERT_NE(game, nullptr);
        game->GameStart();
        // Used to filter the sound log, so that other sounds played during the game do not disturb
        // the comparison.
        const std::vector<std::string> praises{"v_praise_nice", "v_praise_great_adding_2",
                                               "v_praise_that_adds_up_1"};
        std::vector<std::string> expected, heard;
        for (int round = 0; round < ArithmeticGame::kEquations; ++round) {
            ASSERT_TRUE(WaitForPlay(rig, game)) << "equation " << round;
            // The third equation adds no entry, so one of these praises after it would make the
            // lists differ.
            if (round < 2) {
                // Noted before the drag, since a right drop leads to the next equation and a new
                // operator. An addition followed by a subtraction expects great_adding_2, then
                // nice.
                expected.push_back(game->operatorValue < 0 ? "v_praise_nice"
                                   : round == 0            ? "v_praise_great_adding_2"
                                                           : "v_praise_that_adds_up_1");
            }
            rig.driver.Drag({Centre(game->correctTile->gameObject()), Centre(game->answerArea->gameObject())},
                            12);
            ASSERT_TRUE(rig.driver.RunUntil([game, round] { return game->roundNumber > round; }, 5.0f));
        }
        ASSERT_TRUE(rig.driver.RunUntil([&rig] { return rig.EndEvents() == 1; }, 10.0f));
        for (const auto& s : rig.sounds)
            for (const std::string& p : praises)
                if (s.key == p) heard.push_back(s.key);
        EXPECT_EQ(heard, expected) << "seed " << seed;
        EXPECT_EQ(game->roundNumber, 3);
        // Time runs on after the end so that a second end event would be seen.
        rig.driver.Advance(2.0f);
        EXPECT_EQ(rig.EndEvents(), 1) << "one end event";
    }
}

TEST(ArithmeticGameTest, NoOtherTileCanBeLeftLyingWhileAWrongTileShakes) {
    GameRig rig(4);
    ArithmeticGame* game = Made(rig, 2);
    ASSERT_NE(game, nullptr);
    game->GameStart();
    ASSERT_TRUE(WaitForPlay(rig, game));
    std::vector<GameTileNumber*> wrong;
    for (const auto& tile : game->answerTiles)
        if (!tile->isCorrect) wrong.push_back(tile.get());
    // One wrong tile is dropped and another is tried during the shake, so two are indexed below.
    ASSERT_GE(wrong.size(), 2u);
    rig.driver.Drag({Centre(wrong[0]->gameObject()), Centre(game->answerArea->gameObject())}, 12);
    EXPECT_FALSE(InputManager::instance()->IsEnabled()) << "input is off from the wrong drop";
    // Another tile dragged during the shake does not move.
    const Vector3 before = wrong[1]->transform()->position();
    // A tile that followed this drag would end 3 units away, far outside the tolerance of the next
    // check.
    rig.driver.Drag({Centre(wrong[1]->gameObject()), {before.x + 3.0f, before.y + 3.0f, 0}}, 12);
    EXPECT_NEAR(wrong[1]->transform()->position().x, before.x, 1e-3f);
    ASSERT_TRUE(WaitForPlay(rig, game));
    // Input can return before the tile is home, so the reset tween is awaited separately before
    // positions are compared.
    ASSERT_TRUE(rig.driver.RunUntil([&] { return !wrong[0]->resetTween.IsActive(); }, 3.0f));
    for (GameTileNumber* tile : wrong) {
        EXPECT_NEAR(tile->transform()->localPosition().x, tile->homePosition.x, 1e-3f)
            << tile->gameObject()->name;
    }
    EXPECT_EQ(game->roundNumber, 0);
    // One wrong answer moved the scores down once.
    int down = 0;
    // Steps up and steps in other categories are left out of the count.
    for (const auto& step : rig.recorder->knackSteps)
        if (step.second < 0 && step.first == Constants::KNACK_CATEGORIES::MATH) ++down;
    EXPECT_EQ(down, 1);
}

}  // namespace
