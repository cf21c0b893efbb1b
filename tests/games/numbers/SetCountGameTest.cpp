// Counting sets: the layout of a set by its size, three distinct sizes from the difficulty's list, the
// plurals from the checked picture list, one wrong reaction per wrong drop, and the praise and the end
// over the three sets.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/InputManager.h"
#include "gamekit/BaseClipArtController.h"
#include "gamekit/GameAnswerArea.h"
#include "gamekit/GameTileText.h"
#include "gamekit/QuestionPromptArea.h"
#include "games/numbers/SetCountGame.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture.h"
#include "support/GameRig.h"

namespace {

using testing_support::GameRig;
using Topic = Constants::GAME_CATEGORIES;
using Knack = Constants::KNACK_CATEGORIES;
using platform::Vector3;

// Drives the counting game inside a test rig and checks it by reading its state: the answer areas,
// the tiles, the pictures and correctCount. The pack is faked before the game is made, because the
// pictures already stand once setupComplete is true. Tests that play call GameStart, then wait for
// a set to be open before dragging a tile, as activeStep decides which area receives the drop. The
// two static layout functions are first held to a table of numbers and then serve as the expected
// values for the pictures in a made game.
constexpr const char* kKey = "SET_COUNT_MATCH";

// Every picture and voice is in the pack; a picture arrives on the next load as a plain square named
// by its key. `missing` keys are not in the pack.
void FakePack(const std::set<std::string>& missing = {}) {
    // `missing` is captured by value: the lambda stays in the services after this function
    // returns, so a reference would dangle.
    kit::services().assetExists = [missing](const std::string& key) { return !missing.count(key); };
    // The callback runs inside the call itself, so a picture is there as soon as it is asked for
    // and no test has to wait for loading.
    kit::services().loadSprite = [](const std::string& key,
                                    std::function<void(std::shared_ptr<platform::Sprite>)> done) {
        done(platform::Sprite::Create(platform::Texture::White(), {0.5f, 0.5f}, 1.0f, key));
    };
}

// The difficulty goes in through ScoreAll before the game is made. The result is null when the
// game cannot be made, and the wait's own result is dropped, so a caller that depends on finished
// set-up must check setupComplete itself.
SetCountGame* Made(GameRig& rig, int difficulty, const std::set<std::string>& missing = {}) {
    FakePack(missing);
    rig.ScoreAll(difficulty);
    auto* game = rig.Make<SetCountGame>(kKey, Topic::MATH);
    if (game) rig.driver.RunUntil([game] { return game->setupComplete; }, 2.0f);
    return game;
}

// Takes the middle of the collider, not the transform's position, so a drag starts and ends on the
// part that can be touched. The object must have a collider. Depth is set to zero.
Vector3 Centre(const platform::GameObject* go) {
    const Vector3 c = go->GetComponent<platform::Collider2D>()->bounds().center;
    return {c.x, c.y, 0};
}

// Returns the first tile with the number, or null when no tile shows it, so callers check before
// they drop.
GameTileNumber* TileShowing(SetCountGame* game, int n) {
    for (const auto& tile : game->answerTiles)
        if (tile->GetValueInt() == n) return tile.get();
    return nullptr;
}

// A set is open when it is the active step, its area is showing, its pictures are there, input is
// on and the first tile has grown to nearly full size. Dropping earlier could meet shut input or a
// tile still growing. Returns false if this takes over 30 seconds.
bool WaitForSet(GameRig& rig, SetCountGame* game, int step) {
    return rig.driver.RunUntil(
        [game, step] {
            GameAnswerArea* area = game->answerAreas[static_cast<size_t>(step)].get();
            return game->activeStep == step && area->gameObject()->activeSelf() &&
                   !game->answerSetObjects.empty() && InputManager::instance()->IsEnabled() &&
                   game->answerTiles[0]->transform()->localScale().x > 0.99f;
        },
        30.0f);
}

// The target is looked up before the drag begins, so a step that advances during the drag cannot
// change where the tile is let go.
void DropOnSet(GameRig& rig, SetCountGame* game, GameTile* tile) {
    GameAnswerArea* area = game->answerAreas[static_cast<size_t>(game->activeStep)].get();
    rig.driver.Drag({Centre(tile->gameObject()), Centre(area->gameObject())}, 12);
}

// The expected numbers are written out, not computed, so a change to the layout shows here.
// Pictures stand at multiples of the spacing, the first of a row 0.2 further left: with 3.85 they
// are at -4.05, -7.7, -11.55. The area's x is half the spacing times the pictures in a full row: 3
// give 4.75 * 3 / 2 = 7.125, and from 5 up it stays at 9.625.
TEST(SetCountGameTest, ASetIsLaidOutByItsOwnSizeInOneRowOfFiveOrTwoRows) {
    struct Case {
        int size;
        float spacing, scale, areaX;
        std::vector<platform::Vector2> places;  // the first, the fifth and the sixth picture when there are
    };
    // Each row needs one place per picture, in order, because the loop below indexes the list up
    // to the size. In the row for 6, picture index 5 starts the lower row: back to x = -4.05, with
    // y = -2.
    const Case cases[] = {
        {2, 4.75f, 1.5f, 4.75f, {{-4.95f, 0}, {-9.5f, 0}}},
        {3, 4.75f, 1.5f, 7.125f, {{-4.95f, 0}, {-9.5f, 0}, {-14.25f, 0}}},
        {4, 3.85f, 1.2f, 7.7f, {{-4.05f, 0}, {-7.7f, 0}, {-11.55f, 0}, {-15.4f, 0}}},
        {5, 3.85f, 1.2f, 9.625f, {{-4.05f, 0}, {-7.7f, 0}, {-11.55f, 0}, {-15.4f, 0}, {-19.25f, 0}}},
        {6,
         3.85f,
         1.2f,
         9.625f,
         {{-4.05f, 2}, {-7.7f, 2}, {-11.55f, 2}, {-15.4f, 2}, {-19.25f, 2}, {-4.05f, -2}}},
        {8,
         3.85f,
         1.2f,
         9.625f,
         {{-4.05f, 2},
          {-7.7f, 2},
          {-11.55f, 2},
          {-15.4f, 2},
          {-19.25f, 2},
          {-4.05f, -2},
          {-7.7f, -2},
          {-11.55f, -2}}},
        {10,
         3.85f,
         1.2f,
         9.625f,
         {{-4.05f, 2},
          {-7.7f, 2},
          {-11.55f, 2},
          {-15.4f, 2},
          {-19.25f, 2},
          {-4.05f, -2},
          {-7.7f, -2},
          {-11.55f, -2},
          {-15.4f, -2},
          {-19.25f, -2}}},
    };
    for (const Case& c : cases) {
        const SetCountGame::SetLayout layout = SetCountGame::LayoutFor(c.size);
        EXPECT_FLOAT_EQ(layout.spacing, c.spacing) << c.size;
        EXPECT_FLOAT_EQ(layout.pictureScale, c.scale) << c.size;
        EXPECT_FLOAT_EQ(layout.areaX, c.areaX) << c.size;
        for (int j = 0; j < c.size; ++j) {
            const platform::Vector2 p = SetCountGame::PicturePlace(j, c.size);
            EXPECT_NEAR(p.x, c.places[static_cast<size_t>(j)].x, 1e-4f) << c.size << " picture " << j;
            EXPECT_NEAR(p.y, c.places[static_cast<size_t>(j)].y, 1e-4f) << c.size << " picture " << j;
        }
    }
}

TEST(SetCountGameTest, TheThreeSetsHaveDistinctSizesFromTheDifficultysListAndTheirOwnLayouts) {
    // Indexed by difficulty - 1, so difficulty 1 reads the list that ends at 5.
    const std::vector<std::vector<int>> lists{{2, 3, 4, 5}, {2, 3, 4, 5, 6, 7}, {2, 3, 4, 5, 6, 7, 8, 9, 10}};
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        const auto& list = lists[static_cast<size_t>(difficulty - 1)];
        // The sizes depend on the seed, so ten seeds per difficulty make it less likely that a
        // repeated or unlisted size slips through by luck.
        for (unsigned seed = 1; seed <= 10; ++seed) {
            GameRig rig(seed);
            SetCountGame* game = Made(rig, difficulty);
            ASSERT_NE(game, nullptr);
            ASSERT_TRUE(game->setupComplete);
            std::set<int> sizes;
            for (int i = 0; i < SetCountGame::kSetCount; ++i) {
                GameAnswerArea* area = game->answerAreas[static_cast<size_t>(i)].get();
                const int v = area->correctValueInt;
                sizes.insert(v);
                EXPECT_NE(std::find(list.begin(), list.end(), v), list.end()) << "difficulty " << difficulty;
                EXPECT_FLOAT_EQ(area->transform()->localPosition().x, SetCountGame::LayoutFor(v).areaX);
                const auto& pictures = game->answerAreaObjects[static_cast<size_t>(i)];
                // This must stop the test on a mismatch, since the loop below reads pictures up to
                // index v - 1.
                ASSERT_EQ(static_cast<int>(pictures.size()), v);
                for (int j = 0; j < v; ++j) {
                    const Vector3 p = pictures[static_cast<size_t>(j)]->transform()->localPosition();
                    EXPECT_NEAR(p.x, SetCountGame::PicturePlace(j, v).x, 1e-4f);
                    EXPECT_NEAR(p.y, SetCountGame::PicturePlace(j, v).y, 1e-4f);
                }
                // The first set's answer is always on the first tile.
                if (i == 0) {
                    EXPECT_EQ(game->answerTiles[0]->GetValueInt(), v);
                }
            }
            // A std::set drops duplicates, so three entries mean that no two areas share a size.
            EXPECT_EQ(sizes.size(), 3u);
            // Three different pictures, one per set.
            std::set<std::string> names;
            // The first picture speaks for its whole set. It exists, because every size was found
            // to be in a list that starts at 2.
            for (const auto& set : game->answerAreaObjects) names.insert(set[0]->clipArtName);
            EXPECT_EQ(names.size(), 3u);
        }
    }
}

TEST(SetCountGameTest, ThePluralsComeFromTheTableAndAPictureTheyCannotSpeakIsLeftOut) {
    GameRig rig(3);
    SetCountGame* game = Made(rig, 1);
    ASSERT_NE(game, nullptr);
    struct Case {
        const char* word;
        const char* plural;
    };
    // Covers "es" after x and ch, a changed word, an unchanged one, f turned into "ves", and the
    // plain "s".
    for (const Case& c : {Case{"fox", "foxes"}, Case{"mouse", "mice"}, Case{"sheep", "sheep"},
                          Case{"leaf", "leaves"}, Case{"peach", "peaches"}, Case{"apple", "apples"}})
        EXPECT_EQ(game->PluralOf(c.word), c.plural);

    // Without "v_mice" the mouse is not counted; without its picture neither is the fox.
    kit::services().assetExists = [](const std::string& key) { return key != "v_mice" && key != "img_fox"; };
    // UsablePictures asks assetExists again on this call, so swapping the function after set-up is
    // enough to change its answer.
    std::set<std::string> usable;
    for (const auto& p : game->UsablePictures()) usable.insert(p.key);
    EXPECT_FALSE(usable.count("img_mouse"));
    EXPECT_FALSE(usable.count("img_fox"));
    EXPECT_TRUE(usable.count("img_sheep"));
    // Exactly two fewer shows that each absent key costs one picture and that nothing else was
    // dropped.
    EXPECT_EQ(usable.size(), game->countPictures.size() - 2);
}

TEST(SetCountGameTest, TheQuestionNamesThePicturesInTheirPlural) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        GameRig rig(seed);
        SetCountGame* game = Made(rig, 1);
        ASSERT_NE(game, nullptr);
        game->GameStart();
        ASSERT_TRUE(WaitForSet(rig, game, 0));
        // Cuts the four characters of "img_", so "img_fox" becomes "fox", the form PluralOf takes.
        const std::string word = game->answerAreaObjects[0][0]->clipArtName.substr(4);
        EXPECT_EQ(game->currentObjectName, word);
        EXPECT_EQ(game->currentObjectPlural, game->PluralOf(word));
        ASSERT_TRUE(game->questionPromptArea);
        // The banner puts a space before the question when the topic has no text of its own to lead it.
        std::string shown = game->questionPromptArea->textArea->text;
        // On a text of nothing but spaces the search gives npos and erase clears the string, so
        // the comparison below fails plainly instead of throwing.
        shown.erase(0, shown.find_first_not_of(' '));
        EXPECT_EQ(shown, "Count the " + game->currentObjectPlural);
    }
}

TEST(SetCountGameTest, AWrongDropGetsOneWrongReactionAndTheTileComesHome) {
    GameRig rig(9);
    SetCountGame* game = Made(rig, 2);
    ASSERT_NE(game, nullptr);
    game->GameStart();
    ASSERT_TRUE(WaitForSet(rig, game, 0));
    const int size = game->answerAreas[0]->correctValueInt;
    GameTileNumber* wrong = nullptr;
    // There is no break, so the last tile that differs from the size is used; any wrong number
    // serves.
    for (const auto& tile : game->answerTiles)
        if (tile->GetValueInt() != size) wrong = tile.get();
    ASSERT_NE(wrong, nullptr);
    // Start-up may have recorded steps and sounds of its own. Clearing both leaves only what this
    // one drop causes.
    rig.recorder->knackSteps.clear();
    rig.sounds.clear();
    DropOnSet(rig, game, wrong);
    EXPECT_FALSE(InputManager::instance()->IsEnabled()) << "input is off while the tile shakes";
    ASSERT_TRUE(rig.driver.RunUntil([] { return InputManager::instance()->IsEnabled(); }, 3.0f));
    // Half a second more after input returns, so that a late second reaction would still be
    // counted below.
    rig.driver.Advance(0.5f);

    EXPECT_EQ(rig.SoundTimes("incorrect").size(), 1u);
    ASSERT_EQ(rig.recorder->knackSteps.size(), 2u);
    // The order is part of the check: the full point off counting comes first, then the half point
    // off number recognition.
    EXPECT_EQ(rig.recorder->knackSteps[0], std::make_pair(Knack::COUNTING, -1.0f));
    EXPECT_EQ(rig.recorder->knackSteps[1], std::make_pair(Knack::NUMBER_RECOG, -0.5f));
    EXPECT_NEAR(wrong->transform()->localPosition().x, wrong->homePosition.x, 1e-3f);
    EXPECT_NEAR(wrong->transform()->localPosition().y, wrong->homePosition.y, 1e-3f);
    // A wrong drop leaves the set open and the count at zero, so the child can try again.
    EXPECT_FALSE(game->answerAreas[0]->isAnswered);
    EXPECT_EQ(game->correctCount, 0);
}

TEST(SetCountGameTest, ThreeSetsCountedPraiseTheSecondAndEnd) {
    GameRig rig(21);
    SetCountGame* game = Made(rig, 3);
    ASSERT_NE(game, nullptr);
    game->GameStart();
    for (int step = 0; step < SetCountGame::kSetCount; ++step) {
        ASSERT_TRUE(WaitForSet(rig, game, step)) << "set " << step;
        const int size = game->answerAreas[static_cast<size_t>(step)]->correctValueInt;
        // Three different numbers on the tiles, one of them the size.
        std::set<int> shown;
        for (const auto& tile : game->answerTiles) shown.insert(tile->GetValueInt());
        EXPECT_EQ(shown.size(), 3u);
        GameTileNumber* right = TileShowing(game, size);
        ASSERT_NE(right, nullptr) << "set " << step;
        // Sounds pile up over the whole run, so the praise is judged by how much this number
        // grows.
        const size_t praiseBefore = rig.SoundTimes("v_praise_good_counting").size();
        DropOnSet(rig, game, right);
        // The area is marked as answered by the end of the drag, while correctCount may rise
        // later, hence the wait on the next line.
        EXPECT_TRUE(game->answerAreas[static_cast<size_t>(step)]->isAnswered);
        ASSERT_TRUE(rig.driver.RunUntil([game, step] { return game->correctCount > step; }, 10.0f));
        // Over the three steps the growth must be 0, 1, 0. The check comes after correctCount has
        // risen, by which time the praise must have been played.
        EXPECT_EQ(rig.SoundTimes("v_praise_good_counting").size(), praiseBefore + (step == 1 ? 1u : 0u));
    }
    ASSERT_TRUE(rig.driver.RunUntil([&rig] { return rig.EndEvents() == 1; }, 5.0f));
    EXPECT_TRUE(game->gameEndTriggered);
}

}  // namespace
