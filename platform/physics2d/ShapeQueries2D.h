#pragma once
// Point, contact and distance tests between world shapes of colliders (edges count as touching).

#include "platform/math/Math.h"
#include "platform/physics2d/Collider2D.h"

namespace platform::ShapeQueries2D {

// Distances this small count as touching, so shapes that share an edge touch.
inline constexpr float kContactSlop = 1e-4f;

bool Contains(const WorldShape2D& shape, Vector2 point);
bool Touch(const WorldShape2D& a, const WorldShape2D& b);
// Gap and closest points; isValid is left to the caller.
ColliderDistance2D Distance(const WorldShape2D& a, const WorldShape2D& b);
bool BoundsOverlap(const Bounds& a, const Bounds& b);

}  // namespace platform::ShapeQueries2D
