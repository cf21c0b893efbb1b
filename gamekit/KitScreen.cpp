// Screen edges in the world.

#include "gamekit/KitScreen.h"

#include "platform/log/Log.h"
#include "platform/render/Camera.h"

namespace kit {
namespace {
// Converts viewport points to world points on the z 0 plane, through the main camera or, without
// one, through a fixed view built from these two constants. The top and bottom edges are the y of
// the right-hand corner points.
constexpr float kFallbackHalfHeight = 5.0f;
constexpr float kFallbackAspect = 16.0f / 9.0f;

platform::Camera* MainCamera() {
    platform::Camera* camera = platform::Camera::main();
    static bool warned = false;
    if (!camera && !warned) {
        warned = true;
        platform::Log::Warning("No main camera to find the screen's edges; a 10-unit view is assumed");
    }
    return camera;
}
}  // namespace

platform::Vector3 ViewportToWorld(platform::Vector2 viewport) {
    if (platform::Camera* camera = MainCamera()) {
        platform::Vector3 p = camera->ViewportToWorldPoint(platform::Vector3(viewport.x, viewport.y, 0.0f));
        return platform::Vector3(p.x, p.y, 0.0f);
    }
    const float h = kFallbackHalfHeight, w = h * kFallbackAspect;
    // Maps 0..1 to -1..1 and scales by the half size: (0.5, 0.5) gives the origin, (1, 1) gives
    // about (8.89, 5).
    return platform::Vector3((viewport.x * 2.0f - 1.0f) * w, (viewport.y * 2.0f - 1.0f) * h, 0.0f);
}

float ScreenTopY() { return ViewportToWorld(platform::Vector2(1.0f, 1.0f)).y; }

float ScreenBottomY() { return ViewportToWorld(platform::Vector2(1.0f, 0.0f)).y; }

}  // namespace kit
