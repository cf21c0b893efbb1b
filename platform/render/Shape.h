#pragma once
// Vector shapes in the object's local space: filled or hollow discs, arcs, disc slices (pie wedges),
// lines, polylines and filled or hollow rectangles; one colour, a thickness for strokes.

#include <vector>

#include "platform/render/Renderer.h"

namespace platform {

enum class ShapeKind { Disc, Arc, DiscSlice, Line, Polyline, Rectangle };

class Shape : public Renderer {
public:
    ShapeKind kind = ShapeKind::Disc;
    Color color = Color::White();
    float thickness = 0.1f;  // arcs, lines, polylines, hollow discs and rectangles
    bool hollow = false;     // disc: a ring; rectangle: a border

    // Disc, arc, disc slice: radius of the centre line (arcs, rings) or of the edge (filled).
    float radius = 0.5f;
    // Degrees, counter-clockwise from +x; arcs and slices run from start to end.
    float angleStart = 0.0f;
    float angleEnd = 360.0f;

    // Line.
    Vector3 start{0, 0, 0};
    Vector3 end{1, 0, 0};

    // Polyline.
    std::vector<Vector3> points;
    bool closed = false;

    // Rectangle, centred on the object.
    float width = 1.0f;
    float height = 1.0f;
    float cornerRadius = 0.0f;

    Bounds bounds() const override;
    void Draw(DrawList& list, const DrawItemDesc& base) override;

    // Local-space triangles (3 vertices each) of the current shape; exposed for tests.
    std::vector<Vector3> BuildTriangles() const;
};

}  // namespace platform
