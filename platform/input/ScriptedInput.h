#pragma once
// Touches made up by tests and tools: taps and drags at screen points or at world points (converted
// through the main camera when scripted). Each gesture is its own finger and starts on the next frame.

#include <vector>

#include "platform/math/Math.h"

namespace platform {

namespace ScriptedInput {
// Began on the next frame, Stationary while held, Ended holdFrames frames later.
void TapScreen(Vector2 screen, int holdFrames = 1);
void TapWorld(Vector3 world, int holdFrames = 1);
// Began at the first point, then Moved each frame along the path for `frames` frames, ending on the
// last point; Ended on the frame after.
void DragScreen(const std::vector<Vector2>& points, int frames);
void DragWorld(const std::vector<Vector3>& points, int frames);
// True while a scripted gesture still has frames to play.
bool Busy();
void Clear();
}  // namespace ScriptedInput

}  // namespace platform
