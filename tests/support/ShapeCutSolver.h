#pragma once
// The shape-cutting game's solver and the pieces of it the game's tests use.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/math/Math.h"
#include "support/GameSolver.h"

class PelkCuttableShape;

namespace testing_support {

// The target is made, the game has started and the slicer takes the child's input.
bool ReadyToCut(const kit::Game& game);
// Whether two outlines are the same piece by the game's stated rule: as many corners, three in four of
// them in turn within 0.05 on each axis.
bool SameOutline(const std::vector<platform::Vector2>& a, const std::vector<platform::Vector2>& b);
// The edge points (by index) whose cut through the centre gives a piece with the target's outline, worked
// out on the shape's outline alone; none when no pair does.
std::optional<std::pair<int, int>> TargetCut(const kit::Game& game);
// The first pair whose cut gives no piece of the target's outline: a wrong answer.
std::optional<std::pair<int, int>> WrongCut(const kit::Game& game);
// A finger's way in world points from edge point i through the centre to edge point j, in small steps.
std::vector<platform::Vector3> CutFingerPath(const PelkCuttableShape& shape, int i, int j, float step = 0.1f);
bool SolveShapeCut(kit::Game& game, GameDriver& driver, std::string& why);

}  // namespace testing_support
