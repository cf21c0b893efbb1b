#pragma once
// Base of every component that draws in the world: sorting layer and order, mask interaction and
// material. The render system asks each active renderer for its items once per frame.

#include <memory>
#include <string>

#include "platform/math/Math.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace platform {

class Renderer : public Component {
public:
    // Unknown layer names log a warning (once per name change) and sort as "Default".
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(const std::string& name);
    int sortingLayerID() const { return sortingLayerIndex_; }  // draw-order index
    int sortingOrder = 0;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    // Shared material (may be null); material() makes this renderer's own copy on first use.
    std::shared_ptr<Material> sharedMaterial;
    Material* material();

    // World-space box around what the renderer draws; a zero box at its position when it draws nothing.
    virtual Bounds bounds() const;
    bool isVisible() const;

    // Adds this frame's items; `base` carries the sorting fields and the hierarchy place.
    virtual void Draw(DrawList& list, const DrawItemDesc& base) = 0;

protected:
    Color MaterialColor() const { return sharedMaterial ? sharedMaterial->color : Color::White(); }
    float MaterialFloat(const char* name) const {
        return sharedMaterial ? sharedMaterial->GetFloat(name) : 0.0f;
    }

private:
    std::string sortingLayerName_ = "Default";
    int sortingLayerIndex_ = SortingLayer::DefaultIndex();
    bool ownMaterial_ = false;
};

}  // namespace platform
