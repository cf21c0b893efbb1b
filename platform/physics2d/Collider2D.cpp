// Base of the 2D colliders: a shape in the object's local space, placed in the world by its transform.

#include "platform/physics2d/Collider2D.h"

#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/ShapeQueries2D.h"

namespace platform {

// Runs before the derived collider is built, so registration may store the handle but must not
// call ComputeWorldShape() yet.
Collider2D::Collider2D() : registrationIndex_(detail::RegisterCollider(this)) {}

// Nothing is unregistered here; Compact() in the physics world later drops handles that have gone
// dead.
Collider2D::~Collider2D() = default;

Bounds Collider2D::bounds() const {
    if (!isActiveAndEnabled()) return {};
    return ComputeWorldShape().bounds;
}

bool Collider2D::BoundsContainPoint(Vector2 worldPoint) const {
    if (!isActiveAndEnabled()) return false;
    const Bounds b = ComputeWorldShape().bounds;
    // The box's own z fills the third coordinate; the x and y test does not read it.
    return b.Contains({worldPoint.x, worldPoint.y, b.center.z});
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    if (!isActiveAndEnabled()) return false;
    return ShapeQueries2D::Contains(ComputeWorldShape(), worldPoint);
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    if (!other || other == this || !isActiveAndEnabled() || !other->isActiveAndEnabled()) return false;
    return ShapeQueries2D::Touch(ComputeWorldShape(), other->ComputeWorldShape());
}

ColliderDistance2D Collider2D::Distance(const Collider2D* other) const {
    // An invalid result also has distance 0, the same as touching, so callers must read isValid
    // before the distance.
    if (!other || other == this || !isActiveAndEnabled() || !other->isActiveAndEnabled()) return {};
    const WorldShape2D a = ComputeWorldShape();
    const WorldShape2D b = other->ComputeWorldShape();
    if (a.IsEmpty() || b.IsEmpty()) return {};
    ColliderDistance2D out = ShapeQueries2D::Distance(a, b);
    // Set only here, after both colliders and both shapes have passed the checks above.
    out.isValid = true;
    return out;
}

}  // namespace platform
