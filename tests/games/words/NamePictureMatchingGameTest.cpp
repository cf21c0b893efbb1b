// Word-to-picture matching through its template: the pairing rules of a drawn line (picture to word,
// word to picture, picture to picture, word to word, a release over nothing, a pass over a locked tile),
// the praise after the first match only, the hint that waits for a first release, the clamp of the line's
// free end, the word lengths by difficulty and the end after three matches.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/InputManager.h"
#include "games/words/DragConnectTile.h"
#include "games/words/NamePictureMatchingGame.h"
#include "games/words/WordsTestRig.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/Transform.h"

namespace {

using Topic = Constants::GAME_CATEGORIES;
using platform::Vector3;

// One game, made from its template and brought to the start of play.
class Matching {
public:
    explicit Matching(int difficulty = 1, unsigned seed = 1234) : t(seed) {
        t.ScoreAll(difficulty);
        game = t.Make<NamePictureMatchingGame>("WORD_PICTURE_MATCH", Topic::READING);
        if (!game) return;
        t.engine.Advance(0.1f);
        game->GameStart();
        started = t.driver.RunUntil([&] { return Free(); }, 15.0f);
    }

    // Every tile's line is set up: the entrance is over.
    bool Ready() const {
        if (game->clipArts.empty()) return false;
        for (const auto* list : {&game->clipArts, &game->words})
            for (const auto& tile : *list)
                if (!Connect(tile.get())->connector->enabled()) return false;
        return true;
    }
    bool Free() const {
        return Ready() && t.rig.input->IsEnabled() && !game->activeTile && !game->collidedTile;
    }

    platform::GameObject* Picture(int k) const { return game->clipArts[static_cast<size_t>(k)].get(); }
    platform::GameObject* WordFor(int k) const {
        for (const auto& w : game->words)
            if (game->WordOf(w.get()) == game->WordOf(Picture(k))) return w.get();
        return nullptr;
    }
    platform::GameObject* OtherWord(int k) const {
        for (const auto& w : game->words)
            if (game->WordOf(w.get()) != game->WordOf(Picture(k))) return w.get();
        return nullptr;
    }
    static DragConnectTile* Connect(const platform::GameObject* go) {
        return go->GetComponent<DragConnectTile>();
    }
    static Vector3 At(const platform::GameObject* go) { return go->transform()->position(); }
    // Empty paper between the two columns, level with row k.
    Vector3 Between(int k) const { return Vector3(4.5f, At(Picture(k)).y, 0.0f); }

    // Draws a line through the points and waits until the game is free again.
    bool Line(const std::vector<Vector3>& path) {
        t.driver.Drag(path, 30);
        return t.driver.RunUntil([&] { return Free() || game->gameEndTriggered; }, 10.0f);
    }
    bool Match(int k) { return Line({At(Picture(k)), At(WordFor(k))}); }

    wordstest::WordsTestRig t;
    NamePictureMatchingGame* game = nullptr;
    bool started = false;
};

TEST(NamePictureMatchingTest, PairingOfALine) {
    enum From { kPicture0, kWordOf0 };
    enum Through { kToWordOf0, kToPicture0, kToPicture1, kToOtherWord, kToNothing, kOverWordOf0ThenAway };
    struct Case {
        const char* name;
        From from;
        Through through;
        int answers;  // knack steps of the main skill: 0 when nothing is reported
        bool right;
    };
    const Case cases[] = {
        {"picture to its word", kPicture0, kToWordOf0, 1, true},
        {"word to its picture", kWordOf0, kToPicture0, 1, true},
        {"picture to another picture", kPicture0, kToPicture1, 1, false},
        {"word to another word", kWordOf0, kToOtherWord, 1, false},
        {"release over nothing", kPicture0, kToNothing, 0, false},
        {"over its word, then released away from it", kPicture0, kOverWordOf0ThenAway, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Matching m;
        ASSERT_TRUE(m.started);
        platform::GameObject* from = c.from == kPicture0 ? m.Picture(0) : m.WordFor(0);
        std::vector<Vector3> path{Matching::At(from)};
        switch (c.through) {
            case kToWordOf0:
                path.push_back(Matching::At(m.WordFor(0)));
                break;
            case kToPicture0:
                path.push_back(Matching::At(m.Picture(0)));
                break;
            case kToPicture1:
                path.push_back(Matching::At(m.Picture(1)));
                break;
            case kToOtherWord:
                path.push_back(Matching::At(m.OtherWord(0)));
                break;
            case kToNothing:
                path.push_back(m.Between(0));
                break;
            case kOverWordOf0ThenAway:
                path.push_back(Matching::At(m.WordFor(0)));
                path.push_back(m.Between(1));
                break;
        }
        const size_t soundsBefore = m.t.sounds.size();
        ASSERT_TRUE(m.Line(path));
        m.t.engine.Advance(0.5f);
        ASSERT_EQ(m.t.KnackEvents(), c.answers);
        if (c.answers > 0) {
            EXPECT_EQ(m.t.recorder->knackSteps[0].second > 0, c.right);
        }
        EXPECT_EQ(m.game->matchesCompleted, c.right ? 1 : 0);
        EXPECT_EQ(Matching::Connect(from)->locked, c.right);
        if (c.right) {
            // The yellow line joins the pair and stays.
            DragConnectTile* line = Matching::Connect(from);
            EXPECT_TRUE(line->connector->gameObject()->activeSelf());
            const Vector3 end = line->LinePoint(1);
            const Vector3 partner = Matching::At(c.from == kPicture0 ? m.WordFor(0) : m.Picture(0));
            EXPECT_NEAR(end.x, partner.x, 1e-3);
            EXPECT_NEAR(end.y, partner.y, 1e-3);
        } else {
            EXPECT_FALSE(Matching::Connect(from)->connector->gameObject()->activeSelf())
                << "the line is put away";
        }
        if (c.answers == 0) {
            // Only the spoken word of the tile picked up: no pop, no buzz.
            std::vector<std::string> heard;
            for (size_t i = soundsBefore; i < m.t.sounds.size(); ++i) heard.push_back(m.t.sounds[i].key);
            EXPECT_EQ(heard, std::vector<std::string>{"v_" + m.game->WordOf(from)});
        }
    }
}

TEST(NamePictureMatchingTest, APassOverALockedTileMakesTheAnswerWrong) {
    Matching m;
    ASSERT_TRUE(m.started);
    ASSERT_TRUE(m.Match(0));
    m.t.engine.Advance(0.5f);
    ASSERT_EQ(m.game->matchesCompleted, 1);
    platform::GameObject* locked = m.WordFor(0);

    // A locked tile cannot be picked up: a line from it reports nothing.
    ASSERT_TRUE(m.Line({Matching::At(locked), Matching::At(m.Picture(1))}));
    EXPECT_EQ(m.t.KnackEvents(), 1);
    EXPECT_FALSE(m.game->activeTile);

    // Over the locked word on the way, released on empty paper: wrong.
    ASSERT_TRUE(m.Line({Matching::At(m.Picture(1)), Matching::At(locked), m.Between(2)}));
    ASSERT_EQ(m.t.KnackEvents(), 2);
    EXPECT_LT(m.t.recorder->knackSteps[1].second, 0.0f);
    EXPECT_EQ(m.game->matchesCompleted, 1);
    EXPECT_FALSE(Matching::Connect(m.Picture(1))->locked);
}

TEST(NamePictureMatchingTest, ThreeMatchesEndTheGameWithPraiseAfterTheFirstOnly) {
    Matching m;
    ASSERT_TRUE(m.started);
    std::vector<int> praiseAfter;
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(m.Match(k));
        m.t.engine.Advance(1.0f);
        praiseAfter.push_back(m.t.Count(NamePictureMatchingGame::kMatchPraise));
    }
    EXPECT_EQ(praiseAfter, (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(m.game->gameEndTriggered);
    ASSERT_TRUE(m.t.driver.RunUntil([&] { return m.t.EndEvents() == 1; }, 3.0f));
    EXPECT_EQ(m.t.recorder->ends[0].first, m.game->gameObject());
    EXPECT_EQ(m.t.KnackEvents(), 3);
}

// Input comes back while a right match still plays out: a line drawn then keeps its own pair.
TEST(NamePictureMatchingTest, ALineDrawnWhileAMatchEndsStillCounts) {
    Matching m;
    ASSERT_TRUE(m.started);
    platform::ScriptedInput::DragWorld({Matching::At(m.Picture(0)), Matching::At(m.WordFor(0))}, 30);
    m.t.driver.WaitForGestures();
    ASSERT_TRUE(m.t.driver.RunUntil([&] { return m.t.rig.input->IsEnabled(); }, 3.0f));
    EXPECT_EQ(m.game->matchesCompleted, 0) << "the first match is still playing out";
    platform::ScriptedInput::DragWorld({Matching::At(m.Picture(1)), Matching::At(m.WordFor(1))}, 90);
    m.t.driver.WaitForGestures();
    ASSERT_TRUE(m.t.driver.RunUntil([&] { return m.Free(); }, 10.0f));
    EXPECT_EQ(m.game->matchesCompleted, 2);
    EXPECT_EQ(m.t.KnackEvents(), 2);
}

TEST(NamePictureMatchingTest, IdlenessBringsNoHintBeforeTheFirstRelease) {
    Matching m;
    ASSERT_TRUE(m.started);
    m.t.engine.Advance(20.0f);
    EXPECT_FALSE(m.t.Played("v_heres_a_hint_2"));
    EXPECT_FALSE(m.game->tutorialHand);

    ASSERT_TRUE(m.Line({Matching::At(m.Picture(0)), m.Between(0)}));
    m.t.engine.Advance(14.0f);
    EXPECT_FALSE(m.t.Played("v_heres_a_hint_2"));
    m.t.engine.Advance(1.5f);
    EXPECT_TRUE(m.t.Played("v_heres_a_hint_2"));
    EXPECT_TRUE(m.game->tutorialHand);
}

TEST(NamePictureMatchingTest, TheFreeEndOfTheLineStaysBetweenTheColumns) {
    Matching m;
    ASSERT_TRUE(m.started);
    DragConnectTile* line = Matching::Connect(m.Picture(1));
    const Vector3 from = Matching::At(m.Picture(1));
    for (float x : {-12.0f, 13.5f}) {
        SCOPED_TRACE(x);
        platform::ScriptedInput::DragWorld({from, Vector3(x, from.y + 0.5f, 0.0f)}, 10);
        for (int i = 0; i < 11; ++i) m.t.engine.Step();
        const Vector3 end = line->LinePoint(1);
        EXPECT_NEAR(end.x, x < 0 ? m.game->minX : m.game->maxX, 1e-3);
        EXPECT_NEAR(end.y, from.y + 0.5f, 0.05f);
        m.t.driver.WaitForGestures();
        m.t.engine.Advance(0.2f);
    }
    EXPECT_NEAR(m.game->minX, m.game->imageSlots[0]->position().x - 0.1f, 1e-4);
    EXPECT_NEAR(m.game->maxX, m.game->wordSlots[0]->position().x + 0.1f, 1e-4);
}

TEST(NamePictureMatchingTest, WordsAreAtMostTwoLettersLongerThanTheDifficulty) {
    for (int d = 1; d <= 3; ++d) {
        bool longest = false;
        for (unsigned seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE("difficulty " + std::to_string(d) + ", seed " + std::to_string(seed));
            Matching m(d, seed);
            ASSERT_TRUE(m.started);
            ASSERT_EQ(m.game->answerOptions.size(), 3u);
            for (const WordPtr& w : m.game->answerOptions) {
                EXPECT_LE(w->GetLength(), d + 2);
                EXPECT_GE(w->GetLength(), 3);
                if (w->GetLength() == d + 2) longest = true;
            }
            // The pictures keep the words' order; only the word tiles are shuffled.
            for (size_t k = 0; k < 3; ++k)
                EXPECT_EQ(m.game->WordOf(m.Picture(static_cast<int>(k))), m.game->answerOptions[k]->word);
        }
        EXPECT_TRUE(longest) << "no word of " << d + 2 << " letters in six games";
    }
}

}  // namespace
