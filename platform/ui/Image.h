#pragma once
// A picture in a rect: the whole sprite stretched (or fitted, keeping its aspect), 9-sliced by the
// sprite's border, or filled part way. Without a sprite it is a plain rect of its colour.

#include <memory>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace platform::ui {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    // Simple: the sprite keeps its aspect inside the rect, placed by the pivot.
    bool preserveAspect = false;
    // Sliced: draws the middle of the nine parts.
    bool fillCenter = true;
    // Sliced: border pixels per canvas unit scale with this (above 1 draws thinner borders).
    float pixelsPerUnitMultiplier = 1.0f;
    // Filled: the part 0..1 of the picture shown, from the left (bottom) or, with fillOrigin 1, the
    // right (top).
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;

    // Sizes the rect to the sprite (a sprite of 100 pixels per unit gives one canvas unit per pixel).
    void SetNativeSize();

    void PopulateMesh(UIMesh& mesh) override;
};

}  // namespace platform::ui
