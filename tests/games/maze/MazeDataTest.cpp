// The maze's data: the rules a path must keep to be used, the authored paths, and the cell values the
// grid draws by topic, screened for words a child must not see.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/RandomUtil.h"
#include "games/find/MazeGrid.h"
#include "games/find/MazePath.h"

namespace {

using Topic = Constants::GAME_CATEGORIES;

// Checks the maze's paths and cell values as plain data, without opening a game. The path tests
// hold hand-made, authored and fallback paths against IsMazePathValid, while the grid tests build
// many grids from known seeds, so a failure can be repeated. A grid stores its values by column
// and then row and keeps the target apart; LinesWithPath lays the target over the path's cells to
// give the lines as a child would see them. The helper below turns pairs of column and row into a
// path.
MazePath Cells(std::vector<std::pair<float, float>> cells) {
    MazePath path;
    for (auto [x, y] : cells) path.coords.emplace_back(x, y);
    return path;
}

TEST(MazePathTest, ThePathRulesAsATable) {
    struct Case {
        const char* label;
        MazePath path;
        bool valid;
    };
    // The grid is 3 x 3, so a good path runs from (0, 0) to (2, 2) in single steps along a row or
    // column. Several bad rows still start and end correctly, which shows that the cells between
    // are checked too: the one that leaves the grid passes through row -1 and comes back.
    const Case cases[] = {
        {"top row then down", Cells({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}), true},
        {"three cells on 2 x 2 would not reach a 3 x 3 corner", Cells({{0, 0}, {1, 0}, {1, 1}}), false},
        {"two cells", Cells({{0, 0}, {1, 0}}), false},
        {"empty", Cells({}), false},
        {"starts elsewhere", Cells({{1, 0}, {2, 0}, {2, 1}, {2, 2}}), false},
        {"ends short of the corner", Cells({{0, 0}, {1, 0}, {2, 0}, {2, 1}}), false},
        {"a diagonal step", Cells({{0, 0}, {1, 1}, {2, 1}, {2, 2}}), false},
        {"a jump of two", Cells({{0, 0}, {2, 0}, {2, 1}, {2, 2}}), false},
        {"a cell twice", Cells({{0, 0}, {1, 0}, {1, 1}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}), false},
        {"off the grid", Cells({{0, 0}, {0, -1}, {1, -1}, {2, -1}, {2, 0}, {2, 1}, {2, 2}}), false},
        {"half a cell", Cells({{0, 0}, {0.5f, 0}, {1.5f, 0}, {2, 0}, {2, 1}, {2, 2}}), false},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(IsMazePathValid(c.path, 3, 3, &why), c.valid) << c.label << ": " << why;
        if (!c.valid) {
            EXPECT_FALSE(why.empty()) << c.label;
        }
    }
    // The same three cells that failed on 3 x 3 pass here, because the far corner of a 2 x 2 grid
    // is (1, 1).
    EXPECT_TRUE(IsMazePathValid(Cells({{0, 0}, {1, 0}, {1, 1}}), 2, 2));
}

TEST(MazePathTest, TheAuthoredPathsFitTheirGridsAndNeverRunBesideThemselves) {
    struct Case {
        const std::vector<MazePath>* paths;
        int cols, rows;
    };
    const Case cases[] = {{&EasyMazePaths(), 4, 4}, {&MediumMazePaths(), 5, 4}, {&HardMazePaths(), 6, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cols) + " x " + std::to_string(c.rows));
        EXPECT_GE(c.paths->size(), 4u);
        std::set<std::vector<std::pair<int, int>>> distinct;
        for (const MazePath& path : *c.paths) {
            std::string why;
            EXPECT_TRUE(IsMazePathValid(path, c.cols, c.rows, &why)) << why;
            // A target cell next to the last one taken but later on the path would read as right and be
            // judged wrong.
            std::map<std::pair<int, int>, int> at;
            std::vector<std::pair<int, int>> cells;
            for (size_t i = 0; i < path.coords.size(); ++i) {
                cells.emplace_back(static_cast<int>(path.coords[i].x), static_cast<int>(path.coords[i].y));
                at[cells.back()] = static_cast<int>(i);
            }
            // Looks up the four neighbours of each cell in the map from cell to place on the path.
            // Touching cells must be consecutive: on (0, 0), (1, 0), (1, 1), (0, 1) the cells 0
            // and 3 touch with a difference of 3, so that path would fail although its steps are
            // sound.
            for (size_t i = 0; i < cells.size(); ++i) {
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    auto it = at.find({cells[i].first + dx, cells[i].second + dy});
                    if (it != at.end()) {
                        EXPECT_LE(std::abs(it->second - static_cast<int>(i)), 1)
                            << "cells " << i << " and " << it->second << " touch";
                    }
                }
            }
            distinct.insert(cells);
        }
        EXPECT_EQ(distinct.size(), c.paths->size());
    }
}

TEST(MazePathTest, LoadingDropsTheBadPathsAndKeepsTheOrderOfTheRest) {
    const MazePath good1 = Cells({{0, 0}, {1, 0}, {1, 1}});
    const MazePath good2 = Cells({{0, 0}, {0, 1}, {1, 1}});
    // The first bad path steps diagonally and the other returns to its start. The two good ones
    // differ in their second cell, (1, 0) against (0, 1), which is how the checks below tell their
    // order.
    const std::vector<MazePath> kept = ValidMazePaths(
        {Cells({{0, 0}, {1, 1}}), good1, Cells({{0, 0}, {1, 0}, {0, 0}}), good2}, 2, 2, "test");
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].coords[1].x, 1.0f);
    EXPECT_EQ(kept[1].coords[1].y, 1.0f);
    for (auto [cols, rows] : {std::pair{2, 2}, {4, 4}, {5, 4}, {6, 5}})
        EXPECT_TRUE(IsMazePathValid(FallbackMazePath(cols, rows), cols, rows));
}

// ---- cell values ----

TEST(MazeGridTest, DigitsStayBelowNineAndDistractorsNeverEqualTheTarget) {
    for (Topic topic : {Topic::READING, Topic::MATH}) {
        std::set<std::string> targets;
        for (unsigned seed = 1; seed <= 300; ++seed) {
            RandomUtil::InitRandom(seed);
            const MazeGrid grid(6, 5, topic);
            ASSERT_EQ(grid.letters.size(), 6u);
            targets.insert(grid.target);
            if (topic == Topic::MATH) {
                EXPECT_NE(grid.target, "9");
            }
            for (const auto& column : grid.letters) {
                ASSERT_EQ(column.size(), 5u);
                for (const std::string& cell : column) {
                    // The target is kept out of the drawn cells and comes in along the path, so a
                    // stray copy elsewhere would look like part of the route.
                    EXPECT_NE(cell, grid.target);
                    if (topic == Topic::MATH) {
                        ASSERT_EQ(cell.size(), 1u);
                        EXPECT_TRUE(cell[0] >= '0' && cell[0] <= '8') << cell;
                    } else {
                        ASSERT_EQ(cell.size(), 1u);
                        EXPECT_TRUE(cell[0] >= 'a' && cell[0] <= 'z') << cell;
                    }
                }
            }
        }
        // Every target can come: nine digits, or the whole alphabet.
        EXPECT_EQ(targets.size(), topic == Topic::MATH ? 9u : 26u);
    }
}

TEST(MazeGridTest, ShapesComeFromTheSixAndOnlyThePathShowsTheTarget) {
    for (unsigned seed = 1; seed <= 100; ++seed) {
        RandomUtil::InitRandom(seed);
        const MazeGrid grid(4, 4, Topic::MISC);
        EXPECT_TRUE(grid.letters.empty());
        ASSERT_EQ(grid.shapes.size(), 4u);
        const std::set<Constants::SHAPES> six(grid.availShapes.begin(), grid.availShapes.end());
        // Counting through a set asks for six different shapes, not just six entries.
        EXPECT_EQ(six.size(), 6u);
        EXPECT_TRUE(six.count(grid.shapeTarget));
        for (const auto& column : grid.shapes) {
            for (Constants::SHAPES s : column) {
                EXPECT_NE(s, grid.shapeTarget);
                EXPECT_TRUE(six.count(s));
            }
        }
    }
    const MazeGrid none(4, 4, Topic::NONE);
    EXPECT_FALSE(none.HoldsLetters());
    EXPECT_FALSE(none.HoldsShapes());
}

TEST(MazeGridTest, LetterGridsThatSpellAScreenedWordAreDrawnAgain) {
    // Along the top row, then down the last column.
    const MazePath path = Cells({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}});
    MazeGrid grid(3, 3, Topic::READING);
    grid.target = "x";
    grid.letters = {{"a", "s", "c"}, {"d", "e", "f"}, {"g", "b", "i"}};  // [column][row]
    // Rows come first, then columns. The bottom row holds c, f, i and the path covers its last
    // cell, giving cfx; the first column holds a, s, c and loses its top cell, giving xsc.
    EXPECT_EQ(grid.LinesWithPath(path), (std::vector<std::string>{"xxx", "sex", "cfx", "xsc", "xef", "xxx"}));
    // The middle row reads "seb" on its own; with the target on the path it spells a screened word.
    EXPECT_FALSE(grid.IsClean(path));
    // One changed letter turns the middle row into tex and the first column into xtc, and neither
    // is a screened word.
    grid.letters[0][1] = "t";
    EXPECT_TRUE(grid.IsClean(path));

    for (unsigned seed = 1; seed <= 200; ++seed) {
        RandomUtil::InitRandom(seed);
        // The lines depend on the path, so IsClean must be given the same path that Screened was
        // built with.
        const MazeGrid screened = MazeGrid::Screened(6, 5, Topic::READING, HardMazePaths()[0]);
        EXPECT_TRUE(screened.IsClean(HardMazePaths()[0])) << "seed " << seed;
    }
}

}  // namespace
