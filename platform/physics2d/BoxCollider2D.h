#pragma once
// A rectangle collider: `size` around `offset` in the object's local space; turns and scales with it.

#include "platform/math/Math.h"
#include "platform/physics2d/Collider2D.h"

namespace platform {

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1.0f, 1.0f};

    WorldShape2D ComputeWorldShape() const override;
};

}  // namespace platform
