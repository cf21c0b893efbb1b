#pragma once
// The shape-matching game's solver and the pieces of it the game's tests use.

#include <string>

#include "support/GameSolver.h"

class ShapePlaceGameView;
class ShapePlaceTile;
class ShapeTarget;

namespace testing_support {

// An unsolved tile standing at home while the game takes drops, or null.
ShapePlaceTile* TileToPlace(const ShapePlaceGameView& game);
// An unsolved outline drawn with the tile's shape and size (or, with `matching` false, another), or null.
ShapeTarget* OutlineFor(const ShapePlaceGameView& game, const ShapePlaceTile& tile, bool matching = true);
// Drags the tile from where it stands onto the outline and lets go.
void DropOn(GameDriver& driver, const ShapePlaceTile& tile, const ShapeTarget& outline);
bool SolveShapePlace(kit::Game& game, GameDriver& driver, std::string& why);

}  // namespace testing_support
