// The word search against the real managers: the search spread over frames, the reveal waiting for both
// the search and the start, scripted drags over a known board (right, down, up, left, backtracking, a
// skipped cell, a found word again, a single tile, a drag from off the grid), cancelled and vanished
// touches, the word list, the hint and the end.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/InputManager.h"
#include "gamekit/LetterManager.h"
#include "gamekit/TutorialHand.h"
#include "gamekit/WordManager.h"
#include "games/words/WordSearchGame.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "support/GameRig.h"

namespace {

using Knack = Constants::KNACK_CATEGORIES;
using Topic = Constants::GAME_CATEGORIES;
using Cell = std::pair<int, int>;

// Runs a word search on a test engine, frame by frame, and compares its fields and its reported
// answers with values worked out by hand. Most tests call Reveal, then Board to swap the generated
// puzzle for a fixed one, then drag or feed touches and read Answers. Board has to follow Reveal,
// since it writes to the tiles of a running game and replaces the words that the reveal filled in.
// The cell helpers go through the shared game pointer, so they too need a game that was made.
class WordSearchGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::GameObject* words = platform::GameObject::Create("Words", rig.rig.managers->transform());
        words->AddComponent<WordManager>();
        words->AddComponent<LetterManager>();
        kit::services().voiceFileName = [](const std::string& text) { return "v_" + text; };
    }

    // Made at difficulty 2 (a 4 by 4 grid), started, and stepped until every letter has landed.
    WordSearchGame* Reveal() {
        // The score has to be set before the game is made, as the grid size follows from the
        // difficulty.
        rig.ScoreAll(2);
        game = rig.Make<WordSearchGame>(WordSearchGame::kTemplate, Topic::READING);
        if (!game) return nullptr;
        game->GameStart();
        const bool landed = rig.engine.RunUntil(
            [this] {
                // The search must be done and the words filled in before the tiles are looked at;
                // input coming on is part of being ready too.
                if (!game->puzzleGenComplete || game->words.empty() || !rig.rig.input->IsEnabled())
                    return false;
                for (int x = 0; x < 4; ++x)
                    for (int y = 0; y < 4; ++y)
                        if (game->TileAt(x, y)->isIdle) return false;
                return true;
            },
            20.0f);
        rig.engine.Advance(0.5f);
        // On a timeout the caller gets null though the member still points at the game, so tests
        // assert on the result before going on.
        return landed ? game : nullptr;
    }

    // Replaces the revealed letters and words with a known board (rows top to bottom).
    void Board(const std::vector<std::string>& rows,
               const std::vector<std::pair<std::string, std::vector<Cell>>>& list) {
        // The row index is y and the character index is x, so rows[3][0], the p of pig, goes to
        // TileAt(0, 3). The base class's SetValue is named outright, so an override in the tile
        // class is not run.
        for (int y = 0; y < static_cast<int>(rows.size()); ++y)
            for (int x = 0; x < static_cast<int>(rows[static_cast<size_t>(y)].size()); ++x)
                game->TileAt(x, y)->GameTileText::SetValue(
                    std::string(1, rows[static_cast<size_t>(y)][static_cast<size_t>(x)]), false);
        // These three lists are parallel: index w means the same word in each. They are cleared
        // and refilled together, or a find would be marked against the wrong word.
        game->words.clear();
        game->wordsFound.clear();
        game->correctWordTiles.clear();
        for (const auto& [word, cells] : list) {
            game->words.push_back(word);
            game->wordsFound.push_back(false);
            game->correctWordTiles.emplace_back();
            for (const Cell& c : cells)
                game->correctWordTiles.back().emplace_back(game->TileAt(c.first, c.second));
        }
    }

    // The depth is flattened to zero, so drag paths lie in one plane whatever depth the tiles sit
    // at.
    platform::Vector3 At(Cell c) const {
        const platform::Vector3 p = game->TileAt(c.first, c.second)->transform()->position();
        return {p.x, p.y, 0.0f};
    }

    // Waits until input is on, so the press is not lost, and steps one more frame after the
    // gesture so the release has been handled before a test reads the outcome.
    void Drag(const std::vector<platform::Vector3>& path, int frames = 24) {
        rig.driver.WaitForInput();
        rig.driver.Drag(path, frames);
        rig.engine.Step();
    }
    void DragCells(const std::vector<Cell>& cells, int frames = 24) {
        std::vector<platform::Vector3> path;
        for (const Cell& c : cells) path.push_back(At(c));
        Drag(path, frames);
    }

    // Answers reported so far: each moves two skills.
    std::vector<bool> Answers() const {
        // One answer leaves two entries in the recorder, so only the READING one is counted. A
        // rise reads as a right answer and a fall as a wrong one: finding cat once gives {true}.
        std::vector<bool> out;
        for (const auto& [category, change] : rig.recorder->knackSteps)
            if (category == Knack::READING) out.push_back(change > 0);
        return out;
    }

    // Touch events carry screen positions while the tests think in world positions, so the camera
    // converts between them.
    platform::Vector2 Screen(platform::Vector3 world) const {
        const platform::Vector3 s = rig.rig.camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Sends one raw touch event and runs one frame on it. The finger number is the same on every
    // call, so a down, its moves and a cancel belong to one touch. Unlike Drag, it can leave a
    // touch unfinished.
    void Feed(platform::InputEvent::Type type, platform::Vector3 world) {
        platform::InputEvent e;
        e.type = type;
        e.finger = 7;
        e.position = Screen(world);
        platform::Input::Feed(e);
        rig.engine.Step();
    }

    testing_support::GameRig rig;
    // Not owned here: the pointer is set anew by each Reveal and dangles once the game object is
    // destroyed.
    WordSearchGame* game = nullptr;
};

// c a t x
// o q q q
// w q q q
// p i g q
const std::vector<std::string> kRows = {"catx", "oqqq", "wqqq", "pigq"};
// Cells are column first, then row from the top. The words cat and cow share the c at (0, 0), so a
// drag from there is told apart only by its direction.
const std::vector<std::pair<std::string, std::vector<Cell>>> kList = {
    {"cat", {{0, 0}, {1, 0}, {2, 0}}},
    {"cow", {{0, 0}, {0, 1}, {0, 2}}},
    {"pig", {{0, 3}, {1, 3}, {2, 3}}},
};

TEST_F(WordSearchGameTest, TheSearchRunsABatchAFrameAndEndsAfter1025) {
    rig.ScoreAll(3);
    game = rig.Make<WordSearchGame>(WordSearchGame::kTemplate, Topic::READING);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->gridWidth, 5);
    EXPECT_EQ(game->attemptCount, 0);  // the first frame lays the tiles out only
    std::vector<int> counts;
    // The cap of 200 frames keeps a search that never ends from hanging the test; the assertion
    // after the loop then reports it.
    while (!game->puzzleFound && counts.size() < 200) {
        rig.engine.Step();
        counts.push_back(game->attemptCount);
    }
    ASSERT_TRUE(game->puzzleFound);
    for (size_t i = 0; i < counts.size(); ++i) {
        // Each frame adds 25 attempts: 25 after the first, 1000 after the fortieth, 1025 after the
        // forty-first. The forty-second would give 1050, so the cap holds it at 1025.
        const int expected = std::min(25 * static_cast<int>(i + 1), 1025);
        ASSERT_EQ(counts[i], expected) << "frame " << i + 1;
    }
    EXPECT_EQ(counts.size(), 42u);          // 41 batches, then the frame that ends the search
    EXPECT_FALSE(game->puzzleGenComplete);  // 0.8 s before the reveal may start
    // Just past the 0.8 s pause, so the flag must have turned by now.
    rig.engine.Advance(0.9f);
    EXPECT_TRUE(game->puzzleGenComplete);
    EXPECT_TRUE(wordgrid::IsUsable(game->bestGrid.get()));
    EXPECT_TRUE(rig.engine.log().Contains(platform::LogLevel::Info, "GRID SCORE:"));
}

TEST_F(WordSearchGameTest, TheRevealWaitsForTheSearchAndTheStart) {
    rig.ScoreAll(1);
    game = rig.Make<WordSearchGame>(WordSearchGame::kTemplate, Topic::READING);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(rig.engine.RunUntil([this] { return game->puzzleGenComplete; }, 10.0f));
    // The search is over here and two seconds go by, so the missing start is the one thing left
    // that can hold the reveal back.
    rig.engine.Advance(2.0f);
    EXPECT_TRUE(game->words.empty()) << "revealed before the start";
    EXPECT_FALSE(rig.rig.input->IsEnabled());
    game->GameStart();
    ASSERT_TRUE(rig.engine.RunUntil([this] { return !game->words.empty(); }, 2.0f));
    EXPECT_EQ(game->words.size(), game->bestGrid->targetWords.size());
    EXPECT_TRUE(rig.engine.RunUntil([this] { return rig.rig.input->IsEnabled(); }, 2.0f));
}

// Each row drags over the fixed board in a new game and lists what the release must report. An
// empty answer list means that the drag was not judged at all, which differs from {false}, a
// judged but wrong answer.
TEST_F(WordSearchGameTest, DragScripts) {
    struct Case {
        const char* what;
        std::vector<Cell> path;
        int frames;
        std::vector<size_t> foundBefore;
        std::vector<bool> answers;  // reported by the release
        int foundWord;              // -1: none
    };
    // The frame count decides which tiles a drag touches. Over 24 frames the finger passes c, a
    // and t; in a single frame it goes from c straight to t, and the two letters are judged wrong.
    // In the overshoot case x is taken and then dropped on the way back, which leaves cat.
    const std::vector<Case> cases = {
        {"right along a row", {{0, 0}, {2, 0}}, 24, {}, {true}, 0},
        {"down a column", {{0, 0}, {0, 2}}, 24, {}, {true}, 1},
        {"up from the last letter selects nothing more", {{0, 2}, {0, 0}}, 24, {}, {}, -1},
        {"left from the last letter selects nothing more", {{2, 0}, {0, 0}}, 24, {}, {}, -1},
        {"backtracking lets the overshoot go", {{0, 0}, {3, 0}, {2, 0}}, 36, {}, {true}, 0},
        {"backtracking to the first letter", {{0, 0}, {2, 0}, {0, 0}}, 36, {}, {}, -1},
        {"a jump skips the middle letter", {{0, 0}, {2, 0}}, 1, {}, {false}, -1},
        {"a word found already", {{0, 0}, {2, 0}}, 24, {0}, {false}, -1},
        {"a single tile", {{1, 1}}, 3, {}, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rig outlives the cases, so answers left from the previous one would be counted
        // again.
        rig.recorder->knackSteps.clear();
        ASSERT_NE(Reveal(), nullptr);
        Board(kRows, kList);
        for (size_t w : c.foundBefore) game->wordsFound[w] = true;
        DragCells(c.path, c.frames);
        EXPECT_EQ(Answers(), c.answers);
        for (size_t w = 0; w < kList.size(); ++w) {
            const bool before =
                std::find(c.foundBefore.begin(), c.foundBefore.end(), w) != c.foundBefore.end();
            // A word must read as found if the case marked it beforehand or if this drag finds it.
            // With foundWord at -1 no index matches, so the flags must stay as they were.
            EXPECT_EQ(game->wordsFound[w], before || static_cast<int>(w) == c.foundWord) << kList[w].first;
        }
        EXPECT_FALSE(game->activeConnector) << "the drag's line is left on the grid";
        EXPECT_TRUE(game->activeTiles.empty());
        // A line is kept only for a word found by this drag. The repeated cat has its flag set but
        // adds no line, so 0 is expected there.
        EXPECT_EQ(game->connectors.size(), c.foundWord >= 0 ? 1u : 0u);
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y) {
                WordSearchTile* t = game->TileAt(x, y);
                // No tile may keep a selection look after the release: locked tiles wear the
                // locked material and the others the default.
                EXPECT_EQ(t->text->sharedMaterial, t->isLocked ? t->lockedMaterial : t->defaultMaterial);
            }
        // The old game is destroyed and a frame run before the next case makes its own.
        platform::Destroy(game->gameObject());
        rig.engine.Step();
    }
}

TEST_F(WordSearchGameTest, TheDirectionOfADragUpStaysUntilAnotherTileIsTaken) {
    ASSERT_NE(Reveal(), nullptr);
    Board(kRows, kList);
    platform::ScriptedInput::DragWorld({At({0, 1}), At({0, 0}), At({1, 1}), At({2, 1})}, 60);
    // Half-way up: the column is locked, nothing is added.
    rig.engine.Advance(0.25f);
    // Only the pressed tile at (0, 1) is held so far.
    EXPECT_EQ(game->activeTiles.size(), 1u);
    // Rows count down from the top, so up is -1 in y. The drag is vertical, so the value it is
    // locked to is the column's x.
    EXPECT_EQ(game->dragDirection, platform::Vector2(0, -1));
    EXPECT_FLOAT_EQ(game->lockValue, At({0, 0}).x);
    // The rest of the queued path is played out before the fixture is torn down.
    rig.driver.WaitForGestures();
    rig.engine.Step();
}

TEST_F(WordSearchGameTest, ADragFromOffTheGridSelectsNothing) {
    ASSERT_NE(Reveal(), nullptr);
    Board(kRows, kList);
    DragCells({{0, 0}, {2, 0}});  // a word found, so an old selection would be there to reuse
    ASSERT_EQ(Answers(), std::vector<bool>{true});
    // Starts five units left of the first column, then enters the grid over o and w.
    const platform::Vector3 off = At({0, 0}) - platform::Vector3(5.0f, 0.0f, 0.0f);
    Drag({off, At({0, 1}), At({0, 2})});
    // Still the single answer from cat: had the tiles been picked up on the way, the release would
    // have added another.
    EXPECT_EQ(Answers(), std::vector<bool>{true});
    EXPECT_FALSE(game->activeConnector);
}

TEST_F(WordSearchGameTest, ACancelledTouchEndsTheDragWithoutAnAnswer) {
    ASSERT_NE(Reveal(), nullptr);
    Board(kRows, kList);
    Feed(platform::InputEvent::Type::FingerDown, At({0, 0}));
    Feed(platform::InputEvent::Type::FingerMove, At({1, 0}));
    Feed(platform::InputEvent::Type::FingerMove, At({2, 0}));
    // The whole of cat is selected at this point, so an ordinary release would have scored. That
    // makes the missing answer below the work of the cancel.
    ASSERT_EQ(game->activeTiles.size(), 3u);
    ASSERT_TRUE(game->activeConnector);
    Feed(platform::InputEvent::Type::FingerCancel, At({2, 0}));
    rig.engine.Step();
    EXPECT_TRUE(Answers().empty());
    EXPECT_FALSE(game->wordsFound[0]);
    EXPECT_FALSE(game->activeConnector);
    EXPECT_FALSE(game->isDragging);
    // The hub must let go of the finger as well, or the following drag could not take its place.
    EXPECT_EQ(rig.rig.hub->GetActiveFinger(), -1);
    // The next drag works as usual.
    DragCells({{0, 0}, {2, 0}});
    EXPECT_EQ(Answers(), std::vector<bool>{true});
}

TEST_F(WordSearchGameTest, AVanishedTouchEndsTheDragWithoutAnAnswer) {
    ASSERT_NE(Reveal(), nullptr);
    Board(kRows, kList);
    Feed(platform::InputEvent::Type::FingerDown, At({0, 0}));
    Feed(platform::InputEvent::Type::FingerMove, At({2, 0}));
    ASSERT_TRUE(game->activeConnector);
    // No end or cancel event arrives in this case, so the game has to notice by itself, on the
    // next frame, that its touch is gone.
    platform::Input::Reset();  // every touch forgotten, none ended
    rig.engine.Step();
    EXPECT_TRUE(Answers().empty());
    EXPECT_FALSE(game->activeConnector);
    EXPECT_TRUE(game->activeTiles.empty());
    EXPECT_EQ(rig.rig.hub->GetActiveFinger(), -1);
}

TEST_F(WordSearchGameTest, TheListStrikesFoundWordsAndAllFoundEndsTheGameOnce) {
    ASSERT_NE(Reveal(), nullptr);
    Board(kRows, kList);
    DragCells({{0, 0}, {0, 2}});
    // The text keeps the order of the list, not the order of finding: cow is struck in second
    // place though it was found first.
    EXPECT_EQ(game->wordListText->text, "cat\n<s>cow</s>\npig\n");
    DragCells({{0, 0}, {2, 0}});
    DragCells({{0, 3}, {2, 3}});
    EXPECT_EQ(game->wordListText->text, "<s>cat</s>\n<s>cow</s>\n<s>pig</s>\n");
    EXPECT_FALSE(rig.rig.input->IsEnabled()) << "the grid still takes answers after the last word";
    // A drag in the second before the end is not judged.
    platform::ScriptedInput::DragWorld({At({0, 0}), At({2, 0})}, 10);
    // Long enough for the ten-frame drag to pass but short of the end. It was queued directly
    // because the Drag helper waits for input, which is off now.
    rig.engine.Advance(0.5f);
    EXPECT_EQ(Answers(), (std::vector<bool>{true, true, true}));
    ASSERT_TRUE(rig.engine.RunUntil([this] { return rig.EndEvents() > 0; }, 3.0f));
    EXPECT_TRUE(game->gameEndTriggered);
    // Extra time in which a second end event would show up.
    rig.engine.Advance(2.0f);
    EXPECT_EQ(rig.EndEvents(), 1);
    for (const auto& line : game->connectors) EXPECT_FALSE(line->gameObject()->activeSelf());
}

TEST_F(WordSearchGameTest, IdleShowsTheHandOverTheFirstUnfoundWord) {
    ASSERT_NE(Reveal(), nullptr);
    Board(kRows, kList);
    DragCells({{0, 0}, {2, 0}});
    // With cat found, cow is the first word still open in list order, and nothing is touched until
    // the hand appears.
    ASSERT_TRUE(rig.engine.RunUntil([this] { return static_cast<bool>(game->tutorialHand); }, 20.0f));
    // The hand presses on cow's first letter, then drags to its last.
    const platform::Vector3 from = At({0, 0}), to = At({0, 2});
    // Within 0.05 units on x and on y; depth is left out, since the hand need not share the tiles'
    // depth.
    auto near = [this](platform::Vector3 p) {
        const platform::Vector3 h = game->tutorialHand->transform()->position();
        return std::abs(h.x - p.x) < 0.05f && std::abs(h.y - p.y) < 0.05f;
    };
    // The two waits run in this order, so the hand must be seen at the c before it is seen at the
    // w.
    EXPECT_TRUE(rig.engine.RunUntil([&] { return near(from); }, 10.0f));
    EXPECT_TRUE(rig.engine.RunUntil([&] { return near(to); }, 10.0f));
    // The hint has to give the game back: input on again and the idle check running, so that
    // another hint can follow.
    EXPECT_TRUE(
        rig.engine.RunUntil([this] { return rig.rig.input->IsEnabled() && game->checkForIdle; }, 5.0f));
}

}  // namespace
