#pragma once
// Base of the 2D colliders: a shape in the object's local space, placed in the world by its transform.
// Queries read the transform each time, so moving an object moves its collider at once.

#include <cstdint>

#include "platform/geom/Polygon2D.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace platform {

// A collider's shape in world space: a circle, or a polygon (boxes become four-point polygons).
struct WorldShape2D {
    bool isCircle = false;
    Vector2 center;       // circle centre
    float radius = 0.0f;  // circle radius
    Polygon polygon;      // counter-clockwise; empty for circles
    Bounds bounds;
    bool isAxisAlignedBox = false;  // the polygon is exactly its bounds: contact is a box test
    bool IsEmpty() const { return isCircle ? radius <= 0.0f : polygon.size() < 3; }
};

// Result of Collider2D::Distance.
struct ColliderDistance2D {
    bool isValid = false;       // both colliders active, enabled and with a shape
    bool isOverlapped = false;  // the shapes touch or overlap
    float distance = 0.0f;      // gap between the shapes; 0 when they touch or overlap
    Vector2 pointA;             // closest point on this collider ...
    Vector2 pointB;             // ... and on the other; when overlapped, one point inside both
};

class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    Vector2 offset;          // shape centre in the object's local space
    bool isTrigger = false;  // reports enter / stay / exit to both objects

    // World axis-aligned box (z from the object's position, no depth); a zero box at the origin while
    // the collider is not active and enabled.
    Bounds bounds() const;
    // The touch hit test: the point lies inside the world box in x and y. False while the collider is
    // not active and enabled.
    bool BoundsContainPoint(Vector2 worldPoint) const;
    // Exact shape tests in world space (edges included). False while not active and enabled.
    bool OverlapPoint(Vector2 worldPoint) const;
    bool IsTouching(const Collider2D* other) const;
    ColliderDistance2D Distance(const Collider2D* other) const;

    // The shape in world space, whatever the enabled state.
    virtual WorldShape2D ComputeWorldShape() const = 0;

    // Registration order; ties in queries and the order of trigger callbacks follow it.
    uint64_t registrationIndex() const { return registrationIndex_; }

private:
    uint64_t registrationIndex_ = 0;
};

}  // namespace platform
