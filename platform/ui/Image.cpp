// Image meshes: simple, preserved aspect, nine slices and fills.
#include "platform/ui/Image.h"

#include "platform/ui/RectTransform.h"

namespace platform::ui {

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    const float scale = 100.0f / std::max(1e-3f, sprite->pixelsPerUnit());
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite->rect().width * scale);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite->rect().height * scale);
}

void Image::PopulateMesh(UIMesh& mesh) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return;
    const std::shared_ptr<Texture> tex = sprite ? sprite->texture() : nullptr;
    auto uvAt = [this](float fx, float fy) {
        return sprite ? sprite->UvAt({fx, fy}) : Vector2{fx, 1.0f - fy};
    };

    if (type == Type::Sliced && sprite) {
        const Vector4 b = sprite->border();
        const Rect sr = sprite->rect();
        if (b.x > 0 || b.y > 0 || b.z > 0 || b.w > 0) {
            // Border pixels in canvas units: 100 sprite pixels per unit draw one pixel per unit.
            const float k = 100.0f / std::max(1e-3f, sprite->pixelsPerUnit() * pixelsPerUnitMultiplier);
            float left = b.x * k, bottom = b.y * k, right = b.z * k, top = b.w * k;
            // A rect smaller than its borders shrinks them evenly instead of folding over.
            if (left + right > r.width && left + right > 0) {
                const float f = r.width / (left + right);
                left *= f;
                right *= f;
            }
            if (bottom + top > r.height && bottom + top > 0) {
                const float f = r.height / (bottom + top);
                bottom *= f;
                top *= f;
            }
            const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
            const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
            const float fx[4] = {0, b.x / sr.width, 1 - b.z / sr.width, 1};
            const float fy[4] = {0, b.y / sr.height, 1 - b.w / sr.height, 1};
            for (int iy = 0; iy < 3; ++iy) {
                for (int ix = 0; ix < 3; ++ix) {
                    if (ix == 1 && iy == 1 && !fillCenter) continue;
                    if (xs[ix + 1] <= xs[ix] || ys[iy + 1] <= ys[iy]) continue;
                    const Vector2 pos[4] = {{xs[ix], ys[iy]},
                                            {xs[ix], ys[iy + 1]},
                                            {xs[ix + 1], ys[iy + 1]},
                                            {xs[ix + 1], ys[iy]}};
                    const Vector2 uv[4] = {uvAt(fx[ix], fy[iy]), uvAt(fx[ix], fy[iy + 1]),
                                           uvAt(fx[ix + 1], fy[iy + 1]), uvAt(fx[ix + 1], fy[iy])};
                    mesh.AddQuad(tex, pos, uv);
                }
            }
            return;
        }
    }

    if (preserveAspect && sprite && sprite->rect().width > 0 && sprite->rect().height > 0) {
        const float spriteRatio = sprite->rect().width / sprite->rect().height;
        const float rectRatio = r.width / r.height;
        const Vector2 pv = rt->pivot();
        if (spriteRatio > rectRatio) {
            const float h = r.width / spriteRatio;
            r.y += (r.height - h) * pv.y;
            r.height = h;
        } else {
            const float w = r.height * spriteRatio;
            r.x += (r.width - w) * pv.x;
            r.width = w;
        }
    }

    float f0x = 0, f1x = 1, f0y = 0, f1y = 1;
    if (type == Type::Filled) {
        const float amount = Mathf::Clamp01(fillAmount);
        if (amount <= 0) return;
        if (fillMethod == FillMethod::Horizontal) {
            if (fillOrigin == 1)
                f0x = 1 - amount;
            else
                f1x = amount;
        } else {
            if (fillOrigin == 1)
                f0y = 1 - amount;
            else
                f1y = amount;
        }
    }
    const Rect part{r.x + r.width * f0x, r.y + r.height * f0y, r.width * (f1x - f0x), r.height * (f1y - f0y)};
    const Vector2 pos[4] = {{part.xMin(), part.yMin()},
                            {part.xMin(), part.yMax()},
                            {part.xMax(), part.yMax()},
                            {part.xMax(), part.yMin()}};
    const Vector2 uv[4] = {uvAt(f0x, f0y), uvAt(f0x, f1y), uvAt(f1x, f1y), uvAt(f1x, f0y)};
    mesh.AddQuad(tex, pos, uv);
}

}  // namespace platform::ui
