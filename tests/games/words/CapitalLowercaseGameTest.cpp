// Big and little letters through its template: the letters of a game (no repeats, the other case for the
// choices), a drop away from the box, a wrong and a right drop, the prompt before the first question
// only, the three questions to the end, and the row of choices screened as the child reads it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "core/Draggable.h"
#include "core/InputManager.h"
#include "gamekit/BadWordList.h"
#include "gamekit/GameAnswerArea.h"
#include "gamekit/GameTileText.h"
#include "games/words/CapitalLowercaseGame.h"
#include "games/words/WordsTestRig.h"
#include "platform/scene/Transform.h"

namespace {

using Topic = Constants::GAME_CATEGORIES;
using platform::Vector3;

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// One game, made from its template and brought to its first question.
class Letters {
public:
    explicit Letters(int difficulty = 1, unsigned seed = 1234) : t(seed) {
        t.ScoreAll(difficulty);
        game = t.Make<CapitalLowercaseGame>("UPPER_LOWERCASE", Topic::READING);
        if (!game) return;
        game->GameStart();
        started = WaitForQuestion();
    }

    bool WaitForQuestion() {
        return t.driver.RunUntil([&] { return t.rig.input->IsEnabled() && game->MatchingChoice(); }, 15.0f);
    }
    GameTileLetter* Wrong() const {
        for (const auto& letter : game->activeAnswers)
            if (letter.get() != game->MatchingChoice()) return letter.get();
        return nullptr;
    }
    static Vector3 At(const GameTile* tile) { return tile->transform()->position(); }
    Vector3 Box() const { return game->answerArea->transform()->position(); }
    // Drags the tile to the point and lets the drop be judged.
    void Drop(GameTile* tile, Vector3 to) {
        t.driver.Drag({At(tile), to}, 20);
        t.engine.Advance(0.2f);
    }
    // The target and the choices of the question on screen, lower-cased.
    std::vector<std::string> Shown() const {
        std::vector<std::string> letters{Lower(game->solution->GetStringValue())};
        for (const auto& letter : game->activeAnswers) letters.push_back(Lower(letter->GetStringValue()));
        return letters;
    }

    wordstest::WordsTestRig t;
    CapitalLowercaseGame* game = nullptr;
    bool started = false;
};

TEST(CapitalLowercaseTest, NoLetterRepeatsWithinAGameAndTheChoicesTakeTheOtherCase) {
    struct Case {
        int difficulty;
        int choices;
        std::string pool;
    };
    const Case cases[] = {
        {1, 3, "abcdefghij"}, {2, 3, "abcdefghijklmnop"}, {3, 5, "abcdefghijklmnopqrstuvwxyz"}};
    for (const Case& c : cases) {
        for (unsigned seed : {3u, 17u}) {
            SCOPED_TRACE("difficulty " + std::to_string(c.difficulty) + ", seed " + std::to_string(seed));
            Letters g(c.difficulty, seed);
            ASSERT_TRUE(g.started);
            std::set<std::string> seen;
            for (int q = 0; q < CapitalLowercaseGame::kQuestionCount; ++q) {
                ASSERT_TRUE(g.WaitForQuestion());
                ASSERT_EQ(static_cast<int>(g.game->activeAnswers.size()), c.choices);
                const std::string target = g.game->solution->GetStringValue();
                EXPECT_EQ(target == Lower(target), g.game->upperAnswers) << "the target takes the other case";
                const std::vector<std::string> shown = g.Shown();
                // The first choice is the target's letter; the others are new ones.
                EXPECT_EQ(std::count(shown.begin() + 1, shown.end(), shown[0]), 1);
                for (size_t i = 1; i < shown.size(); ++i) {
                    EXPECT_TRUE(seen.insert(shown[i]).second) << shown[i] << " shows twice in one game";
                    EXPECT_NE(c.pool.find(shown[i]), std::string::npos) << shown[i] << " is not in the list";
                    const std::string choice = g.game->activeAnswers[i - 1]->GetStringValue();
                    EXPECT_EQ(choice == Lower(choice), !g.game->upperAnswers);
                }
                g.Drop(g.game->MatchingChoice(), g.Box());
                ASSERT_TRUE(g.t.driver.RunUntil([&] { return g.game->currentStep > q; }, 5.0f));
            }
            EXPECT_EQ(static_cast<int>(seen.size()), 3 * c.choices);
        }
    }
}

TEST(CapitalLowercaseTest, ADropAwayFromTheBoxGoesHomeAndReportsNothing) {
    Letters g;
    ASSERT_TRUE(g.started);
    GameTileLetter* tile = g.Wrong();
    const Vector3 home = Letters::At(tile);
    const Vector3 away(-4.0f, 0.0f, 0.0f);  // empty paper, far from the box
    const size_t before = g.t.sounds.size();
    g.t.driver.Drag({home, away}, 20);
    g.t.engine.Advance(1.5f);
    std::vector<std::string> heard;
    for (size_t i = before; i < g.t.sounds.size(); ++i) heard.push_back(g.t.sounds[i].key);
    // The letter is spoken when it is picked up; letting go only whooshes.
    EXPECT_EQ(heard, (std::vector<std::string>{"v_" + tile->GetStringValue(), "sliderubout"}));
    EXPECT_EQ(g.t.KnackEvents(), 0);
    EXPECT_NEAR(Letters::At(tile).x, home.x, 1e-3);
    EXPECT_NEAR(Letters::At(tile).y, home.y, 1e-3);
    EXPECT_TRUE(g.t.rig.input->IsEnabled());
}

TEST(CapitalLowercaseTest, AWrongDropGoesHomeAndARightOneStaysInTheBox) {
    Letters g;
    ASSERT_TRUE(g.started);
    GameTileLetter* wrong = g.Wrong();
    const Vector3 home = Letters::At(wrong);
    g.Drop(wrong, g.Box());
    g.t.engine.Advance(1.0f);
    ASSERT_EQ(g.t.KnackEvents(), 1);
    EXPECT_LT(g.t.recorder->knackSteps[0].second, 0.0f);
    EXPECT_TRUE(g.t.Played("incorrect"));
    EXPECT_NEAR(Letters::At(wrong).x, home.x, 1e-3);
    EXPECT_EQ(g.game->currentStep, 0);

    GameTileLetter* right = g.game->MatchingChoice();
    g.Drop(right, g.Box());
    g.t.engine.Advance(1.0f);
    ASSERT_EQ(g.t.KnackEvents(), 2);
    EXPECT_GT(g.t.recorder->knackSteps[1].second, 0.0f);
    EXPECT_EQ(g.game->currentStep, 1);
    EXPECT_FALSE(right->GetComponent<Draggable>()->allowDrag);
    EXPECT_NEAR(Letters::At(right).x, g.Box().x, 1e-3);
    EXPECT_NEAR(Letters::At(right).y, g.Box().y, 1e-3);
}

TEST(CapitalLowercaseTest, ThePromptComesBeforeTheFirstQuestionOnlyAndThreeQuestionsEndTheGame) {
    Letters g;
    ASSERT_TRUE(g.started);
    for (int q = 0; q < CapitalLowercaseGame::kQuestionCount; ++q) {
        ASSERT_TRUE(g.WaitForQuestion());
        g.Drop(g.game->MatchingChoice(), g.Box());
        ASSERT_TRUE(g.t.driver.RunUntil([&] { return g.game->currentStep > q; }, 5.0f));
    }
    ASSERT_TRUE(g.t.driver.RunUntil([&] { return g.t.EndEvents() == 1; }, 5.0f));
    EXPECT_EQ(std::count(g.t.speech.begin(), g.t.speech.end(), CapitalLowercaseGame::kPromptClip), 1);
    EXPECT_EQ(std::count(g.t.speech.begin(), g.t.speech.end(), "|play"), 1);
    EXPECT_EQ(g.t.Count(CapitalLowercaseGame::kEndPraise), 1);
    EXPECT_EQ(g.t.KnackEvents(), 3);
}

// The letters are read off the row as the child sees them, left to right: a row that spells a screened
// word in that order is never shown, whatever order the shuffle made.
TEST(CapitalLowercaseTest, TheRowOfChoicesNeverReadsAsAScreenedWord) {
    const BadWordList& filter = BadWordList::Instance();
    const auto word = std::find_if(filter.list().begin(), filter.list().end(),
                                   [](const std::string& w) { return w.size() == 3; });
    ASSERT_NE(word, filter.list().end());
    Letters g;
    ASSERT_TRUE(g.started);
    g.game->upperAnswers = false;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        // The three choices are exactly the letters of the word, taken in a turned order: the slots
        // then spell it only in an order that differs from the order the slots were shuffled into.
        const size_t turn = 1 + static_cast<size_t>(round % 2);
        g.game->availableLetters.clear();
        for (size_t i = 0; i < 3; ++i) g.game->availableLetters.emplace_back(1, (*word)[(i + turn) % 3]);
        g.game->lettersUsed = 0;
        g.game->SetNextQuestion(true);
        ASSERT_EQ(g.game->activeAnswers.size(), 3u);
        EXPECT_TRUE(filter.checkString(g.game->ChoicesLeftToRight())) << g.game->ChoicesLeftToRight();
    }
}

}  // namespace
