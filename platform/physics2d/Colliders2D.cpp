// World shapes of the box, circle and polygon colliders.

#include <algorithm>
#include <cmath>

#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/scene/Transform.h"

namespace platform {

namespace {

// Without a transform the depth is 0, matching ToWorld(), which then takes local points as world
// points.
float DepthOf(const Collider2D& c) { return c.transform() ? c.transform()->position().z : 0.0f; }

Vector2 ToWorld(const Collider2D& c, Vector2 local) {
    return c.transform() ? Vector2(c.transform()->TransformPoint(Vector3(local))) : local;
}

WorldShape2D PolygonShape(const Collider2D& c, const Polygon& local) {
    WorldShape2D shape;
    Polygon& world = shape.polygon;
    world.reserve(local.size());
    // The offset is added before the transform, so it turns and scales with the object.
    for (const Vector2& p : local) world.push_back(ToWorld(c, p + c.offset));
    // Kept because Clean() may leave no points. The empty shape then still reports a zero-size box
    // at its first point instead of at the origin.
    const Vector2 first = world.empty() ? Vector2{} : world[0];
    Polygon2D::Clean(world);
    const float z = DepthOf(c);
    if (shape.polygon.empty()) {
        shape.bounds.center = {first.x, first.y, z};
        return shape;
    }
    Vector2 lo = shape.polygon[0];
    Vector2 hi = shape.polygon[0];
    for (const Vector2& p : shape.polygon) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    shape.bounds.center = {(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, z};
    shape.bounds.extents = {(hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f, 0.0f};
    if (shape.polygon.size() == 4) {
        auto onCorner = [&](Vector2 p) {
            // Exact comparison works because lo and hi are copied from these same points. A square
            // turned by 45 degrees has a point such as (0, -1) in bounds of -1..1, whose x is on
            // neither side, so it stays a general polygon.
            return (p.x == lo.x || p.x == hi.x) && (p.y == lo.y || p.y == hi.y);
        };
        shape.isAxisAlignedBox = std::all_of(shape.polygon.begin(), shape.polygon.end(), onCorner);
    }
    return shape;
}

}  // namespace

WorldShape2D BoxCollider2D::ComputeWorldShape() const {
    // A negative size gives the same box as a positive one and keeps the corner order below.
    const Vector2 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    return PolygonShape(*this, {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}});
}

WorldShape2D CircleCollider2D::ComputeWorldShape() const {
    WorldShape2D shape;
    shape.isCircle = true;
    shape.center = ToWorld(*this, offset);
    float scale = 1.0f;
    if (transform()) {
        const Vector3 s = transform()->lossyScale();
        // A circle stays a circle under uneven scale: radius 0.5 with scale (2, -3) becomes 1.5.
        scale = std::max(std::fabs(s.x), std::fabs(s.y));
    }
    // A negative radius becomes 0, which IsEmpty() reports as no shape.
    shape.radius = std::max(0.0f, radius) * scale;
    shape.bounds.center = {shape.center.x, shape.center.y, DepthOf(*this)};
    shape.bounds.extents = {shape.radius, shape.radius, 0.0f};
    return shape;
}

WorldShape2D PolygonCollider2D::ComputeWorldShape() const { return PolygonShape(*this, points); }

}  // namespace platform
