#pragma once
// Draws a sprite at its object's transform: tint, flips about the pivot, simple or 9-sliced drawing.
// The material's "SkewX" / "SkewY" floats shear the quad in local space (x += SkewX * y).

#include <memory>

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace platform {

enum class SpriteDrawMode { Simple, Sliced };

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    // Drawn size in local units for sliced drawing; simple drawing uses the sprite's own size.
    Vector2 size{1, 1};

    Bounds bounds() const override;
    // Local-space box of the drawn quad (around the pivot).
    Bounds localBounds() const;
    void Draw(DrawList& list, const DrawItemDesc& base) override;

private:
    Vector3 LocalCorner(float x, float y) const;
};

}  // namespace platform
