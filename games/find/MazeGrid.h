#pragma once
// The values of a maze's cells: a letter, a digit or a shape per cell, drawn by topic, and the target
// that the game writes along the path. Letter grids whose rows or columns spell a screened word are
// drawn again.

#include <string>
#include <vector>

#include "core/Constants.h"
#include "games/find/MazePath.h"

class MazeGrid {
public:
    // Draws of a letter grid before one that still spells a screened word is kept.
    static constexpr int kMaxLetterDraws = 50;

    int colCount = 0;
    int rowCount = 0;
    std::vector<std::vector<std::string>> letters;       // [column][row]
    std::vector<std::vector<Constants::SHAPES>> shapes;  // [column][row]
    std::string target;                                  // unset for shapes
    Constants::SHAPES shapeTarget = Constants::SHAPES::SQUARE;
    std::vector<Constants::SHAPES> availShapes;

    MazeGrid() = default;
    // For the active topic.
    MazeGrid(int cols, int rows);
    MazeGrid(int cols, int rows, Constants::GAME_CATEGORIES topic);
    // As the constructor, and for letters drawn again (at most kMaxLetterDraws times) while a row or a
    // column, read with the target on the path's cells, holds a screened word.
    static MazeGrid Screened(int cols, int rows, Constants::GAME_CATEGORIES topic, const MazePath& path);

    bool HoldsLetters() const { return !letters.empty(); }
    bool HoldsShapes() const { return !shapes.empty(); }
    // The rows left to right and the columns top to bottom, with the target on the path's cells.
    std::vector<std::string> LinesWithPath(const MazePath& path) const;
    bool IsClean(const MazePath& path) const;
};
