// Orthographic camera conversions.
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"

namespace platform {

namespace {
std::vector<Camera*>& Registry() {
    // A function-local static is built on first use, so a camera constructed during static
    // initialisation still finds the list ready. Cameras stay in construction order, which decides
    // the fallback in main().
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera::Camera() { Registry().push_back(this); }
Camera::~Camera() { std::erase(Registry(), this); }

const std::vector<Camera*>& Camera::allCameras() { return Registry(); }

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Registry()) {
        // The null test must come first, since the tests after it use the game object.
        if (!c->gameObject() || !c->isActiveAndEnabled() || c->gameObject()->IsPendingDestroy()) continue;
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        // The loop goes on after noting a fallback, because a tagged camera may come later in the
        // list.
        if (!first) first = c;
    }
    return first;
}

float Camera::aspect() const {
    // Zero stands for "no override"; SetAspect turns zero and negative values into it, so they
    // also go back to following the screen.
    if (aspectOverride_ > 0.0f) return aspectOverride_;
    return static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, Screen::height()));
}

void Camera::SetAspect(float value) { aspectOverride_ = value > 0.0f ? value : 0.0f; }

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

Rect Camera::WorldRect() const {
    // The lower limit keeps the view's height above zero, as WorldToViewportPoint and View divide
    // by it. A size of 5 at aspect 2 gives a rectangle 20 wide and 10 high.
    const float size = std::max(orthographicSize, 1e-4f);
    const float halfW = size * aspect();
    const Vector3 c = transform() ? transform()->position() : Vector3{};
    return Rect(c.x - halfW, c.y - size, halfW * 2, size * 2);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const Rect r = WorldRect();
    const float camZ = transform() ? transform()->position().z : 0.0f;
    // Viewport (0,0) is the view's bottom-left corner and (1,1) its top-right. A camera at z -10
    // with v.z 10 gives world z 0.
    return {r.x + v.x * r.width, r.y + v.y * r.height, camZ + v.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
    const Rect r = WorldRect();
    const float camZ = transform() ? transform()->position().z : 0.0f;
    return {(w.x - r.x) / r.width, (w.y - r.y) / r.height, w.z - camZ};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }
Vector3 Camera::WorldToScreenPoint(Vector3 w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }

ViewTransform Camera::View() const {
    const Rect r = WorldRect();
    ViewTransform v;
    v.a = static_cast<float>(pixelWidth()) / r.width;
    v.d = static_cast<float>(pixelHeight()) / r.height;
    // The offset moves the view's bottom-left corner to pixel (0,0). A view from x -5 to 5 on 1000
    // pixels has a = 100 and tx = 500, so world x 0 lands on pixel 500.
    v.tx = -r.x * v.a;
    v.ty = -r.y * v.d;
    return v;
}

}  // namespace platform
