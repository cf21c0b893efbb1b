// Select-all-matching: the distractor draws, the grid of each topic, the end after the last match, the
// word filter on letter grids, and the input opened by the game itself when it is not a run's first.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "core/InputManager.h"
#include "core/RandomUtil.h"
#include "gamekit/BadWordList.h"
#include "gamekit/GameTileText.h"
#include "gamekit/WordManager.h"
#include "games/numbers/SelectStaticGame.h"
#include "support/GameRig.h"
#include "support/PlayHarness.h"

namespace {

using Cat = Constants::GAME_CATEGORIES;
using testing_support::GameRig;
using testing_support::PlayHarness;

// Checks a select-all-matching game at two levels: its static draws and letter-grid filter are
// called directly, and whole games are made on a GameRig and tapped tile by tile. The draw tests
// seed the generator first, so their many runs repeat exactly. Tests that change the number of
// matches or the grid size do so between Make and GameStart, before the grid is filled. The last
// test plays the game after another one on the full harness, to cover what one game leaves behind
// for the next.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

TEST(SelectStaticDrawsTest, DistractorDigitsLeaveOutTheTargetAndComeAtMostTwice) {
    testing_support::TestEngine engine(3);
    RandomUtil::InitRandom(3);
    for (int run = 0; run < 300; ++run) {
        // Over the 300 runs each digit is the target thirty times.
        const int t = run % 10;
        const std::vector<int> digits = SelectStaticGame::DrawDistractorDigits(t, 8);
        ASSERT_EQ(digits.size(), 8u);
        std::map<int, int> count;
        for (int d : digits) count[d] += 1;
        // Looked up with count, because indexing the map would add the target as a key.
        EXPECT_EQ(count.count(t), 0u) << "the target " << t << " is among the distractors";
        for (auto [d, n] : count) EXPECT_LE(n, 2) << "digit " << d;
    }
    // More cells than two of every other digit: the draws go on instead of running out.
    const std::vector<int> many = SelectStaticGame::DrawDistractorDigits(4, 30);
    // Nine other digits twice each make only 18, so 30 draws have to go past the limit of two, and
    // the target must stay out even then.
    EXPECT_EQ(many.size(), 30u);
    EXPECT_EQ(std::count(many.begin(), many.end(), 4), 0);
}

TEST(SelectStaticDrawsTest, DistractorLettersLeaveOutTheTargetInEitherCase) {
    testing_support::TestEngine engine(4);
    RandomUtil::InitRandom(4);
    for (int run = 0; run < 300; ++run) {
        const char l = static_cast<char>('a' + run % 26);
        const std::vector<char> letters = SelectStaticGame::DrawDistractorLetters(l, 8);
        ASSERT_EQ(letters.size(), 8u);
        std::map<char, int> lowerCount, upperCount;  // by the lower-case letter
        for (char c : letters) {
            const char key = Lower(c);
            EXPECT_NE(key, l) << "the target " << l << " is among the distractors";
            // A letter no longer comes once one of its cases has come twice.
            EXPECT_LT(std::max(lowerCount[key], upperCount[key]), 2) << c << " came again";
            (c == key ? lowerCount : upperCount)[key] += 1;
        }
    }
    // The limit allows a letter three times at most, so the 25 others give no more than 75 and a
    // request for 120 has to be filled beyond it.
    EXPECT_EQ(SelectStaticGame::DrawDistractorLetters('q', 120).size(), 120u);
}

TEST(SelectStaticDrawsTest, ALetterGridWithAScreenedWordInARowOrColumnIsRejected) {
    const auto& list = BadWordList::Instance().list();
    // Taking a three-letter word from the list itself fills a row of the grid exactly and keeps
    // the test valid when the list changes.
    auto three = std::find_if(list.begin(), list.end(), [](const std::string& w) { return w.size() == 3; });
    ASSERT_NE(three, list.end());
    const std::string w = *three;
    // Reads bom, elp, rug across and ber, olu, mpg down. It has to pass first, to show that these
    // letters are accepted before a word is put in.
    const std::vector<char> clean{'b', 'o', 'm', 'e', 'l', 'p', 'r', 'u', 'g'};
    EXPECT_TRUE(SelectStaticGame::GridReadsClean(clean, 3));
    std::vector<char> row = clean;
    std::copy(w.begin(), w.end(), row.begin() + 3);  // the middle row
    EXPECT_FALSE(SelectStaticGame::GridReadsClean(row, 3));
    std::vector<char> column = clean;
    // Cells 2, 5 and 8 form the last column. The word goes in as capitals because the letter draws
    // mix both cases.
    for (int r = 0; r < 3; ++r)
        column[static_cast<size_t>(r * 3 + 2)] = static_cast<char>(std::toupper(w[r]));
    EXPECT_FALSE(SelectStaticGame::GridReadsClean(column, 3));
}

class SelectStaticGameTest : public ::testing::Test {
protected:
    // Added before a game is made, so it is there for the topic that fills the grid with words.
    void SetUp() override { rig.rig.managers->AddComponent<WordManager>(); }
    SelectStaticGame* Make(Cat topic) {
        game = rig.Make<SelectStaticGame>(SelectStaticGame::kTemplate, topic);
        return game;
    }
    std::vector<std::string> Values() const {
        std::vector<std::string> out;
        for (const auto& tile : game->answerTiles) out.push_back(tile->GetStringValue());
        return out;
    }
    // Hidden tiles count as well, so the number does not drop as matches are tapped away.
    int Matching() const {
        return static_cast<int>(std::count_if(game->answerTiles.begin(), game->answerTiles.end(),
                                              [](const auto& t) { return t->isCorrect; }));
    }
    void Tap(GameTile* tile) {
        rig.driver.TapObject(tile->gameObject());
        rig.engine.Advance(0.1f);
    }
    // Skips matches that are already hidden, so repeated calls reach them one after another. Gives
    // null when none is left.
    GameTile* AMatch() const {
        for (const auto& t : game->answerTiles)
            if (t->isCorrect && t->gameObject()->activeSelf()) return t.get();
        return nullptr;
    }
    GameTile* AnOther() const {
        for (const auto& t : game->answerTiles)
            if (!t->isCorrect) return t.get();
        return nullptr;
    }

    GameRig rig;
    SelectStaticGame* game = nullptr;
};

// With both flags false the row expects words of three to five characters.
struct GridRow {
    Cat topic;
    float letterScore;
    bool letters;  // one letter per tile; else digits or words
    bool digits;
};

TEST_F(SelectStaticGameTest, EachTopicFillsTheGridWithItsKindAndTheTargetOnlyWhereItMatches) {
    const GridRow rows[] = {
        {Cat::MATH, 0, false, true},
        {Cat::MISC, 0, false, true},
        {Cat::READING, 10, true, false},  // a score of exactly 10 still asks letters
        {Cat::READING, 10.5f, false, false},
    };
    for (const GridRow& row : rows) {
        SCOPED_TRACE(::ToString(row.topic) + " at " + std::to_string(row.letterScore));
        rig.Score(Constants::KNACK_CATEGORIES::LETTER_RECOG, row.letterScore);
        ASSERT_NE(Make(row.topic), nullptr);
        game->GameStart();
        ASSERT_EQ(game->answerTiles.size(), 9u);
        EXPECT_EQ(Matching(), game->numOptions);
        for (const std::string& v : Values()) {
            if (row.digits) {
                EXPECT_TRUE(v.size() == 1 && std::isdigit(static_cast<unsigned char>(v[0]))) << v;
            } else if (row.letters) {
                EXPECT_TRUE(v.size() == 1 && std::isalpha(static_cast<unsigned char>(v[0]))) << v;
            } else {
                EXPECT_GT(v.size(), 2u) << v;
                EXPECT_LE(v.size(), 5u) << v;
            }
        }
        // The target shows on the matching tiles only, in either case.
        for (const auto& tile : game->answerTiles) {
            std::string v = tile->GetStringValue();
            if (row.letters) std::transform(v.begin(), v.end(), v.begin(), Lower);
            // Comparing the two truth values checks both directions: a correct tile must show the
            // target and no other tile may. For letters the target is in lower case, hence the
            // conversion above.
            EXPECT_EQ(v == game->target, tile->isCorrect) << v;
        }
        platform::DestroyImmediate(game->gameObject());
    }
}

TEST_F(SelectStaticGameTest, ALargerGridKeepsDrawingDigits) {
    ASSERT_NE(Make(Cat::MATH), nullptr);
    game->itemsPerRow = 5;
    game->numRows = 5;
    game->GameStart();
    // One match leaves 24 distractors, more than the 18 that two of each other digit would give.
    EXPECT_EQ(game->answerTiles.size(), 25u);
    EXPECT_EQ(Matching(), 1);
}

TEST_F(SelectStaticGameTest, TheGameEndsWhenTheLastMatchIsTappedAndOtherTapsChangeNothing) {
    // With one match the first right tap must end the game; with three, the first two must not.
    for (int matches : {1, 3}) {
        SCOPED_TRACE(std::to_string(matches) + " matching tiles");
        ASSERT_NE(Make(Cat::MATH), nullptr);
        game->numOptions = matches;
        game->GameStart();
        ASSERT_EQ(Matching(), matches);
        GameTile* other = AnOther();
        ASSERT_NE(other, nullptr);
        Tap(other);
        EXPECT_TRUE(other->gameObject()->activeSelf());
        EXPECT_EQ(game->correctAnswersSelected, 0);
        for (int k = 0; k < matches; ++k) {
            EXPECT_FALSE(game->gameEndTriggered) << "ended before match " << k + 1;
            GameTile* match = AMatch();
            ASSERT_NE(match, nullptr);
            Tap(match);
            // The pointer is still good after the tap, since a tapped match is hidden and not
            // destroyed.
            EXPECT_FALSE(match->gameObject()->activeSelf()) << "a tapped match stays";
        }
        EXPECT_TRUE(game->gameEndTriggered);
        // The last tap only triggers the end. The event follows after gameEndDelay, so the
        // recorder is read slightly later.
        rig.engine.Advance(game->gameEndDelay + 0.1f);
        EXPECT_EQ(rig.EndEvents(), 1);
        EXPECT_EQ(rig.KnackEvents(), 0) << "the game reports no answers";
        platform::DestroyImmediate(game->gameObject());
        // The recorder outlives the game; uncleared, it would hold two ends in the second pass.
        rig.recorder->ends.clear();
    }
}

TEST_F(SelectStaticGameTest, ItOpensTheInputTheGameFlowClosedForTheSlide) {
    ASSERT_NE(Make(Cat::MATH), nullptr);
    platform::GameObject* flow = platform::GameObject::Create("GameFlow");
    // Closed in the name of another object, so the game has to open an input that it did not close
    // itself.
    rig.rig.input->SetEnabled(false, flow, false);
    game->GameStart();
    EXPECT_TRUE(rig.rig.input->IsEnabled());
    // A tap that gets through shows that the input works and is not merely flagged as enabled. One
    // match is the number the game starts with here, so this tap also ends it.
    Tap(AMatch());
    EXPECT_TRUE(game->gameEndTriggered);
}

// As the second game of a run, after another game closed the input at its end.
TEST(SelectStaticRunTest, PlaysAsTheSecondGameOfARun) {
    if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack";
    PlayHarness play;
    kit::Game* first =
        play.OpenGame(Cat::MATH, {Constants::GAMES::NUMBER_BLOCKS, Constants::GAMES::SELECT_STATIC});
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(play.PlayGameOnScreen(*first));
    kit::Game* second = play.WaitForGame(first, 60.0f);
    ASSERT_NE(second, nullptr);
    // Checked before playing, since a different second game could also be played to its end and
    // let the test pass.
    ASSERT_EQ(PlayHarness::CurrentGameKind(), Constants::GAMES::SELECT_STATIC);
    EXPECT_TRUE(play.PlayGameOnScreen(*second));
}

}  // namespace
