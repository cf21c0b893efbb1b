#pragma once
// What the maze shows that a player reads: its grid of cells and whether the end has begun.

#include <vector>

#include "platform/scene/Ref.h"

class MazeTile;

struct MazeGameView {
    int gridWidth = 6;
    int gridHeight = 5;
    std::vector<std::vector<platform::Ref<MazeTile>>> gameGrid;  // [column][row]
    // Set once the path is complete: from then on a touch changes nothing.
    bool endAnimStarted = false;
};
