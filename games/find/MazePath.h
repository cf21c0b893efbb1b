#pragma once
// One route through a maze as the editor lists it: the cells from the start corner to the finish
// corner, one step along a row or a column at a time. The authored routes of each grid live here too.

#include <string>
#include <vector>

#include "platform/math/Math.h"

struct MazePath {
    std::vector<platform::Vector2> coords;  // x = column, y = row, whole numbers
};

// Whether the path fits a grid of `cols` x `rows`: it starts at (0, 0), ends at the opposite corner,
// moves one cell along a row or a column per step, never comes back to a cell and holds at least three
// cells. When it does not, `why` says what is wrong.
bool IsMazePathValid(const MazePath& path, int cols, int rows, std::string* why = nullptr);

// The paths of `paths` that fit the grid; each one dropped is logged as an error naming `label`.
std::vector<MazePath> ValidMazePaths(const std::vector<MazePath>& paths, int cols, int rows,
                                     const std::string& label);

// A route that fits any grid of at least 2 x 2: along the top row, then down the last column.
MazePath FallbackMazePath(int cols, int rows);

// The authored routes: difficulty 1 on 4 x 4, 2 on 5 x 4, 3 on 6 x 5. No route runs beside itself, so
// the only target cell next to the last one tapped is always the right one.
const std::vector<MazePath>& EasyMazePaths();
const std::vector<MazePath>& MediumMazePaths();
const std::vector<MazePath>& HardMazePaths();
