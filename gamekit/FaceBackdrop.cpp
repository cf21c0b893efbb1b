// The tile colour that keeps a face readable.

#include "gamekit/FaceBackdrop.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace kit {

namespace {
// Chooses a tile tint by measuring how strongly it contrasts with the face on it. Each LateUpdate
// compares the face's colour, the tile's tint and its picture with what was last seen, and on a
// change asks TileTintFor for a new tint. That function ranks candidates by ContrastRatio, after
// multiplying them by the picture's average colour from AverageColor. The component remembers the
// tint it set itself, which is how it tells its own writes from a colour given by someone else.
float Luminance(platform::Color c) {
    auto channel = [](float v) {
        v = std::clamp(v, 0.0f, 1.0f);
        // Undoes the sRGB curve, as luminance adds up only in linear light: 0.5 becomes about
        // 0.21.
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}
}  // namespace

float ContrastRatio(platform::Color a, platform::Color b) {
    const float la = Luminance(a);
    const float lb = Luminance(b);
    // The lighter colour goes on top, so the argument order doesn't matter. White on black gives
    // 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

platform::Color TileTintFor(platform::Color face, platform::Color preferred, platform::Color shade) {
    // The order is the priority: a later choice is tried only when the earlier ones fall short.
    // Ratios of 1.5, 2.4 and 2.0 all miss 3, so the second is returned.
    const platform::Color choices[] = {preferred, kNight, platform::Color::White()};
    platform::Color best = preferred;
    float bestRatio = 0.0f;
    for (const platform::Color& c : choices) {
        // Tested with the shade but returned without it, because drawing multiplies the picture in
        // again.
        const float ratio = ContrastRatio(face, c * shade);
        if (ratio >= kFaceContrast) return c;
        if (ratio > bestRatio) {
            best = c;
            bestRatio = ratio;
        }
    }
    return best;
}

platform::Color AverageColor(const platform::Sprite& sprite) {
    const platform::Texture* tex = sprite.texture().get();
    if (!tex) return platform::Color::White();
    const platform::Rect r = sprite.rect();
    const int x0 = static_cast<int>(r.xMin()), x1 = static_cast<int>(r.xMax());
    const int y0 = static_cast<int>(r.yMin()), y1 = static_cast<int>(r.yMax());
    // Samples a grid instead of every pixel: a longest side of 512 gives a step of 10. Below 48
    // the division gives 0, which would never advance, hence the minimum of 1.
    const int step = std::max(1, std::max(x1 - x0, y1 - y0) / 48);
    float sr = 0, sg = 0, sb = 0, weight = 0;
    for (int y = y0; y < y1; y += step)
        for (int x = x0; x < x1; x += step) {
            // Texture rows run the opposite way to the rectangle's y.
            const platform::Color c = tex->GetPixel(x, tex->height() - 1 - y);
            // Weighted by alpha, so clear pixels add nothing.
            sr += c.r * c.a;
            sg += c.g * c.a;
            sb += c.b * c.a;
            weight += c.a;
        }
    if (weight <= 0.0f) return platform::Color::White();
    return {sr / weight, sg / weight, sb / weight, 1.0f};
}

void FaceBackdrop::LateUpdate() {
    if (!face || !tile) return;
    // Alpha is left out of the comparison, so a fade doesn't pass for a new colour.
    const platform::Color colour = face->color.WithAlpha(1.0f);
    const platform::Color now = tile->color.WithAlpha(1.0f);
    // A colour the game or a template gave the tile (a find card's white) is its own from then on.
    if (!started_ || !(now == lastSet_)) {
        started_ = true;
        preferred = now;
    } else if (tile->sprite == measured_ && colour == lastFace_) {
        return;
    }
    // The average is costly to take, so it is kept until the picture changes.
    if (tile->sprite != measured_) {
        measured_ = tile->sprite;
        shade_ = measured_ ? AverageColor(*measured_) : platform::Color::White();
    }
    lastFace_ = colour;
    lastSet_ = TileTintFor(colour, preferred, shade_);
    tile->color = lastSet_.WithAlpha(tile->color.a);
}

FaceBackdrop* AddFaceBackdrop(platform::GameObject* root, platform::TextMesh* face,
                              platform::Color preferred) {
    if (!root || !face) return nullptr;
    platform::SpriteRenderer* body = nullptr;
    // Looks at direct children only.
    for (platform::Transform* child : root->transform()->children())
        if (child->gameObject()->name == "Tile")
            body = child->gameObject()->GetComponent<platform::SpriteRenderer>();
    if (!body) return nullptr;
    auto* backdrop = root->AddComponent<FaceBackdrop>();
    backdrop->face = face;
    backdrop->tile = body;
    backdrop->preferred = preferred;
    return backdrop;
}

}  // namespace kit
