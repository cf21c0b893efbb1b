// Sprite geometry helpers and the named sprite atlas.
#include "platform/render/Sprite.h"

#include "platform/log/Log.h"

namespace platform {

// Cuts sprites from textures, answers size, texture coordinate and alpha questions about them, and
// groups them by name in an atlas. Both Create overloads end in this one, which repairs its input
// before the private constructor runs, so later divisions by pixelsPerUnit have a positive
// divisor. Rects and fractions count up from the bottom while texture coordinates count down from
// the top; UvAt makes that flip for the other methods.
std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border, std::string name) {
    if (!texture) {
        Log::Warning("Sprite without a texture, using white: " + name);
        texture = Texture::White();
        rect = Rect(0, 0, 1, 1);
    }
    const float tw = static_cast<float>(texture->width());
    const float th = static_cast<float>(texture->height());
    const float x0 = Mathf::Clamp(rect.x, 0.0f, tw);
    const float y0 = Mathf::Clamp(rect.y, 0.0f, th);
    // The lower limit is x0, so the width can't go negative. With a texture 64 wide, x 50 and
    // width 30 end at 64 and leave 14; a rect wholly to the right becomes empty.
    const float x1 = Mathf::Clamp(rect.xMax(), x0, tw);
    const float y1 = Mathf::Clamp(rect.yMax(), y0, th);
    Rect clamped(x0, y0, x1 - x0, y1 - y0);
    if (!(clamped == rect)) Log::Warning("Sprite rect lies outside its texture, clamped: " + name);
    // Written as a negated test so that NaN is replaced too, as well as zero and negative values.
    if (!(pixelsPerUnit > 0.0f)) {
        Log::Warning("Sprite pixelsPerUnit must be positive, using 100: " + name);
        pixelsPerUnit = 100.0f;
    }
    return std::shared_ptr<Sprite>(
        new Sprite(std::move(texture), clamped, pivot, pixelsPerUnit, border, std::move(name)));
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Vector2 pivot, float pixelsPerUnit,
                                       std::string name) {
    // Measured before the move below empties the pointer. A null texture passes on to the other
    // overload, which swaps in white.
    Rect r = texture ? Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()))
                     : Rect(0, 0, 1, 1);
    return Create(std::move(texture), r, pivot, pixelsPerUnit, {}, std::move(name));
}

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float ppu, Vector4 border,
               std::string name)
    : texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(ppu),
      border_(border),
      name_(std::move(name)) {}

Bounds Sprite::bounds() const {
    Vector2 s = size();
    Vector3 center{(0.5f - pivot_.x) * s.x, (0.5f - pivot_.y) * s.y, 0.0f};
    return Bounds{center, Vector3{s.x / 2, s.y / 2, 0.0f}};
}

Vector2 Sprite::UvAt(Vector2 f) const {
    const float tw = static_cast<float>(texture_->width());
    const float th = static_cast<float>(texture_->height());
    const float px = rect_.x + f.x * rect_.width;
    const float py = rect_.y + f.y * rect_.height;  // from the bottom
    // In a texture 100 high, a rect with y 0 and height 25 gives v 1 at its bottom edge and 0.75
    // at its top.
    return {px / tw, (th - py) / th};
}

Vector2 Sprite::uvMin() const { return UvAt({0, 1}); }
Vector2 Sprite::uvMax() const { return UvAt({1, 0}); }

float Sprite::AlphaAt(Vector2 f) const {
    if (f.x < 0 || f.y < 0 || f.x > 1 || f.y > 1) return 0.0f;
    Vector2 uv = UvAt(f);
    int x = static_cast<int>(uv.x * texture_->width());
    int y = static_cast<int>(uv.y * texture_->height());
    return texture_->GetPixel(x, y).a;
}

void SpriteAtlas::Add(std::shared_ptr<Sprite> sprite) {
    if (!sprite) {
        Log::Warning("SpriteAtlas.Add with no sprite ignored: " + name_);
        return;
    }
    sprites_.push_back(std::move(sprite));
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& spriteName) const {
    // Add accepts duplicate names, so the sprite added first wins.
    for (const auto& s : sprites_)
        if (s->name() == spriteName) return s;
    Log::Warning("Sprite not found in atlas " + name_ + ": " + spriteName);
    return nullptr;
}

bool SpriteAtlas::HasSprite(const std::string& spriteName) const {
    for (const auto& s : sprites_)
        if (s->name() == spriteName) return true;
    return false;
}

}  // namespace platform
