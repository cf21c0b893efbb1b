#pragma once
// A point a cut is steered through: an edge point of a cuttable shape or its centre. Its box collider
// says where a finger on the guide paths counts as reaching it.

#include "platform/math/Math.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class PelkSlicerControlPoint : public platform::Component {
public:
    bool isCenter = false;  // template: marks the centre point
    platform::Ref<platform::BoxCollider2D> collider;

    // True when pt lies in the collider's box in x and y.
    bool CheckIntersect(platform::Vector2 pt) const;

protected:
    void Awake() override;
};
