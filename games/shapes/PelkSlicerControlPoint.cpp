// A cut's control point: the box test of a finger position.

#include "games/shapes/PelkSlicerControlPoint.h"

#include "platform/scene/GameObject.h"

void PelkSlicerControlPoint::Awake() { collider = GetComponent<platform::BoxCollider2D>(); }

bool PelkSlicerControlPoint::CheckIntersect(platform::Vector2 pt) const {
    const platform::BoxCollider2D* box = collider.get();
    // An inactive collider has an empty box at the origin, which would still contain the origin.
    if (!box || !box->isActiveAndEnabled()) return false;
    const platform::Bounds bounds = box->bounds();
    return bounds.Contains(platform::Vector3(pt.x, pt.y, bounds.center.z));
}
