// Sprite quads: four corners for simple drawing, a 3x3 grid for sliced drawing.
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/scene/Transform.h"

namespace platform {

namespace {
// Builds a sprite's corners in local space around its pivot, applies flip and skew, moves them to
// world space and appends them to the draw list under one item description. A sprite in simple
// mode or without a border becomes one quad; otherwise up to nine cells are added. Bounds take a
// separate path, from the local box through this helper, which encloses four transformed corners
// so that rotation is covered.
Bounds WorldBox(const Transform& t, const Bounds& local) {
    const Matrix4x4& m = t.localToWorldMatrix();
    const Vector3 lo = local.min(), hi = local.max();
    Bounds b{m.MultiplyPoint(lo), {}};
    b.Encapsulate(m.MultiplyPoint({lo.x, hi.y, 0}));
    b.Encapsulate(m.MultiplyPoint({hi.x, hi.y, 0}));
    b.Encapsulate(m.MultiplyPoint({hi.x, lo.y, 0}));
    return b;
}
}  // namespace

Bounds SpriteRenderer::localBounds() const {
    if (!sprite) return {};
    // The sliced box follows the size field rather than the sprite's pixel rect, because that is
    // the size drawn.
    if (drawMode == SpriteDrawMode::Sliced) {
        const Vector2 p = sprite->pivot();
        return Bounds{{(0.5f - p.x) * size.x, (0.5f - p.y) * size.y, 0},
                      {std::fabs(size.x) / 2, std::fabs(size.y) / 2, 0}};
    }
    return sprite->bounds();
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite || !transform()) return Renderer::bounds();
    return WorldBox(*transform(), localBounds());
}

// Coordinates are relative to the pivot, so negating them mirrors about it. Both skews read the
// flipped but unskewed values: x 1, y 2 with SkewX 0.5 and SkewY 0 gives (2, 2).
Vector3 SpriteRenderer::LocalCorner(float x, float y) const {
    if (flipX) x = -x;
    if (flipY) y = -y;
    const float skewX = MaterialFloat("SkewX");
    const float skewY = MaterialFloat("SkewY");
    return {x + skewX * y, y + skewY * x, 0};
}

void SpriteRenderer::Draw(DrawList& list, const DrawItemDesc& base) {
    if (!sprite || !transform()) return;
    const Color c = color * MaterialColor();
    if (c.a <= 0.0f) return;
    DrawItemDesc d = base;
    d.texture = sprite->texture();
    const Matrix4x4& m = transform()->localToWorldMatrix();
    const Vector2 pivot = sprite->pivot();

    if (drawMode == SpriteDrawMode::Simple || sprite->border() == Vector4{}) {
        const Vector2 s = drawMode == SpriteDrawMode::Simple ? sprite->size() : size;
        const float x0 = -pivot.x * s.x, x1 = x0 + s.x;
        const float y0 = -pivot.y * s.y, y1 = y0 + s.y;
        const DrawVertex q[4] = {
            {m.MultiplyPoint(LocalCorner(x0, y0)), sprite->UvAt({0, 0}), c},
            {m.MultiplyPoint(LocalCorner(x0, y1)), sprite->UvAt({0, 1}), c},
            {m.MultiplyPoint(LocalCorner(x1, y1)), sprite->UvAt({1, 1}), c},
            {m.MultiplyPoint(LocalCorner(x1, y0)), sprite->UvAt({1, 0}), c},
        };
        list.AddQuad(d, q);
        return;
    }

    // Sliced: corners keep their size, edges and centre stretch. Borders shrink together when the
    // drawn size is smaller than both borders.
    const float ppu = sprite->pixelsPerUnit();
    const Vector4 border = sprite->border();
    const Rect r = sprite->rect();
    float bl = border.x / ppu, bb = border.y / ppu, br = border.z / ppu, bt = border.w / ppu;
    const float w = std::fabs(size.x), h = std::fabs(size.y);
    // Borders of 0.3 and 0.1 on a width of 0.2 give k 0.5, so they become 0.15 and 0.05 and use up
    // the whole width.
    if (bl + br > w && bl + br > 0) {
        const float k = w / (bl + br);
        bl *= k;
        br *= k;
    }
    if (bb + bt > h && bb + bt > 0) {
        const float k = h / (bb + bt);
        bb *= k;
        bt *= k;
    }
    const float x0 = -pivot.x * w, y0 = -pivot.y * h;
    const float xs[4] = {x0, x0 + bl, x0 + w - br, x0 + w};
    const float ys[4] = {y0, y0 + bb, y0 + h - bt, y0 + h};
    // Taken from the unshrunk pixel borders, so a shrunk corner still shows its whole piece of the
    // picture. A left border of 10 in a rect 40 wide ends at 0.25.
    const float us[4] = {0, r.width > 0 ? border.x / r.width : 0, r.width > 0 ? 1 - border.z / r.width : 1,
                         1};
    const float vs[4] = {0, r.height > 0 ? border.y / r.height : 0,
                         r.height > 0 ? 1 - border.w / r.height : 1, 1};
    // Room for all nine cells at four corners each.
    DrawVertex quads[36];
    int n = 0;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // A zero border or a used-up centre leaves cells without area; they are skipped, so n
            // may end below 36.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            quads[n++] = {m.MultiplyPoint(LocalCorner(xs[i], ys[j])), sprite->UvAt({us[i], vs[j]}), c};
            quads[n++] = {m.MultiplyPoint(LocalCorner(xs[i], ys[j + 1])), sprite->UvAt({us[i], vs[j + 1]}),
                          c};
            quads[n++] = {m.MultiplyPoint(LocalCorner(xs[i + 1], ys[j + 1])),
                          sprite->UvAt({us[i + 1], vs[j + 1]}), c};
            quads[n++] = {m.MultiplyPoint(LocalCorner(xs[i + 1], ys[j])), sprite->UvAt({us[i + 1], vs[j]}),
                          c};
        }
    }
    list.AddQuads(d, std::span<const DrawVertex>(quads, static_cast<size_t>(n)));
}

}  // namespace platform
