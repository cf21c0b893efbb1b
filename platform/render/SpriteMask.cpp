// Sprite masks add a mask item: drawn nowhere, read by the backend's mask test.
#include "platform/render/SpriteMask.h"

#include "platform/scene/Transform.h"

namespace platform {

// Turns the mask's sprite into one world-space quad flagged as a mask, and reports the world box
// around the same four corners. Without a sprite or transform, bounds falls back to the base class
// and Draw adds nothing. Draw starts from the caller's item description and overrides the
// mask-related fields, so the rest carries over.
Bounds SpriteMask::bounds() const {
    if (!sprite || !transform()) return Renderer::bounds();
    const Matrix4x4& m = transform()->localToWorldMatrix();
    const Bounds local = sprite->bounds();
    const Vector3 lo = local.min(), hi = local.max();
    Bounds b{m.MultiplyPoint(lo), {}};
    b.Encapsulate(m.MultiplyPoint({lo.x, hi.y, 0}));
    b.Encapsulate(m.MultiplyPoint({hi.x, hi.y, 0}));
    b.Encapsulate(m.MultiplyPoint({hi.x, lo.y, 0}));
    return b;
}

void SpriteMask::Draw(DrawList& list, const DrawItemDesc& base) {
    if (!sprite || !transform()) return;
    DrawItemDesc d = base;
    d.texture = sprite->texture();
    d.isMask = true;
    // Overrides whatever the base item holds, so that a mask is not itself cut by other masks.
    d.maskInteraction = SpriteMaskInteraction::None;
    d.alphaCutoff = alphaCutoff;
    d.maskRange.custom = isCustomRangeActive;
    d.maskRange.front = {frontSortingLayerID, frontSortingOrder};
    d.maskRange.back = {backSortingLayerID, backSortingOrder};
    const Matrix4x4& m = transform()->localToWorldMatrix();
    const Bounds local = sprite->bounds();
    const Vector3 lo = local.min(), hi = local.max();
    const Color c = Color::White();
    const DrawVertex q[4] = {
        {m.MultiplyPoint({lo.x, lo.y, 0}), sprite->UvAt({0, 0}), c},
        {m.MultiplyPoint({lo.x, hi.y, 0}), sprite->UvAt({0, 1}), c},
        {m.MultiplyPoint({hi.x, hi.y, 0}), sprite->UvAt({1, 1}), c},
        {m.MultiplyPoint({hi.x, lo.y, 0}), sprite->UvAt({1, 0}), c},
    };
    list.AddQuad(d, q);
}

}  // namespace platform
