#pragma once
// The tracing game's solver and the pieces of it the game's tests use.

#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "support/GameSolver.h"

class TracingGameView;

namespace testing_support {

// The tracer is on screen at its full size, allowed, not hopping, and the input gate is open.
bool TracerReady(const TracingGameView& game);
// World points from the tracer along the active stroke to its end, `step` stroke units apart.
std::vector<platform::Vector3> StrokeFingerPath(const TracingGameView& game, float step);
// Drags the tracer along the active stroke to its end; false when there is nothing to drag.
bool TraceActiveStroke(const TracingGameView& game, GameDriver& driver);
bool SolveTracing(kit::Game& game, GameDriver& driver, std::string& why);

}  // namespace testing_support
