#pragma once
// Triangulates a polygon by ear clipping and maps its points onto a sprite's texture rectangle.

#include <vector>

#include "platform/geom/Polygon2D.h"
#include "platform/math/Math.h"

namespace platform {

struct PolygonMesh {
    std::vector<Vector2> vertices;
    std::vector<Vector2> uvs;    // one per vertex
    std::vector<int> triangles;  // counter-clockwise index triples

    // Index triples into `polygon` (either winding; triangles come out counter-clockwise). Collinear
    // points are skipped without a triangle. A polygon that is not simple is fanned from what is
    // left, with a warning, rather than looping forever.
    static std::vector<int> Triangulate(const Polygon& polygon);

    // Mesh of `polygon` in the same local units as `spriteRect`, the rectangle the sprite covers;
    // texture coordinates are interpolated between the sprite's bottom-left and top-right ones, so a
    // piece cut from the sprite shows the part of the picture it was cut from.
    static PolygonMesh Build(const Polygon& polygon, const Rect& spriteRect, Vector2 uvBottomLeft,
                             Vector2 uvTopRight);
};

}  // namespace platform
