#pragma once
// A polygon collider: one outline of local points (either winding, concave allowed), moved by `offset`.

#include <vector>

#include "platform/geom/Polygon2D.h"
#include "platform/physics2d/Collider2D.h"

namespace platform {

class PolygonCollider2D : public Collider2D {
public:
    // The outline in the collider's own coordinates, as it was given.
    Polygon points;

    WorldShape2D ComputeWorldShape() const override;
};

}  // namespace platform
