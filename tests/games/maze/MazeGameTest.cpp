// The maze game against the real managers: the path it picks and the checks on the editor's lists, the
// rule of which cell is next, what a tap does (and does not do), the hint after wrong taps, and the end
// that follows the path's length.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/InputManager.h"
#include "core/Touchable.h"
#include "gamekit/TutorialHand.h"
#include "games/find/MazeGame.h"
#include "games/find/MazeTile.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/storage/Settings.h"
#include "support/GameRig.h"

namespace {

using Topic = Constants::GAME_CATEGORIES;
using testing_support::GameRig;

// Length of one engine step in seconds; the end test uses it both to date the last tap and as the
// unit of its tolerance.
constexpr float kFrame = testing_support::TestEngine::kFrame;

// Builds a path from whole-number cells in walking order, start first and finish last. Coordinates
// are stored as floats, but small whole numbers convert exactly, so tests may compare them
// directly and cast them back to int.
MazePath Cells(std::vector<std::pair<int, int>> cells) {
    MazePath path;
    for (auto [x, y] : cells) path.coords.emplace_back(static_cast<float>(x), static_cast<float>(y));
    return path;
}

// One maze on top of a fresh GameRig. Tests go through Make, then StartPlay, then Touch or
// TouchNext; tests about the path or the grid stop after Make and let a little time pass instead.
class MazeRig {
public:
    explicit MazeRig(unsigned seed = 1234) : t(seed) {
        // Hints are counted rather than spoken. The lambda holds `this`, so the rig must not be
        // copied or moved while the service can still be called.
        kit::services().playVocalHint = [this](float) { ++hints; };
    }

    // Made in the topic at the difficulty; `beforeInit` may change the template's values first.
    MazeGame* Make(Topic topic, int difficulty, const std::function<void(MazeGame&)>& beforeInit = {}) {
        // Difficulty and topic are set before the template is instantiated, so the maze finds them
        // in place when it sets itself up.
        t.ScoreAll(difficulty);
        t.rig.queue->currentGameCategory = topic;
        platform::GameObject* go = platform::Templates::Instantiate("MAZE");
        MazeGame* game = go ? go->GetComponent<MazeGame>() : nullptr;
        // Runs between Instantiate and the first step, which is why a test can still replace
        // easyPaths before the path is picked from it.
        if (game && beforeInit) beforeInit(*game);
        t.engine.Step();
        return game;
    }

    // Through the reveal until the game takes taps.
    bool StartPlay(MazeGame* game) {
        // checkForIdle turning true is taken as the sign that the reveal is over. The result is
        // false if that hasn't happened within 10 seconds, so callers assert on it.
        game->GameStart();
        return t.engine.RunUntil([game] { return game->checkForIdle; }, 10.0f);
    }

    // Sends the touch event straight to the listeners, without a finger on the screen. A failed
    // ASSERT here leaves only this helper, not the test that called it.
    void Touch(MazeGame* game, int column, int row) {
        MazeTile* tile = game->TileAt(column, row);
        ASSERT_NE(tile, nullptr) << column << ", " << row;
        t.rig.events->TriggerTouch(tile->GetComponent<Touchable>());
    }

    // Taps the path's next cell.
    void TouchNext(MazeGame* game) {
        // activeNode is the index of the cell to tap next: 1 when play starts, since index 0 is
        // the start pad, and one more after each right tap. It isn't range-checked here, so the
        // caller must stop once the end run begins.
        const platform::Vector2 cell = game->activePath.coords[static_cast<size_t>(game->activeNode)];
        Touch(game, static_cast<int>(cell.x), static_cast<int>(cell.y));
    }

    bool InputOn() const { return t.rig.input->IsEnabled(); }

    GameRig t;
    int hints = 0;
};

// ---- the path ----

TEST(MazeGameTest, TheGridFollowsTheDifficultyAndThePathComesFromItsList) {
    struct Case {
        int difficulty;
        int cols, rows;
        const std::vector<MazePath>* paths;
    };
    // The lists are held by address, so each maze is compared with the very list its difficulty
    // draws from.
    const Case cases[] = {
        {1, 4, 4, &EasyMazePaths()}, {2, 5, 4, &MediumMazePaths()}, {3, 6, 5, &HardMazePaths()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        MazeRig m;
        MazeGame* game = m.Make(Topic::MATH, c.difficulty);
        ASSERT_NE(game, nullptr);
        // Make runs a single step and the grid is built on the frame after it, so tiles and
        // pathPositions need this extra time.
        m.t.engine.Advance(0.1f);
        EXPECT_EQ(game->GetDifficulty(), c.difficulty);
        EXPECT_EQ(game->gridWidth, c.cols);
        EXPECT_EQ(game->gridHeight, c.rows);
        // The default of -1 tells an index that was never stored from a real 0. The two asserts
        // below then keep the lookup in the list within bounds.
        const int index = platform::Settings::GetInt(MazeGame::kLastIndexKey, -1);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, static_cast<int>(c.paths->size()));
        EXPECT_EQ(game->activePath.coords.size(), (*c.paths)[static_cast<size_t>(index)].coords.size());
        EXPECT_EQ(platform::Settings::GetInt(MazeGame::kLastDifficultyKey, 0), c.difficulty);
        EXPECT_EQ(game->pathPositions.size(), game->activePath.coords.size());
        // The path's cells show the target; the two ends give way to the start and finish pads.
        for (const auto& cell : game->pathPositions) {
            EXPECT_EQ(cell->GetComponent<MazeTile>()->GetStringValue(), game->grid.target);
        }
        EXPECT_FALSE(game->TileAt(0, 0)->gameObject()->activeSelf());
        EXPECT_FALSE(game->TileAt(c.cols - 1, c.rows - 1)->gameObject()->activeSelf());
    }
}

// One rig serves all the rounds, so the index stored by one maze is what the next one has to
// avoid. Thirty rounds also have to reach every path in the list, which rules out a pick that
// merely alternates between two.
TEST(MazeGameTest, TwoMazesInARowAtOneDifficultyNeverShareAPath) {
    MazeRig m;
    int last = -1;
    std::set<int> seen;
    for (int i = 0; i < 30; ++i) {
        MazeGame* game = m.Make(Topic::READING, 2);
        const int index = platform::Settings::GetInt(MazeGame::kLastIndexKey, -1);
        EXPECT_NE(index, last) << "maze " << i;
        seen.insert(index);
        last = index;
        // Removed at once, so the old maze is gone before the next one is made; the stored
        // settings stay.
        platform::DestroyImmediate(game->gameObject());
    }
    EXPECT_EQ(seen.size(), MediumMazePaths().size());

    // After another difficulty the stored index is free again.
    std::set<int> afterChange;
    for (int i = 0; i < 40; ++i) {
        // Written anew in each round because the maze stores its own difficulty and index when it
        // picks. With 3 stored and 2 played, index 2 must not be excluded, and forty draws give it
        // ample chance to turn up.
        platform::Settings::SetInt(MazeGame::kLastDifficultyKey, 3);
        platform::Settings::SetInt(MazeGame::kLastIndexKey, 2);
        MazeGame* game = m.Make(Topic::READING, 2);
        afterChange.insert(platform::Settings::GetInt(MazeGame::kLastIndexKey, -1));
        platform::DestroyImmediate(game->gameObject());
    }
    EXPECT_TRUE(afterChange.count(2));
}

// Leaving out the last index only makes sense if it lies in the list and another path remains.
// With one path, excluding 0 leaves nothing to draw; with six paths, 9 and -3 aren't in 0 to 5, so
// there is nothing to exclude.
TEST(MazeGameTest, AOnePathListOrAStoredIndexOutOfRangeAllowsTheRepeat) {
    struct Case {
        const char* label;
        int pathCount;
        int storedIndex;
    };
    const Case cases[] = {
        {"one path, used last time", 1, 0}, {"index past the list", 6, 9}, {"negative", 6, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MazeRig m;
        // The stored difficulty matches the one played, so the rule against repeats really applies
        // to the stored index.
        platform::Settings::SetInt(MazeGame::kLastDifficultyKey, 1);
        platform::Settings::SetInt(MazeGame::kLastIndexKey, c.storedIndex);
        MazeGame* game = m.Make(Topic::MATH, 1, [&](MazeGame& g) { g.easyPaths.resize(c.pathCount); });
        m.t.engine.Advance(0.1f);
        // From (0, 0) to (3, 3) takes three steps across and three down, so a path without detours
        // has 6 + 1 = 7 cells.
        EXPECT_EQ(game->activePath.coords.size(), 7u);
        EXPECT_FALSE(m.t.engine.log().Contains(platform::LogLevel::Exception, "RandomIntInRangeExcluding"));
        EXPECT_EQ(m.t.engine.log().CountAtLeast(platform::LogLevel::Error), 0);
        const int index = platform::Settings::GetInt(MazeGame::kLastIndexKey, -1);
        EXPECT_TRUE(index >= 0 && index < c.pathCount) << index;
    }
}

TEST(MazeGameTest, BadEditorPathsAreDroppedWithAnErrorAndNoneLeftFallsBackToAWorkingPath) {
    const MazePath good = Cells({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}});
    // Each step changes both coordinates at once, which isn't a move along a row or a column.
    const MazePath diagonal = Cells({{0, 0}, {1, 1}, {2, 2}, {3, 3}});
    // Every step is legal, but the path ends at (4, 3), while a 4 by 4 grid ends at (3, 3).
    const MazePath wrongCorner = Cells({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {4, 2}, {4, 3}});
    {
        MazeRig m;
        MazeGame* game = m.Make(Topic::READING, 1, [&](MazeGame& g) {
            // The good path sits between the bad ones, so the messages must name positions in the
            // list as it was given: the last one is still path 2 after path 0 has been dropped.
            g.easyPaths = {diagonal, good, wrongCorner};
        });
        m.t.engine.Advance(0.1f);
        ASSERT_EQ(game->activePath.coords.size(), good.coords.size());
        // The second cell is (0, 1), which tells this path from one of the same length that sets
        // off to the right.
        EXPECT_EQ(game->activePath.coords[1].y, 1.0f);
        EXPECT_EQ(m.t.engine.log().CountAtLeast(platform::LogLevel::Error), 2);
        EXPECT_TRUE(m.t.engine.log().Contains(platform::LogLevel::Error, "easy path 0 is dropped"));
        EXPECT_TRUE(m.t.engine.log().Contains(platform::LogLevel::Error, "easy path 2 is dropped"));
    }
    {
        MazeRig m;
        MazeGame* game = m.Make(Topic::READING, 1, [&](MazeGame& g) { g.easyPaths = {diagonal}; });
        m.t.engine.Advance(0.1f);
        std::string why;
        // Which path the fallback gives isn't fixed here, so it is checked against the validity
        // rule, and `why` explains a failure.
        EXPECT_TRUE(IsMazePathValid(game->activePath, 4, 4, &why)) << why;
        EXPECT_TRUE(m.t.engine.log().Contains(platform::LogLevel::Error, "no easy path fits"));
        // A valid path on this grid has at least seven cells, so the bound of 6 in the loop below
        // keeps TouchNext inside the path even if the end never starts.
        ASSERT_TRUE(m.StartPlay(game));
        while (!game->endAnimStarted && game->activeNode < 6) m.TouchNext(game);
        EXPECT_TRUE(game->endAnimStarted);
    }
}

TEST(MazeGameTest, TheWhirlOfTheIntroNeverOutlivesIt) {
    struct Case {
        const char* label;
        float revealDelay;  // -1: the maze goes before its reveal
        int loopsStarted;
    };
    // The whirl starts on its own, without GameStart, somewhere between 0.2 and 1.2 seconds in. An
    // early reveal must therefore cancel it before it sounds, while a late reveal or the maze's
    // removal must stop one that is already playing.
    const Case cases[] = {{"reveal before the whirl was due", 0.2f, 0},
                          {"reveal after it", 1.5f, 1},
                          {"gone before its reveal", -1.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MazeRig m;
        std::vector<platform::Ref<platform::AudioSource>> loops;
        // The sources live on an object outside the maze, so destroying the maze doesn't take them
        // along; a reference that has gone empty means the game ended the loop itself.
        platform::GameObject* speaker = platform::GameObject::Create("Speaker");
        kit::services().playLoop = [&](const std::string& key, float) {
            EXPECT_EQ(key, "whirl 02");
            loops.emplace_back(speaker->AddComponent<platform::AudioSource>());
            return loops.back();
        };
        MazeGame* game = m.Make(Topic::READING, 1);
        if (c.revealDelay >= 0.0f) {
            game->delayBeforeGameReveal = c.revealDelay;
            game->GameStart();
            m.t.engine.Advance(3.0f);
        } else {
            m.t.engine.Advance(1.2f);
            platform::Destroy(game->gameObject());
            // Destroy takes effect later than the call, so a few frames must pass before the loops
            // are checked.
            m.t.engine.Advance(0.1f);
        }
        EXPECT_EQ(static_cast<int>(loops.size()), c.loopsStarted);
        for (const auto& loop : loops) EXPECT_FALSE(loop) << "the whirl still plays";
    }
}

TEST(MazeTileTest, AnIdleTileMixesLettersUntilStopped) {
    MazeRig m;
    platform::GameObject* go = platform::Templates::Instantiate(MazeTile::kTextTemplate);
    auto* tile = go->GetComponent<MazeTile>();
    m.t.engine.Step();
    tile->SetValue("q", false, nullptr, false);
    std::set<std::string> shown;
    tile->PlayIdle();
    for (int i = 0; i < 300; ++i) {
        m.t.engine.Step();
        shown.insert(tile->text->text);
        const float a = tile->text->color.a;
        // The lower bound allows for float rounding; the letter fades but never goes below about
        // 0.2.
        EXPECT_TRUE(a >= 0.2f - 1e-4f && a <= 1.0f) << a;
    }
    EXPECT_GE(shown.size(), 3u);
    tile->StopIdle();
    // One more frame lets a change already under way finish before the text is noted; after that,
    // two seconds must leave it alone.
    m.t.engine.Step();
    const std::string kept = tile->text->text;
    m.t.engine.Advance(2.0f);
    EXPECT_EQ(tile->text->text, kept);
    EXPECT_FALSE(tile->isIdle);
}

// ---- which cell is next ----

TEST(MazeGameTest, TheNextCellIsOneStepAlongARowOrAColumn) {
    MazeRig m;
    MazeGame* game = m.Make(Topic::READING, 3);
    m.t.engine.Advance(0.1f);
    struct Case {
        int lastX, lastY;  // -1: nothing accepted yet, measured from the start cell
        int x, y;
        bool next;
    };
    // A cell is next when the column and row differences add up to exactly 1: (2, 2) to (3, 3)
    // gives 2 and fails, as does (2, 2) to (4, 2). All four neighbours of (2, 2) count, so the
    // path plays no part in this rule. (5, 4) is the far corner of the 6 by 5 grid.
    const Case cases[] = {
        {-1, -1, 1, 0, true},  {-1, -1, 0, 1, true}, {-1, -1, 1, 1, false}, {-1, -1, 2, 0, false},
        {-1, -1, 0, 2, false}, {2, 2, 3, 2, true},   {2, 2, 1, 2, true},    {2, 2, 2, 1, true},
        {2, 2, 2, 3, true},    {2, 2, 3, 3, false},  {2, 2, 1, 1, false},   {2, 2, 4, 2, false},
        {2, 2, 2, 0, false},   {5, 4, 4, 4, true},   {5, 4, 4, 3, false},
    };
    for (const Case& c : cases) {
        // Setting lastTile directly lets any cell be the origin without tapping a way there. Null
        // means that nothing has been accepted yet, and distance is then measured from (0, 0).
        game->lastTile = c.lastX < 0 ? nullptr : game->TileAt(c.lastX, c.lastY);
        EXPECT_EQ(game->IsTileNext(game->TileAt(c.x, c.y)), c.next)
            << "from (" << c.lastX << ", " << c.lastY << ") to (" << c.x << ", " << c.y << ")";
    }
}

// ---- taps ----

// A maze whose path leaves the start to the right: (1, 0) is next and on the path, (0, 1) next and off it.
MazeGame* RightwardMaze(MazeRig& m) {
    // With a single path in the list the pick can't vary, so tests can name fixed cells whatever
    // the seed.
    return m.Make(Topic::MATH, 1, [](MazeGame& g) { g.easyPaths = {EasyMazePaths()[0]}; });
}

TEST(MazeGameTest, TapsThatAreNotNextOrRepeatOnlyCountAsWrong) {
    MazeRig m;
    MazeGame* game = RightwardMaze(m);
    ASSERT_TRUE(m.StartPlay(game));
    // Counted after the reveal, so that only sounds caused by taps can raise it.
    const size_t sounds = m.t.sounds.size();

    m.Touch(game, 2, 2);  // nowhere near the start
    EXPECT_EQ(game->wrongAnswerSinceLastCorrect, 1);
    EXPECT_EQ(m.t.KnackEvents(), 0);
    m.Touch(game, 1, 0);  // right
    EXPECT_EQ(game->activeNode, 2);
    EXPECT_EQ(game->wrongAnswerSinceLastCorrect, 0);
    EXPECT_EQ(m.t.KnackEvents(), 1);
    const size_t afterRight = m.t.sounds.size();
    EXPECT_GT(afterRight, sounds);

    const platform::Vector3 at = game->TileAt(1, 0)->transform()->localPosition();
    // The tile is now the last accepted one, at distance 0, so it isn't next. The tap raises the
    // wrong count but reports no event and plays no sound.
    m.Touch(game, 1, 0);  // the accepted tile again
    m.t.engine.Advance(0.3f);
    EXPECT_EQ(game->wrongAnswerSinceLastCorrect, 1);
    EXPECT_EQ(m.t.KnackEvents(), 1);
    EXPECT_EQ(m.t.sounds.size(), afterRight);
    EXPECT_FLOAT_EQ(game->TileAt(1, 0)->transform()->localPosition().x, at.x);

    // Not a cell at all: the solution in the bubble, another object that can be touched.
    platform::GameObject* other = platform::GameObject::Create("Button");
    // This Touchable has no MazeTile, so the count must stay at 1 from the repeated tap rather
    // than go to 2.
    m.t.rig.events->TriggerTouch(other->AddComponent<Touchable>());
    EXPECT_EQ(game->wrongAnswerSinceLastCorrect, 1);
    EXPECT_EQ(game->activeNode, 2);
}

TEST(MazeGameTest, ANeighbourOffThePathIsAWrongAnswerWithAShake) {
    MazeRig m;
    MazeGame* game = RightwardMaze(m);
    ASSERT_TRUE(m.StartPlay(game));
    MazeTile* off = game->TileAt(0, 1);
    const float x0 = off->transform()->localPosition().x;
    m.Touch(game, 0, 1);
    ASSERT_EQ(m.t.KnackEvents(), 1);
    // A wrong answer is reported as a negative step. The assert above makes sure there is a report
    // before the first one is read.
    EXPECT_LT(m.t.recorder->knackSteps[0].second, 0.0f);
    EXPECT_EQ(game->wrongAnswerSinceLastCorrect, 1);
    EXPECT_EQ(game->activeNode, 1);
    EXPECT_FALSE(off->isActivated);
    // After 0.05 seconds the shake is still under way, so the tile must be off its place; 0.35
    // seconds after the tap it must be back exactly, or repeated shakes would make it drift.
    m.t.engine.Advance(0.05f);
    EXPECT_NE(off->transform()->localPosition().x, x0);
    m.t.engine.Advance(0.3f);
    EXPECT_FLOAT_EQ(off->transform()->localPosition().x, x0);
}

TEST(MazeGameTest, TheHintComesAtTheThirdFarTapOrTheFourthOffPathNeighbour) {
    struct Case {
        const char* label;
        int x, y;
        int tapsToHint;
    };
    // The two kinds of wrong tap have different limits. The loop makes one tap fewer than the
    // limit, two far ones or three beside the start, and expects no hint and open input after
    // each.
    const Case cases[] = {{"far from the last cell", 2, 2, 3}, {"next to it, off the path", 0, 1, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MazeRig m;
        MazeGame* game = RightwardMaze(m);
        ASSERT_TRUE(m.StartPlay(game));
        for (int tap = 1; tap < c.tapsToHint; ++tap) {
            m.Touch(game, c.x, c.y);
            m.t.engine.Step();
            EXPECT_EQ(m.hints, 0) << "tap " << tap;
            ASSERT_TRUE(m.InputOn());
        }
        m.Touch(game, c.x, c.y);
        // Checked without a step in between: the hint is asked for and input shut within the tap
        // itself.
        EXPECT_EQ(m.hints, 1);
        EXPECT_FALSE(m.InputOn());
        ASSERT_TRUE(game->tutorialHand);
        // The hand goes to the path's next cell, then play goes on.
        const platform::Vector3 next = game->TileAt(1, 0)->transform()->position();
        // No right tap was made, so the next cell is still index 1 of the path, (1, 0). Positions
        // are compared in world space because the hand and the tile may have different parents.
        ASSERT_TRUE(m.t.engine.RunUntil(
            [&] {
                const platform::Vector3 p = game->tutorialHand->transform()->position();
                return std::abs(p.x - next.x) < 0.01f && std::abs(p.y - next.y) < 0.01f;
            },
            10.0f));
        // Input must come back by itself once the hand is done, with the wrong count at 0 so that
        // the next hint needs a full streak again.
        ASSERT_TRUE(m.t.engine.RunUntil([&] { return m.InputOn(); }, 5.0f));
        EXPECT_TRUE(game->checkForIdle);
        EXPECT_EQ(game->wrongAnswerSinceLastCorrect, 0);
    }
}

// ---- the end ----

TEST(MazeGameTest, TheEndFollowsThePathLength) {
    struct Case {
        int cols, rows;
        MazePath path;
    };
    // Paths of 3, 4 and 8 cells. The shortest leaves a single cell to tap between start and
    // finish, so its first right tap must already begin the end.
    const Case cases[] = {
        {2, 2, Cells({{0, 0}, {1, 0}, {1, 1}})},
        {2, 3, Cells({{0, 0}, {0, 1}, {0, 2}, {1, 2}})},
        {5, 4, MediumMazePaths()[0]},
    };
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.path.coords.size());
        SCOPED_TRACE(n);
        MazeRig m;
        MazeGame* game = m.Make(Topic::READING, 2);
        // The grid is built on the next frame, from these.
        game->gridWidth = c.cols;
        game->gridHeight = c.rows;
        game->activePath = c.path;
        ASSERT_TRUE(m.StartPlay(game));
        // Shows that the replaced size was used: two columns in the small cases instead of the
        // five that difficulty 2 brings.
        ASSERT_EQ(game->gameGrid.size(), static_cast<size_t>(c.cols));

        std::vector<int> praiseAt;
        // Start and finish are not tapped, which leaves n - 2 taps: 1, 2 and 6 for the three
        // cases.
        for (int taken = 1; taken <= n - 2; ++taken) {
            EXPECT_FALSE(game->endAnimStarted);
            const size_t before = m.t.sounds.size();
            m.TouchNext(game);
            // Looks only at the sounds this tap added, so praiseAt holds the number of the tap at
            // which the praise came.
            for (size_t i = before; i < m.t.sounds.size(); ++i) {
                if (m.t.sounds[i].key == "v_praise_youre_halfway_there") praiseAt.push_back(taken);
            }
            m.t.engine.Step();
        }
        // Only the finish is left: it is never tapped.
        EXPECT_TRUE(game->endAnimStarted);
        EXPECT_EQ(game->activeNode, n - 1);
        if (n == 8) {
            EXPECT_EQ(praiseAt, std::vector<int>{3});  // activeNode 4 = 8 / 2
        }
        // The loop stepped once after the last tap, so the tap lies one frame back.
        const float tappedAt = platform::Time::time() - kFrame;
        ASSERT_TRUE(m.t.engine.RunUntil([&] { return game->gameEndTriggered; }, 10.0f));
        // The end run takes 0.1 seconds longer per cell: 3.85 + 0.3 = 4.15 seconds for three cells
        // and 4.65 for eight. Six frames of slack absorb the rounding of delays to whole frames.
        EXPECT_NEAR(platform::Time::time() - tappedAt, 3.85f + 0.1f * static_cast<float>(n), 6 * kFrame);
        EXPECT_EQ(m.t.KnackEvents(), n - 2);
    }
}

TEST(MazeGameTest, ATouchDuringTheEndRunIsIgnored) {
    MazeRig m;
    MazeGame* game = m.Make(Topic::MISC, 1, [](MazeGame& g) { g.easyPaths = {EasyMazePaths()[0]}; });
    ASSERT_TRUE(m.StartPlay(game));
    while (!game->endAnimStarted) m.TouchNext(game);
    // Noted after the last right tap, so any later change can only come from the touches during
    // the end run.
    const int knack = m.t.KnackEvents();
    const int wrong = game->wrongAnswerSinceLastCorrect;
    m.Touch(game, 2, 1);  // next to the last cell, off the path
    m.Touch(game, 0, 3);
    EXPECT_EQ(m.t.KnackEvents(), knack);
    EXPECT_EQ(game->wrongAnswerSinceLastCorrect, wrong);
    // The ignored touches must not hold up the end either: it still has to be reported, with the
    // count at exactly one.
    ASSERT_TRUE(m.t.engine.RunUntil([&] { return m.t.EndEvents() == 1; }, 10.0f));
}

}  // namespace
