#pragma once
// What the word search shows that a player reads: the grid of letters and the words to find.

#include <memory>
#include <string>
#include <vector>

#include "games/words/WordGridPuzzle.h"
#include "games/words/WordSearchTile.h"
#include "platform/scene/Ref.h"

struct WordSearchGameView {
    std::shared_ptr<WordGridPuzzle> bestGrid;
    std::vector<std::vector<platform::Ref<WordSearchTile>>> gameTiles;  // [column][row]
    int gridWidth = 3;
    int gridHeight = 3;
    std::vector<std::string> words;
    std::vector<bool> wordsFound;
    std::vector<std::vector<platform::Ref<WordSearchTile>>> correctWordTiles;  // each word's tiles in order

    // Null outside the grid.
    WordSearchTile* TileAt(int column, int row) const {
        if (column < 0 || row < 0 || column >= static_cast<int>(gameTiles.size())) return nullptr;
        const auto& c = gameTiles[static_cast<size_t>(column)];
        if (row >= static_cast<int>(c.size())) return nullptr;
        return c[static_cast<size_t>(row)].get();
    }
};
