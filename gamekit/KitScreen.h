#pragma once
// Where the screen's edges are in the world, through the main camera. Without a camera the edges of a
// 10-unit-high 16:9 view centred on the origin stand in, with one warning.

#include "platform/math/Math.h"

namespace kit {

// World y of the screen's top and bottom edges.
float ScreenTopY();
float ScreenBottomY();
// The world point of a viewport point (0..1 from the bottom-left), z 0.
platform::Vector3 ViewportToWorld(platform::Vector2 viewport);

}  // namespace kit
