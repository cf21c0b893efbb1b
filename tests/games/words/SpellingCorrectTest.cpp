// The correct-spelling game against the real managers: word length by difficulty; the options of every
// round; three right answers end the game whatever the wrong ones; three wrong taps bring the hand to the
// right option; doubled letters each fly to a place of their own; a flashing picture that arrives after
// the flashing stopped does not cover the next word's picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gamekit/BadWordList.h"
#include "gamekit/LetterManager.h"
#include "gamekit/TutorialHand.h"
#include "gamekit/WordManager.h"
#include "games/words/CorrectSpellingGame.h"
#include "platform/scene/Transform.h"
#include "support/GameRig.h"

namespace {

using Knack = Constants::KNACK_CATEGORIES;
using Topic = Constants::GAME_CATEGORIES;

// Holds one game at a time over a rig that lasts for the whole test. The scene owns the game; the
// pointer here is only borrowed and is replaced by each call of Make.
class SpellingCorrectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The word and letter managers are set up before any test calls Make, so the game finds
        // them when it is built.
        platform::GameObject* words = platform::GameObject::Create("Words", rig.rig.managers->transform());
        words->AddComponent<WordManager>();
        words->AddComponent<LetterManager>();
        // Clip names follow from the text alone, as "cat" gives "v_cat", with no lookup in a voice
        // list.
        kit::services().voiceFileName = [](const std::string& text) { return "v_" + text; };
    }

    // Can be called again within a test to get a fresh game. The old one is destroyed and a step
    // is run before the next is built, so the two do not overlap. The rig's recorder is not
    // cleared, so its events add up over the games.
    CorrectSpellingGame* Make(int difficulty) {
        if (game) {
            platform::Destroy(game->gameObject());
            rig.engine.Step();
        }
        rig.ScoreAll(difficulty);
        game = rig.Make<CorrectSpellingGame>(CorrectSpellingGame::kTemplate, Topic::READING);
        return game;
    }
    // Waits until a tap would count: input on, the idle check running and the right option
    // visible. The option is fetched anew at each look because it can be null or change between
    // rounds, and the null test has to come before its object is read.
    bool OptionsUp() {
        return rig.engine.RunUntil(
            [this] {
                GameTileLetter* right = game->RightOption();
                return rig.rig.input->IsEnabled() && game->checkForIdle && right &&
                       right->gameObject()->activeInHierarchy();
            },
            20.0f);
    }
    // Gives the first option that is not the right one, so calls on an unchanged row return the
    // same tile. Call it after OptionsUp: while RightOption is null, any tile would pass as wrong.
    GameTileLetter* AWrongOption() const {
        for (const auto& tile : game->wordTiles)
            if (tile.get() != game->RightOption()) return tile.get();
        return nullptr;
    }
    // Returns one step after the gesture ends, not when the answer has played out; callers wait
    // for the result themselves.
    void Tap(GameTileLetter* tile) {
        rig.driver.TapObject(tile->gameObject());
        rig.driver.WaitForGestures();
        rig.engine.Step();
    }
    // The recorder can hold steps for several skills, so only the READING ones are kept. The sign
    // of the change gives the verdict: above zero is a right answer.
    std::vector<bool> Answers() const {
        std::vector<bool> out;
        for (const auto& [category, change] : rig.recorder->knackSteps)
            if (category == Knack::READING) out.push_back(change > 0);
        return out;
    }

    testing_support::GameRig rig;
    CorrectSpellingGame* game = nullptr;
};

TEST_F(SpellingCorrectTest, WordLengthByDifficulty) {
    struct Case {
        int difficulty;
        std::set<int> lengths, wordLengths;
    };
    // Each row gives the difficulty, the lengths the game may ask for and the lengths the word may
    // have. The two sets differ only at difficulty 3, where the game asks for 5 or 6 and the word
    // has 3 to 5 letters.
    const std::vector<Case> cases = {{1, {3}, {3}}, {2, {4}, {4}}, {3, {5, 6}, {3, 4, 5}}};
    for (const Case& c : cases) {
        for (int k = 0; k < 8; ++k) {
            ASSERT_NE(Make(c.difficulty), nullptr);
            // GameStart is not called here: the target word is already chosen by the time the
            // loading flag clears.
            ASSERT_TRUE(rig.engine.RunUntil([this] { return !game->nextRoundLoading; }, 2.0f));
            EXPECT_TRUE(c.lengths.count(game->wordLength)) << game->wordLength;
            ASSERT_TRUE(game->targetWord);
            EXPECT_TRUE(c.wordLengths.count(game->targetWord->GetLength())) << game->targetWord->word;
            EXPECT_TRUE(game->targetWord->hasPicture);
        }
    }
}

TEST_F(SpellingCorrectTest, ThreeRightAnswersEndTheGameWhateverTheWrongOnes) {
    ASSERT_NE(Make(2), nullptr);
    game->GameStart();
    std::set<std::string> asked;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(OptionsUp());
        // The options: the word and two different clean orders of its letters.
        const std::string word = game->targetWord->word;
        // A set drops repeats, so a size of 3 further down proves that the three options all
        // differ.
        std::set<std::string> shown;
        for (const auto& tile : game->wordTiles) {
            const std::string s = tile->GetStringValue();
            shown.insert(s);
            EXPECT_TRUE(BadWordList::Instance().checkString(s)) << s;
            // Compares letters with their counts and also the lengths: "tops" passes for "stop",
            // while "tops" for "step" does not.
            EXPECT_TRUE(std::is_permutation(s.begin(), s.end(), word.begin(), word.end()))
                << s << " of " << word;
        }
        EXPECT_EQ(shown.size(), 3u);
        EXPECT_TRUE(shown.count(word));
        asked.insert(word);

        // Two wrong taps stay below the three that bring the hand, so no hint gets in the way of
        // the round.
        for (int wrong = 0; wrong < 2; ++wrong) {
            Tap(AWrongOption());
            EXPECT_EQ(game->currentRound, round);
            ASSERT_TRUE(OptionsUp()) << "input did not come back after a wrong tap";
        }
        Tap(game->RightOption());
        EXPECT_TRUE(rig.engine.RunUntil([&] { return game->currentRound == round + 1; }, 5.0f));
    }
    ASSERT_TRUE(rig.engine.RunUntil([this] { return rig.EndEvents() > 0; }, 5.0f));
    // Two wrong answers and a right one per round, in the order tapped, which makes nine. The
    // wrong ones are reported but bring the end no nearer.
    EXPECT_EQ(Answers(), (std::vector<bool>{false, false, true, false, false, true, false, false, true}));
    EXPECT_EQ(asked.size(), 3u) << "a word came twice in one game";
    // Time for a second end event to show up, if one were sent.
    rig.engine.Advance(2.0f);
    EXPECT_EQ(rig.EndEvents(), 1);
}

TEST_F(SpellingCorrectTest, ThreeWrongTapsBringTheHandToTheRightOption) {
    ASSERT_NE(Make(1), nullptr);
    game->GameStart();
    ASSERT_TRUE(OptionsUp());
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(rig.engine.RunUntil([this] { return rig.rig.input->IsEnabled(); }, 5.0f));
        Tap(AWrongOption());
        rig.engine.Advance(0.5f);
    }
    EXPECT_EQ(game->currentRound, 0);
    // The hand is made only when the hint starts, so wait for it to exist before the next wait
    // reads its position.
    ASSERT_TRUE(rig.engine.RunUntil([this] { return static_cast<bool>(game->tutorialHand); }, 3.0f));
    const platform::Vector3 target = game->RightOption()->transform()->position();
    EXPECT_TRUE(rig.engine.RunUntil(
        [&] {
            // The hand moves, so its position is read at every look, while the option's place was
            // read once. Both axes must come within 0.05 at the same moment.
            const platform::Vector3 h = game->tutorialHand->transform()->position();
            return std::abs(h.x - target.x) < 0.05f && std::abs(h.y - target.y) < 0.05f;
        },
        10.0f));
    EXPECT_EQ(game->helpCount, 1);
    EXPECT_TRUE(OptionsUp()) << "input did not come back after the hint";
}

TEST_F(SpellingCorrectTest, DoubledLettersFlyToPlacesOfTheirOwn) {
    // The words are drawn by the game, so new games are made until one has a repeated letter. For
    // "ball" the set holds 3 letters against a length of 4, which ends the search and keeps that
    // game as the current one.
    for (int k = 0; k < 60; ++k) {
        ASSERT_NE(Make(2), nullptr);
        ASSERT_TRUE(rig.engine.RunUntil([this] { return !game->nextRoundLoading; }, 2.0f));
        const std::string& w = game->targetWord->word;
        if (std::set<char>(w.begin(), w.end()).size() < w.size()) break;
    }
    // A copy, because the reference in the loop ends with its scope, and the word is needed after
    // the game has moved on.
    const std::string w = game->targetWord->word;
    ASSERT_LT(std::set<char>(w.begin(), w.end()).size(), w.size()) << "no word with a doubled letter came";
    game->GameStart();
    // The letters' last places before they give way to the first option.
    std::vector<platform::Vector3> last;
    GameTileLetter* option0 = game->wordTiles.front().get();
    ASSERT_TRUE(rig.engine.RunUntil(
        [&] {
            // This test comes before the list is cleared. On the step where the first option
            // appears, last therefore still holds the places from the step before, when the
            // letters were still in view.
            if (option0->gameObject()->activeSelf()) return true;
            last.clear();
            for (int i = 0; i < static_cast<int>(w.size()); ++i)
                last.push_back(game->letterTiles[static_cast<size_t>(i)]->transform()->position());
            return false;
        },
        10.0f));
    ASSERT_EQ(last.size(), w.size());
    const float row = option0->transform()->position().y;
    for (size_t i = 0; i < last.size(); ++i)
        EXPECT_NEAR(last[i].y, row, 0.5f) << "letter " << i << " of " << w;
    // Starting j after i visits each pair once, 6 pairs for four letters. Two equal letters sent
    // to one place would have a gap near 0 and fail the limit of 1.
    for (size_t i = 0; i < last.size(); ++i)
        for (size_t j = i + 1; j < last.size(); ++j)
            EXPECT_GT(std::abs(last[i].x - last[j].x), 1.0f)
                << "letters " << i << " and " << j << " of " << w;
}

TEST_F(SpellingCorrectTest, AFlashingPictureArrivingLateIsDropped) {
    // Pictures arrive only when the test hands them over.
    std::vector<std::function<void()>> pending;
    auto picture =
        platform::Sprite::Create(platform::Texture::White(), platform::Vector2(0.5f, 0.5f), 1.0f, "late");
    kit::services().assetExists = [](const std::string&) { return true; };
    kit::services().loadSprite =
        [&pending, picture](const std::string&, std::function<void(std::shared_ptr<platform::Sprite>)> done) {
            // The callback and the picture are copied into the stored function, so it can still be
            // run long after loadSprite has returned.
            pending.push_back([done, picture] { done(picture); });
        };
    ASSERT_NE(Make(1), nullptr);
    game->GameStart();
    ASSERT_TRUE(OptionsUp());
    // Drops the requests made during set-up, so whatever is waiting later was asked for after the
    // right tap.
    pending.clear();
    Tap(game->RightOption());
    // The flashing runs, asks for pictures, then stops for the next round's set-up.
    ASSERT_TRUE(rig.engine.RunUntil([this] { return static_cast<bool>(game->thoughtCycleCo); }, 5.0f));
    ASSERT_TRUE(rig.engine.RunUntil([&] { return !pending.empty(); }, 2.0f));
    // Both are needed: the flashing is over and the next round has begun, so a delivery from here
    // on is late.
    ASSERT_TRUE(
        rig.engine.RunUntil([this] { return !game->thoughtCycleCo && game->currentRound == 1; }, 5.0f));
    // Saved after the flashing stopped. No engine step runs between here and the comparison, so
    // only the delivered callbacks could change the picture.
    auto before = game->introWordPicture->sprite;
    for (auto& deliver : pending) deliver();
    EXPECT_EQ(game->introWordPicture->sprite, before);
}

}  // namespace
