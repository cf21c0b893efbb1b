#pragma once
// Marks where a sprite's opaque part lies so renderers with a mask interaction are cut to it (inside)
// or around it (outside). With a custom range it only affects renderers sorting after the back
// layer/order up to and including the front layer/order.

#include <memory>

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace platform {

class SpriteMask : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    float alphaCutoff = 0.2f;
    bool isCustomRangeActive = false;
    int frontSortingLayerID = SortingLayer::DefaultIndex();  // draw-order index (SortingLayer::NameToIndex)
    int frontSortingOrder = 0;
    int backSortingLayerID = SortingLayer::DefaultIndex();
    int backSortingOrder = 0;

    Bounds bounds() const override;
    void Draw(DrawList& list, const DrawItemDesc& base) override;
};

}  // namespace platform
