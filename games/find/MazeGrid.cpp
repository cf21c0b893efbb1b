// Maze cell values by topic, and the screening of letter grids.

#include "games/find/MazeGrid.h"

#include "core/GameManager.h"
#include "core/RandomUtil.h"
#include "gamekit/BadWordList.h"
#include "gamekit/GameContext.h"
#include "gamekit/KitFind.h"
#include "platform/log/Log.h"

namespace {

using Topic = Constants::GAME_CATEGORIES;
using Shape = Constants::SHAPES;

constexpr int kDigitCount = 9;  // 0 to 8: the digit 9 is never drawn

using kit::ActiveTopic;

}  // namespace

// Reads the active topic once, at the call, and hands it to the constructor below. No word
// screening happens on this route; only Screened adds it.
MazeGrid::MazeGrid(int cols, int rows) : MazeGrid(cols, rows, ActiveTopic()) {}

// Fills either `letters` or `shapes`, never both, and HoldsLetters and HoldsShapes go by which of
// them is non-empty. The target value is drawn first and then kept out of the cells, so that it
// stands out once it is written along the path.
MazeGrid::MazeGrid(int cols, int rows, Topic topic)
    : colCount(cols), rowCount(rows), availShapes{Shape::SQUARE,    Shape::CIRCLE,  Shape::TRIANGLE,
                                                  Shape::RECTANGLE, Shape::DIAMOND, Shape::OVAL} {
    // Must come before the casts: a negative size turned into size_t would ask for a huge vector.
    // Both value grids stay empty, so HoldsLetters and HoldsShapes are false.
    if (cols <= 0 || rows <= 0) return;
    const auto columns = static_cast<size_t>(cols);
    const auto cells = static_cast<size_t>(rows);
    switch (topic) {
        case Topic::READING: {
            const char t = RandomUtil::RandomLetter();
            target = std::string(1, t);
            letters.assign(columns, std::vector<std::string>(cells));
            for (int r = 0; r < rows; ++r) {
                for (int c = 0; c < cols; ++c) {
                    // The exclusion is given as an index counted from 'a', so a target of 'd' is
                    // passed as 3.
                    letters[static_cast<size_t>(c)][static_cast<size_t>(r)] =
                        std::string(1, RandomUtil::RandomLetterExcluding({t - 'a'}, false));
                }
            }
            break;
        }
        case Topic::MATH: {
            const int t = RandomUtil::RandomIntInRange(0, kDigitCount);
            target = std::to_string(t);
            // Digits are stored as text in `letters`, so a math grid also answers true to
            // HoldsLetters and goes through the same screening as letters.
            letters.assign(columns, std::vector<std::string>(cells));
            for (int r = 0; r < rows; ++r) {
                for (int c = 0; c < cols; ++c) {
                    letters[static_cast<size_t>(c)][static_cast<size_t>(r)] =
                        std::to_string(RandomUtil::RandomIntInRangeExcluding(0, kDigitCount, {t}));
                }
            }
            break;
        }
        case Topic::MISC: {
            const int count = static_cast<int>(availShapes.size());
            const int k0 = RandomUtil::RandomIntInRange(0, count);
            shapeTarget = availShapes[static_cast<size_t>(k0)];
            shapes.assign(columns, std::vector<Shape>(cells, shapeTarget));
            for (int r = 0; r < rows; ++r) {
                for (int c = 0; c < cols; ++c) {
                    // Starts equal to the target's index so that the loop draws at least once. It
                    // can end only because `availShapes` lists more than one shape.
                    int k = k0;
                    while (k == k0) k = RandomUtil::RandomIntInRange(0, count);
                    shapes[static_cast<size_t>(c)][static_cast<size_t>(r)] =
                        availShapes[static_cast<size_t>(k)];
                }
            }
            break;
        }
        // Any other topic leaves the grid sized but without values.
        default:
            break;
    }
}

// `draw` counts the grids made so far, the first included. An unclean grid 1 leads to grid 2, and
// an unclean grid 50 ends the loop with a warning, so the caller gets a grid in every case. A
// shape grid or an empty one skips the loop.
MazeGrid MazeGrid::Screened(int cols, int rows, Topic topic, const MazePath& path) {
    MazeGrid grid(cols, rows, topic);
    for (int draw = 1; grid.HoldsLetters() && !grid.IsClean(path); ++draw) {
        if (draw >= kMaxLetterDraws) {
            platform::Log::Warning("MazeGrid: no clean letter grid in " + std::to_string(kMaxLetterDraws) +
                                   " draws; the last one is kept");
            break;
        }
        // The whole grid is replaced, target included, so the target must be read from the
        // returned grid.
        grid = MazeGrid(cols, rows, topic);
    }
    return grid;
}

std::vector<std::string> MazeGrid::LinesWithPath(const MazePath& path) const {
    if (!HoldsLetters()) return {};
    // Works on a copy: the stored cells keep their drawn values, and the target is laid over them
    // just for this reading. With target "a" at (1, 0), a row drawn as "bxk" is read as "bak".
    auto cells = letters;
    for (const platform::Vector2& p : path.coords) {
        const int c = static_cast<int>(p.x), r = static_cast<int>(p.y);
        // Path cells off the grid are skipped, so a path that was not validated cannot write out
        // of bounds.
        if (c >= 0 && c < colCount && r >= 0 && r < rowCount)
            cells[static_cast<size_t>(c)][static_cast<size_t>(r)] = target;
    }
    std::vector<std::string> lines;
    for (int r = 0; r < rowCount; ++r) {
        std::string line;
        for (int c = 0; c < colCount; ++c) line += cells[static_cast<size_t>(c)][static_cast<size_t>(r)];
        lines.push_back(line);
    }
    for (int c = 0; c < colCount; ++c) {
        std::string line;
        for (int r = 0; r < rowCount; ++r) line += cells[static_cast<size_t>(c)][static_cast<size_t>(r)];
        lines.push_back(line);
    }
    return lines;
}

// A line passes when checkString returns true, and the first one that fails settles the result.
// Without letters there are no lines, so the grid counts as clean.
bool MazeGrid::IsClean(const MazePath& path) const {
    const BadWordList& filter = BadWordList::Instance();
    for (const std::string& line : LinesWithPath(path)) {
        if (!filter.checkString(line)) return false;
    }
    return true;
}
