// Maze routes: the checks made when the editor's lists are loaded, and the authored lists.

#include "games/find/MazePath.h"

#include <cmath>
#include <set>
#include <utility>

#include "platform/log/Log.h"

namespace {

// True for 2.0 and false for 2.5. NaN is unequal to itself and fails too.
bool Whole(float v) { return std::floor(v) == v; }

std::string CellText(platform::Vector2 c) {
    return "(" + std::to_string(static_cast<int>(c.x)) + ", " + std::to_string(static_cast<int>(c.y)) + ")";
}

// Always returns false, so a check can store its reason and leave in one statement. `why` may be
// null when the caller wants only the verdict.
bool Fail(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}

// Turns the integer pairs of the authored lists into float coordinates. Nothing is checked here; a
// mistyped route is caught only by IsMazePathValid.
MazePath Path(std::initializer_list<std::pair<int, int>> cells) {
    MazePath path;
    for (const auto& [x, y] : cells) path.coords.emplace_back(static_cast<float>(x), static_cast<float>(y));
    return path;
}

}  // namespace

// The checks run from cheap to detailed and stop at the first failure, so `why` names one problem
// even when there are more. It is left untouched when the path is valid.
bool IsMazePathValid(const MazePath& path, int cols, int rows, std::string* why) {
    const auto& c = path.coords;
    // Has to be the first check, since front() and back() below are undefined on an empty vector.
    if (c.size() < 3) return Fail(why, "it holds " + std::to_string(c.size()) + " cells, fewer than 3");
    if (c.front().x != 0.0f || c.front().y != 0.0f)
        return Fail(why, "it starts at " + CellText(c.front()) + ", not at (0, 0)");
    // Indices count from 0, so a 6 x 5 grid ends at (5, 4). Exact comparison of floats works
    // because small whole numbers are represented exactly.
    const platform::Vector2 finish(static_cast<float>(cols - 1), static_cast<float>(rows - 1));
    if (c.back().x != finish.x || c.back().y != finish.y)
        return Fail(why, "it ends at " + CellText(c.back()) + ", not at " + CellText(finish));
    std::set<std::pair<int, int>> seen;
    for (size_t i = 0; i < c.size(); ++i) {
        const platform::Vector2 cell = c[i];
        // Comes before the cast to int in the duplicate check: otherwise 1.2 and 1 would count as
        // the same cell.
        if (!Whole(cell.x) || !Whole(cell.y) || cell.x < 0 || cell.y < 0 ||
            cell.x >= static_cast<float>(cols) || cell.y >= static_cast<float>(rows))
            return Fail(why, "cell " + std::to_string(i) + " " + CellText(cell) + " is not on the grid");
        // insert() reports false in `second` when the pair is already in the set, which means the
        // path has come back to a cell.
        if (!seen.insert({static_cast<int>(cell.x), static_cast<int>(cell.y)}).second)
            return Fail(why, "cell " + CellText(cell) + " comes twice");
        if (i > 0) {
            const float dx = std::fabs(cell.x - c[i - 1].x), dy = std::fabs(cell.y - c[i - 1].y);
            // The sum of both distances is 1 only for a straight step to a neighbour: (2, 0) to
            // (2, 1) gives 0 + 1. A diagonal step gives 2, and so does a jump over one cell.
            if (dx + dy != 1.0f)
                return Fail(why, "the step from " + CellText(c[i - 1]) + " to " + CellText(cell) +
                                     " is not one cell along a row or a column");
        }
    }
    return true;
}

// Kept paths stay in their order but close up over the gaps, so an index into the result can
// differ from the one logged, which counts in the input list. The result is empty when no path
// fits.
std::vector<MazePath> ValidMazePaths(const std::vector<MazePath>& paths, int cols, int rows,
                                     const std::string& label) {
    std::vector<MazePath> kept;
    for (size_t i = 0; i < paths.size(); ++i) {
        std::string why;
        if (IsMazePathValid(paths[i], cols, rows, &why)) {
            kept.push_back(paths[i]);
        } else {
            platform::Log::Error("MazeGame: " + label + " path " + std::to_string(i) + " is dropped: " + why);
        }
    }
    return kept;
}

MazePath FallbackMazePath(int cols, int rows) {
    MazePath path;
    for (int x = 0; x < cols; ++x) path.coords.emplace_back(static_cast<float>(x), 0.0f);
    // Starts at row 1 because the first loop has already added the top-right corner; starting at 0
    // would repeat that cell. The route has cols + rows - 1 cells, for example 10 on a 6 x 5 grid.
    for (int y = 1; y < rows; ++y)
        path.coords.emplace_back(static_cast<float>(cols - 1), static_cast<float>(y));
    return path;
}

// clang-format off
const std::vector<MazePath>& EasyMazePaths() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. All six routes only go right or down and hold 7 cells, the fewest that cross a 4 x 4
    // grid.
    static const std::vector<MazePath> paths = {
        Path({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {3, 3}}),
        Path({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}}),
        Path({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {3, 2}, {3, 3}}),
        Path({{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 3}, {3, 3}}),
        Path({{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 2}, {3, 2}, {3, 3}}),
        Path({{0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 2}, {2, 3}, {3, 3}}),
    };
    return paths;
}

const std::vector<MazePath>& MediumMazePaths() {
    // The shortest crossing of 5 x 4 takes 8 cells. The third and fifth routes climb back up in
    // column 2 and so hold 12 and 10.
    static const std::vector<MazePath> paths = {
        Path({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {3, 3}, {4, 3}}),
        Path({{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {4, 3}}),
        Path({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3}, {2, 2}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {4, 3}}),
        Path({{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {4, 3}}),
        Path({{0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {4, 2}, {4, 3}}),
        Path({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {4, 2}, {4, 3}}),
    };
    return paths;
}

const std::vector<MazePath>& HardMazePaths() {
    // The shortest crossing of 6 x 5 takes 10 cells; the first three routes double back and hold
    // 14, 16 and 14. Where a route doubles back, a free column or row must stay between its two
    // runs, or a later path cell would lie next to the last one tapped.
    static const std::vector<MazePath> paths = {
        Path({{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {5, 1}, {5, 2}, {5, 3},
              {5, 4}}),
        Path({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 4}, {2, 4}, {2, 3}, {2, 2}, {2, 1}, {3, 1}, {4, 1}, {5, 1},
              {5, 2}, {5, 3}, {5, 4}}),
        Path({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {2, 2}, {1, 2}, {1, 3}, {1, 4}, {2, 4}, {3, 4}, {4, 4},
              {5, 4}}),
        Path({{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 2}, {3, 2}, {3, 3}, {3, 4}, {4, 4}, {5, 4}}),
        Path({{0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 3}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}}),
        Path({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {3, 4}, {4, 4}, {5, 4}}),
    };
    return paths;
}
// clang-format on
