// The spelling game against the real managers: word length and hint letters by difficulty, drops on a
// box that is not open, doubled letters, the scramble, the praise after the third letter, the hint after
// three wrong letters; and the scrambles and word choice both spelling games share.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "gamekit/BadWordList.h"
#include "gamekit/LetterManager.h"
#include "gamekit/TutorialHand.h"
#include "gamekit/WordManager.h"
#include "games/words/SpellingGame.h"
#include "games/words/SpellingScramble.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/scene/Transform.h"
#include "support/GameRig.h"
#include "support/GameSolver.h"

namespace {

using testing_support::CentreOf;

using Knack = Constants::KNACK_CATEGORIES;
using Topic = Constants::GAME_CATEGORIES;
using State = SpellingGameAnswerAreaLetter::BoxStates;

bool HasDoubledLetter(const std::string& w) { return std::set<char>(w.begin(), w.end()).size() < w.size(); }

class SpellingGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::GameObject* words = platform::GameObject::Create("Words", rig.rig.managers->transform());
        bank = words->AddComponent<WordManager>();
        words->AddComponent<LetterManager>();
        kit::services().voiceFileName = [](const std::string& text) { return "v_" + text; };
    }

    SpellingGame* Make(int difficulty) {
        if (game) {
            platform::Destroy(game->gameObject());
            rig.engine.Step();
        }
        rig.ScoreAll(difficulty);
        game = rig.Make<SpellingGame>(SpellingGame::kTemplate, Topic::READING);
        return game;
    }
    // Made, started and stepped until the first box is open and the tiles take drags.
    SpellingGame* Play(int difficulty) {
        if (!Make(difficulty)) return nullptr;
        game->GameStart();
        return WaitOpen() ? game : nullptr;
    }
    bool WaitOpen() {
        return rig.engine.RunUntil(
            [this] { return game->OpenBox() && rig.rig.input->IsEnabled() && game->checkForIdle; }, 20.0f);
    }

    GameTileLetter* Tile(int i) const { return game->letterTiles[static_cast<size_t>(i)].get(); }
    SpellingGameAnswerAreaLetter* Box(int i) const { return game->answerArea[static_cast<size_t>(i)].get(); }

    void Drop(GameTileLetter* tile, platform::Vector3 to) {
        rig.driver.Drag({CentreOf(tile->gameObject()), to}, 20);
        rig.engine.Step();
    }
    // Spells the open box right with the tile the hint would use, and waits for the next box or the end.
    void SpellOne() {
        const int index = game->activeLetterIndex;
        Drop(game->TileForOpenBox(), CentreOf(Box(index)->gameObject()));
        rig.engine.RunUntil([&] { return Box(index)->currentState == State::Answered; }, 3.0f);
        if (index + 1 < game->WordLength()) WaitOpen();
    }
    std::vector<bool> Answers() const {
        std::vector<bool> out;
        for (const auto& [category, change] : rig.recorder->knackSteps)
            if (category == Knack::READING) out.push_back(change > 0);
        return out;
    }
    // The tiles' letters in their home row, left to right.
    std::string HomeRow() const {
        std::vector<std::pair<float, std::string>> row;
        for (int i = 0; i < game->WordLength(); ++i)
            row.emplace_back(Tile(i)->homePosition.x, Tile(i)->GetStringValue());
        std::sort(row.begin(), row.end());
        std::string s;
        for (const auto& [x, letter] : row) s += letter;
        return s;
    }

    testing_support::GameRig rig;
    WordManager* bank = nullptr;
    SpellingGame* game = nullptr;
};

TEST_F(SpellingGameTest, WordLengthAndBoxesByDifficulty) {
    struct Case {
        int difficulty, shortest, longest;
    };
    for (const Case& c : std::vector<Case>{{1, 3, 3}, {2, 4, 4}, {3, 3, 5}}) {
        for (int k = 0; k < 8; ++k) {
            ASSERT_NE(Make(c.difficulty), nullptr);
            EXPECT_EQ(game->difficulty, c.difficulty);
            const int n = game->WordLength();
            EXPECT_GE(n, c.shortest) << game->targetWord->word;
            EXPECT_LE(n, c.longest) << game->targetWord->word;
            EXPECT_TRUE(game->targetWord->hasPicture);
            for (int i = 0; i < SpellingGame::kMostLetters; ++i) {
                EXPECT_EQ(Box(i)->currentState, i < n ? State::Off : State::Disabled);
                EXPECT_EQ(Tile(i)->gameObject()->activeSelf(), i < n);
            }
            EXPECT_EQ(game->answerSetObjects.size(), static_cast<size_t>(n));
        }
    }
}

TEST_F(SpellingGameTest, TheScrambleIsCleanAndDiffersFromTheWord) {
    for (int d = 1; d <= 3; ++d) {
        for (int k = 0; k < 10; ++k) {
            ASSERT_NE(Make(d), nullptr);
            const std::string row = HomeRow();
            EXPECT_NE(row, game->targetWord->word);
            EXPECT_TRUE(BadWordList::Instance().checkString(row)) << row;
            std::string a = row, b = game->targetWord->word;
            std::sort(a.begin(), a.end());
            std::sort(b.begin(), b.end());
            EXPECT_EQ(a, b) << "the row shows other letters than the word's";
        }
    }
}

TEST_F(SpellingGameTest, HintLettersByDifficulty) {
    struct Case {
        int difficulty;
        bool atStart;
        std::vector<bool> afterHint;  // showHints after the first, second and third hand hint
    };
    const std::vector<Case> cases = {
        {1, true, {true, true, true}},
        {2, false, {false, true, true}},
        {3, false, {false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("difficulty " + std::to_string(c.difficulty));
        ASSERT_NE(Play(c.difficulty), nullptr);
        EXPECT_EQ(game->showHints, c.atStart);
        EXPECT_EQ(Box(0)->hintShown, c.atStart) << "the first box shows its hint as it opens";
        for (size_t h = 0; h < c.afterHint.size(); ++h) {
            game->HandleIdle();
            EXPECT_EQ(game->showHints, c.afterHint[h]) << "after hint " << h + 1;
            // The hand drags to the open box; at its end the hint letter shows when hints are on.
            ASSERT_TRUE(WaitOpen());
            EXPECT_EQ(Box(0)->hintShown, c.afterHint[h]) << "after hint " << h + 1;
        }
        EXPECT_EQ(game->helpCount, 3);
        // From now on every box shows its hint as it opens.
        SpellOne();
        EXPECT_TRUE(Box(1)->hintShown);
    }
}

TEST_F(SpellingGameTest, DropsOnABoxThatIsNotOpenGoHomeWithoutAnAnswer) {
    ASSERT_NE(Play(2), nullptr);
    // Box 1 waits its turn; its own letter dropped on it is not taken.
    GameTileLetter* second = Tile(1);
    const platform::Vector3 home = second->homePosition;
    Drop(second, CentreOf(Box(1)->gameObject()));
    rig.engine.Advance(1.0f);
    EXPECT_TRUE(Answers().empty());
    EXPECT_EQ(Box(1)->currentState, State::Inactive);
    EXPECT_LT((second->transform()->localPosition() - home).Magnitude(), 0.01f) << "the tile did not go home";
    // An answered box takes nothing either.
    SpellOne();
    ASSERT_EQ(Answers(), std::vector<bool>{true});
    Drop(game->TileForOpenBox(), CentreOf(Box(0)->gameObject()));
    rig.engine.Advance(1.0f);
    EXPECT_EQ(Answers(), std::vector<bool>{true});
    EXPECT_EQ(Box(1)->currentState, State::Active);
    // Nowhere near a box: home again, no answer.
    Drop(game->TileForOpenBox(), {-12.0f, 6.0f, 0.0f});
    rig.engine.Advance(1.0f);
    EXPECT_EQ(Answers(), std::vector<bool>{true});
}

TEST_F(SpellingGameTest, DoubledLettersAreInterchangeable) {
    // Four-letter picture words with a doubled letter are common enough to meet in a few games.
    for (int k = 0; k < 60 && !(game && HasDoubledLetter(game->targetWord->word)); ++k)
        ASSERT_NE(Make(2), nullptr);
    ASSERT_TRUE(HasDoubledLetter(game->targetWord->word)) << "no word with a doubled letter came";
    game->GameStart();
    ASSERT_TRUE(WaitOpen());
    const std::string& w = game->targetWord->word;
    int first = -1, twin = -1;
    for (int i = 0; i < static_cast<int>(w.size()) && first < 0; ++i)
        for (int j = i + 1; j < static_cast<int>(w.size()); ++j)
            if (w[static_cast<size_t>(i)] == w[static_cast<size_t>(j)]) {
                first = i;
                twin = j;
                break;
            }
    while (game->activeLetterIndex < first) SpellOne();
    // The later twin fills the earlier box, and the earlier twin the later one.
    Drop(Tile(twin), CentreOf(Box(first)->gameObject()));
    ASSERT_TRUE(rig.engine.RunUntil([&] { return Box(first)->currentState == State::Answered; }, 3.0f));
    EXPECT_FALSE(Tile(twin)->gameObject()->activeSelf());
    while (game->activeLetterIndex < twin) {
        ASSERT_TRUE(WaitOpen());
        if (game->activeLetterIndex == twin) break;
        SpellOne();
    }
    ASSERT_TRUE(WaitOpen());
    EXPECT_EQ(game->TileForOpenBox(), Tile(first)) << "the hint points at a tile still in play";
    Drop(Tile(first), CentreOf(Box(twin)->gameObject()));
    ASSERT_TRUE(rig.engine.RunUntil([&] { return Box(twin)->currentState == State::Answered; }, 3.0f));
    for (bool right : Answers()) EXPECT_TRUE(right);
}

TEST_F(SpellingGameTest, PraiseAfterTheThirdLetterOnlyWhenMoreFollow) {
    for (int d : {1, 2}) {
        SCOPED_TRACE("difficulty " + std::to_string(d));
        rig.sounds.clear();
        ASSERT_NE(Play(d), nullptr);
        const int n = game->WordLength();
        for (int i = 0; i < n; ++i) {
            SpellOne();
            const bool praised = rig.Played("v_praise_great_spelling");
            EXPECT_EQ(praised, n > 3 && i >= 2)
                << "after letter " << i + 1 << " of " << game->targetWord->word;
        }
        EXPECT_EQ(rig.SoundTimes("v_praise_great_spelling").size(), n > 3 ? 1u : 0u);
        ASSERT_TRUE(rig.engine.RunUntil([this] { return rig.EndEvents() > 0; }, 10.0f));
    }
}

TEST_F(SpellingGameTest, ThreeWrongLettersBringTheHandInsteadOfInput) {
    ASSERT_NE(Play(3), nullptr);
    const std::string wanted = Box(0)->GetCorrectLetter();
    GameTileLetter* wrong = nullptr;
    for (int i = 0; i < game->WordLength(); ++i)
        if (Tile(i)->GetStringValue() != wanted) wrong = Tile(i);
    ASSERT_NE(wrong, nullptr);
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(WaitOpen()) << "input did not come back after wrong letter " << k;
        Drop(wrong, CentreOf(Box(0)->gameObject()));
        rig.engine.RunUntil([&] { return static_cast<int>(Answers().size()) > k; }, 2.0f);
        // The shake takes 0.4 s; then either input or the hint.
        rig.engine.Advance(0.5f);
        EXPECT_EQ(static_cast<bool>(game->tutorialHand), k == 2) << "after wrong letter " << k + 1;
    }
    EXPECT_EQ(Answers(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(rig.rig.input->IsEnabled()) << "input came back instead of the hint";
    EXPECT_EQ(game->helpCount, 1);
    ASSERT_TRUE(WaitOpen());
}

// ---- shared by both spelling games ----

TEST(SpellingScrambleTest, CleanScramblesOfAWord) {
    struct Case {
        std::string word;
        size_t count;
    };
    for (const Case& c : std::vector<Case>{{"cat", 5}, {"egg", 2}, {"bee", 2}, {"aaa", 0}, {"ball", 11}}) {
        const std::vector<std::string> all = spelling::CleanScrambles(c.word);
        EXPECT_EQ(all.size(), c.count) << c.word;
        EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size()) << c.word;
        for (const std::string& s : all) EXPECT_NE(s, c.word);
    }
    // An order that would spell a screened word is never offered.
    for (const std::string& bad : BadWordList::Instance().list()) {
        if (bad.size() != 3) continue;
        const std::string reversed(bad.rbegin(), bad.rend());
        if (reversed == bad) continue;
        for (const std::string& s : spelling::CleanScrambles(reversed))
            EXPECT_EQ(s.find(bad), std::string::npos);
    }
}

TEST(SpellingScrambleTest, PickedScramblesAreDistinctOrNone) {
    testing_support::TestEngine engine;
    for (int k = 0; k < 20; ++k) {
        const std::vector<std::string> two = spelling::PickScrambles("egg", 2);
        ASSERT_EQ(two.size(), 2u);
        EXPECT_NE(two[0], two[1]);
    }
    EXPECT_TRUE(spelling::PickScrambles("egg", 3).empty());
    EXPECT_TRUE(spelling::PickScrambles("aaa", 1).empty());
}

TEST_F(SpellingGameTest, AWordLookUpThatFindsNothingTakesAnotherLength) {
    EXPECT_EQ(spelling::LengthsToTry(4), (std::vector<int>{4, 5, 3, 6}));
    EXPECT_EQ(spelling::LengthsToTry(2), (std::vector<int>{2, 3, 4, 5, 6}));
    // No picture word has two letters: the next length is taken.
    WordPtr w = spelling::PickPictureWord(2, 1);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->GetLength(), 3);
    EXPECT_TRUE(rig.engine.log().Contains(platform::LogLevel::Warning, "No picture word found"));
}

}  // namespace
