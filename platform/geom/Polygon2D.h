#pragma once
// Plain 2D polygon helpers shared by the slicer, the triangulator and the polygon collider.

#include <vector>

#include "platform/math/Math.h"

namespace platform {

// A polygon is its vertex loop; the closing edge from the last vertex back to the first is implied.
using Polygon = std::vector<Vector2>;

namespace Polygon2D {
// Points closer than this count as the same point; edges closer than this count as touching.
inline constexpr float kEpsilon = 1e-4f;

float Cross(Vector2 a, Vector2 b);
// Positive for counter-clockwise loops.
float SignedArea(const Polygon& polygon);
// Inside or on the boundary (within kEpsilon).
bool Contains(const Polygon& polygon, Vector2 point);
// Inside and farther than kEpsilon from every edge.
bool ContainsStrictly(const Polygon& polygon, Vector2 point);
float DistanceToBoundary(const Polygon& polygon, Vector2 point);
Vector2 ClosestPointOnSegment(Vector2 a, Vector2 b, Vector2 point, float* t = nullptr);
// Drops repeated points (also across the closing edge) and makes the loop counter-clockwise.
Polygon Cleaned(const Polygon& polygon);
void Clean(Polygon& polygon);  // the same, in place
// Counter-clockwise, starting from the vertex with the lowest y (then lowest x), so that two pieces
// with the same outline list the same points in the same order.
Polygon Canonical(const Polygon& polygon);
}  // namespace Polygon2D

}  // namespace platform
