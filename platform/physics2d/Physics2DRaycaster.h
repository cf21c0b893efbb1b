#pragma once
// Finds the collider a tap lands on. Sits on a camera object; switching it off stops taps reaching
// world colliders (the UI takes them instead).

#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace platform {

class Collider2D;

class Physics2DRaycaster : public Component {
public:
    // Every active collider whose shape holds the world point, top-most first: the collider's own
    // renderer by sorting layer, then order in layer (higher on top), then nearer z, then the later
    // created. Empty while this raycaster is not active and enabled.
    std::vector<Collider2D*> RaycastAll(Vector2 worldPoint) const;
    // The top-most of those, or null.
    Collider2D* Raycast(Vector2 worldPoint) const;
    // The same for a screen point (pixels from the bottom-left), through the camera on this object,
    // else the main camera; null without a camera.
    Collider2D* RaycastScreen(Vector2 screenPoint) const;
};

}  // namespace platform
