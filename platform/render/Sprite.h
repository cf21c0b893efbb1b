#pragma once
// A picture cut from a texture: rectangle in pixels, pivot, pixels per unit and 9-slice border.
// Its size in world units is rect / pixelsPerUnit; the pivot is the local origin.

#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Texture.h"

namespace platform {

class Sprite {
public:
    // rect: pixels with the origin at the texture's bottom-left (y up); pivot: fraction of the
    // rect's width and height from its bottom-left; border: left, bottom, right, top in pixels.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                          Vector4 border = {}, std::string name = {});
    // The whole texture as one sprite.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f, std::string name = {});

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    // Pivot as a fraction of the rect (0..1 from the bottom-left).
    Vector2 pivot() const { return pivot_; }
    // Pivot in pixels from the rect's bottom-left.
    Vector2 pivotPixels() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    const Vector4& border() const { return border_; }  // x left, y bottom, z right, w top
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    // Size in world units (rect / pixelsPerUnit).
    Vector2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    // Local-space box around the pivot, in world units.
    Bounds bounds() const;
    // Texture coordinates of the rect corners, u to the right and v down the pixel rows.
    Vector2 uvMin() const;  // left, top
    Vector2 uvMax() const;  // right, bottom
    // Maps a point of the rect given as a fraction (0..1 from the bottom-left) to texture coordinates.
    Vector2 UvAt(Vector2 fraction) const;
    // Alpha of the sprite at a fraction of its rect (0..1 from the bottom-left); 0 outside.
    float AlphaAt(Vector2 fraction) const;

private:
    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float ppu, Vector4 border,
           std::string name);

    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.0f;
    Vector4 border_;
    std::string name_;
};

// Named sprites that belong together (a character's parts, a set of counting pictures).
class SpriteAtlas {
public:
    explicit SpriteAtlas(std::string name = {}) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    void Add(std::shared_ptr<Sprite> sprite);
    // The sprite with this name, or null (with a warning) when the atlas has none.
    std::shared_ptr<Sprite> GetSprite(const std::string& spriteName) const;
    bool HasSprite(const std::string& spriteName) const;
    const std::vector<std::shared_ptr<Sprite>>& GetSprites() const { return sprites_; }
    int spriteCount() const { return static_cast<int>(sprites_.size()); }

private:
    std::string name_;
    std::vector<std::shared_ptr<Sprite>> sprites_;
};

}  // namespace platform
