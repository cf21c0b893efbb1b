// Finds the collider a tap lands on. Sits on a camera object and can be switched off.

#include "platform/physics2d/Physics2DRaycaster.h"

#include <algorithm>
#include <tuple>

#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayer.h"
#include "platform/scene/GameObject.h"

namespace platform {

namespace {

// Larger is nearer the viewer.
std::tuple<int, int, float, uint64_t> OnTopKey(const Collider2D* c) {
    // A collider without a renderer still gets a place in the order, that of the default layer
    // with order 0.
    int layer = SortingLayer::DefaultIndex();
    int order = 0;
    if (const Renderer* r = c->GetComponent<Renderer>()) {
        layer = r->sortingLayerID();
        order = r->sortingOrder;
    }
    // The z is negated because the larger key wins: z -2 becomes 2 and beats z 1, which becomes
    // -1. The registration index settles full ties for the later created collider, the opposite of
    // the tie rule in OverlapPoint.
    return {layer, order, -c->transform()->position().z, c->registrationIndex()};
}

}  // namespace

std::vector<Collider2D*> Physics2DRaycaster::RaycastAll(Vector2 worldPoint) const {
    if (!isActiveAndEnabled()) return {};
    std::vector<Collider2D*> hits = Physics2D::OverlapPointAll(worldPoint);
    // The hits arrive ordered by z alone and then by age, so they are sorted again here, with
    // renderer layer and order ahead of z.
    std::sort(hits.begin(), hits.end(),
              [](const Collider2D* l, const Collider2D* r) { return OnTopKey(l) > OnTopKey(r); });
    return hits;
}

Collider2D* Physics2DRaycaster::Raycast(Vector2 worldPoint) const {
    const std::vector<Collider2D*> hits = RaycastAll(worldPoint);
    return hits.empty() ? nullptr : hits.front();
}

Collider2D* Physics2DRaycaster::RaycastScreen(Vector2 screenPoint) const {
    if (!isActiveAndEnabled()) return nullptr;
    const Camera* camera = GetComponent<Camera>();
    if (!camera) camera = Camera::main();
    if (!camera) return nullptr;
    // Only x and y matter here, since Raycast takes a Vector2 and the z of the converted point is
    // dropped.
    return Raycast(camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f}));
}

}  // namespace platform
