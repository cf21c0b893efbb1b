#pragma once
// Transform moves the characters tween: thin wrappers over generic tweens, each targeting its transform
// so the tween dies with the object.

#include "platform/math/Math.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace chartween {

inline platform::Tween MoveLocal(platform::Transform* t, platform::Vector3 to, float duration) {
    return platform::Tween::To<platform::Vector3>([t] { return t->localPosition(); },
                                                  [t](platform::Vector3 v) { t->SetLocalPosition(v); }, to,
                                                  duration)
        .SetTarget(t);
}

inline platform::Tween MoveWorldY(platform::Transform* t, float toY, float duration) {
    return platform::Tween::To<float>([t] { return t->position().y; },
                                      [t](float y) {
                                          platform::Vector3 p = t->position();
                                          p.y = y;
                                          t->SetPosition(p);
                                      },
                                      toY, duration)
        .SetTarget(t);
}

inline platform::Tween ScaleLocal(platform::Transform* t, platform::Vector3 to, float duration) {
    return platform::Tween::To<platform::Vector3>([t] { return t->localScale(); },
                                                  [t](platform::Vector3 v) { t->SetLocalScale(v); }, to,
                                                  duration)
        .SetTarget(t);
}

// Turns the local rotation about z to `degrees` the shortest way from wherever it stands at the start.
inline platform::Tween RotateLocalZ(platform::Transform* t, float degrees, float duration) {
    return platform::Tween::To<float>(
               [t, degrees] {
                   const float now = t->localEulerAngles().z;
                   return degrees - platform::Mathf::DeltaAngle(now, degrees);
               },
               [t](float z) { t->SetLocalRotation(platform::Quaternion::Euler(0, 0, z)); }, degrees, duration)
        .SetTarget(t);
}

}  // namespace chartween
