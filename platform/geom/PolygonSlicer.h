#pragma once
// Cuts a simple polygon along a dragged polyline into canonical pieces.

#include <vector>

#include "platform/geom/Polygon2D.h"
#include "platform/math/Math.h"

namespace platform {

class PolygonSlicer {
public:
    // Splits `polygon` (either winding) along `cut`. Every stretch of the cut that runs through the
    // polygon's inside from boundary to boundary splits one piece in two; the cut may pass through
    // vertices and its ends may lie on the boundary or outside it. Pieces are canonical (see
    // Polygon2D::Canonical) and sorted by their vertices (y, then x), so a cut and the same cut drawn
    // backwards give the same list. Returns an empty list when the cut splits nothing. `reach` pushes
    // both ends of the cut outward along their end segments, so a drag that stops just short of the
    // edge still cuts.
    static std::vector<Polygon> Slice(const Polygon& polygon, const std::vector<Vector2>& cut,
                                      float reach = 0.0f);

    // One stretch of a cut: first and last points on the boundary, the rest strictly inside.
    using Chord = std::vector<Vector2>;
    // The stretches of `cut` that run through the inside of `polygon`, in cut order.
    static std::vector<Chord> FindChords(const Polygon& polygon, const std::vector<Vector2>& cut);
};

}  // namespace platform
