#pragma once
// A circle collider around `offset`; its radius grows with the larger of the object's x and y scale.

#include "platform/physics2d/Collider2D.h"

namespace platform {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    WorldShape2D ComputeWorldShape() const override;
};

}  // namespace platform
