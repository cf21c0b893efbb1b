#pragma once
// The 2D physics world: point queries over every active collider, and the trigger step that reports
// enter / stay / exit once per frame.
//
// Trigger rules: a pair of active, enabled colliders on different objects, at least one of them a
// trigger, is in contact while their shapes touch (edges included). The first frame of contact sends
// OnTriggerEnter2D, every later frame OnTriggerStay2D, and the first frame without contact (shapes
// apart, a collider disabled or its object deactivated, isTrigger cleared) OnTriggerExit2D. Each
// event goes to every live component of both objects (switched-off ones too), each side given the
// other collider. Events of one step go out in a fixed order: exits first, then enters and stays,
// pairs ordered by the colliders' registration (creation) order, the earlier collider's object first.
// A pair whose collider was destroyed ends silently: nothing is sent for it, to either side.

#include <cstddef>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

class Collider2D;

class Physics2D {
public:
    // Whether point queries see trigger colliders (they do unless switched off).
    static bool queriesHitTriggers;

    // The active collider whose shape holds the point, lowest z first, then the earliest created;
    // null when there is none.
    static Collider2D* OverlapPoint(Vector2 point);
    // Every active collider whose shape holds the point, in the same order.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point);
    static bool IsTouching(const Collider2D* a, const Collider2D* b);

    // Runs the trigger step now. The engine runs it once per frame, in the physics phase.
    static void Simulate();
    // Trigger contacts found by the last step.
    static size_t contactCount();
};

namespace detail {
// Called by every collider at construction; returns its registration index.
uint64_t RegisterCollider(Collider2D* collider);
}  // namespace detail

}  // namespace platform
