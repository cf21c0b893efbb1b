// Line geometry: mitred joins (limited so sharp turns do not spike), widths and colours by length,
// and quads split at texture repeats so every quad samples inside one copy of the texture.
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/scene/Transform.h"

namespace platform {

// Turns a list of points into a ribbon of textured quads. Draw takes the points from WorldPoints,
// drops repeats, measures the distance along them, offsets each one to a left and a right edge,
// and then cuts each segment where the texture repeats. Width, colour and texture position all
// follow from that distance, which is measured in x and y only. bounds starts from the same world
// points, so both agree on where the line is.
void LineRenderer::SetPositionCount(int count) {
    if (count < 0) {
        Log::Warning("LineRenderer.positionCount cannot be negative on " + ToString());
        count = 0;
    }
    // Shrinking drops points from the end; growing keeps the existing ones.
    positions_.resize(static_cast<size_t>(count));
}

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index < 0 || index >= positionCount()) {
        Log::Warning("LineRenderer.SetPosition index " + std::to_string(index) + " out of range (" +
                     std::to_string(positionCount()) + " points) on " + ToString());
        return;
    }
    positions_[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Log::Warning("LineRenderer.GetPosition index " + std::to_string(index) + " out of range on " +
                     ToString());
        return {};
    }
    return positions_[static_cast<size_t>(index)];
}

// Changing one end rebuilds the gradient with two keys, so any keys in between are lost.
void LineRenderer::SetStartColor(Color c) { colorGradient = Gradient::Between(c, endColor()); }
void LineRenderer::SetEndColor(Color c) { colorGradient = Gradient::Between(startColor(), c); }

std::vector<Vector3> LineRenderer::WorldPoints() const {
    std::vector<Vector3> pts = positions_;
    if (!useWorldSpace && transform()) {
        const Matrix4x4& m = transform()->localToWorldMatrix();
        for (auto& p : pts) p = m.MultiplyPoint(p);
    }
    return pts;
}

Bounds LineRenderer::bounds() const {
    const auto pts = WorldPoints();
    if (pts.empty()) return Renderer::bounds();
    Bounds b{pts[0], {}};
    for (const auto& p : pts) b.Encapsulate(p);
    const float w = std::max(startWidth, endWidth) * widthMultiplier / 2;
    // The ribbon is widened only in x and y, so z gets no padding.
    b.extents += Vector3{w, w, 0};
    return b;
}

void LineRenderer::Draw(DrawList& list, const DrawItemDesc& base) {
    std::vector<Vector3> pts;
    // A repeated point would give a segment without direction, and so without a normal. The test
    // ignores z: of two successive points that differ only in z, the first is kept.
    for (const Vector3& p : WorldPoints())
        if (pts.empty() || Vector2::Distance(p, pts.back()) > 1e-6f) pts.push_back(p);
    if (loop && pts.size() > 2 && Vector2::Distance(pts.front(), pts.back()) > 1e-6f)
        pts.push_back(pts.front());
    if (pts.size() < 2) return;
    // Three distinct points plus the repeated first one make four, the smallest closed outline. A
    // loop of two points is drawn as an open line.
    const bool closed = loop && pts.size() > 3;

    const size_t n = pts.size();
    std::vector<float> dist(n, 0.0f);
    for (size_t i = 1; i < n; ++i) dist[i] = dist[i - 1] + Vector2::Distance(pts[i - 1], pts[i]);
    const float total = dist.back();
    std::vector<Vector2> normal(n - 1);
    for (size_t s = 0; s + 1 < n; ++s) {
        const Vector2 d = (Vector2(pts[s + 1]) - Vector2(pts[s])).Normalized();
        // The direction turned a quarter to the left: (1, 0) gives (0, 1).
        normal[s] = {-d.y, d.x};
    }
    const Color tint = MaterialColor();
    std::vector<Vector3> left(n), right(n);
    std::vector<Color> colors(n);
    float zSum = 0;
    for (size_t i = 0; i < n; ++i) {
        const float f = total > 0 ? dist[i] / total : 0.0f;
        const float halfW = Mathf::LerpUnclamped(startWidth, endWidth, f) * widthMultiplier / 2;
        // On a closed line the first and last points are the same place, so both join the last
        // segment's normal with the first one's. The two ends then get the same offset direction
        // and the seam meets.
        Vector2 a = i > 0 ? normal[i - 1] : (closed ? normal[n - 2] : normal[0]);
        Vector2 b = i + 1 < n ? normal[i] : (closed ? normal[0] : normal[n - 2]);
        Vector2 miter = (a + b).Normalized();
        // Where the line doubles back on itself the two normals cancel out, which leaves no mitre
        // direction.
        if (miter.SqrMagnitude() < 1e-6f) miter = b;
        // Dividing by this cosine keeps the edges parallel to their segments: a 90 degree turn
        // gives 0.707, so the corner reaches 1.41 half widths. The limit takes over for turns
        // sharper than 120 degrees.
        const float cosHalf = std::max(Vector2::Dot(miter, b), 0.5f);  // limit: at most twice the half width
        const Vector2 off = miter * (halfW / cosHalf);
        left[i] = {pts[i].x + off.x, pts[i].y + off.y, pts[i].z};
        right[i] = {pts[i].x - off.x, pts[i].y - off.y, pts[i].z};
        colors[i] = colorGradient.Evaluate(f) * tint;
        zSum += pts[i].z;
    }

    std::shared_ptr<Texture> tex = texture;
    Vector2 scale = textureScale;
    if (sharedMaterial) {
        if (!tex) tex = sharedMaterial->mainTexture;
        // The material's scale applies even when the line uses its own texture.
        scale = Vector2::Scale(scale, sharedMaterial->mainTextureScale);
    }
    auto uAt = [&](size_t i) {
        return textureMode == LineTextureMode::Tile ? dist[i] * scale.x
                                                    : (total > 0 ? dist[i] / total : 0) * scale.x;
    };

    static std::vector<DrawVertex> quads;  // scratch, main thread only
    quads.clear();
    for (size_t s = 0; s + 1 < n; ++s) {
        const float u0 = uAt(s), u1 = uAt(s + 1);
        // Split where the texture repeats.
        float a = u0;
        while (a < u1 - 1e-6f) {
            // A span from 0.25 to 2.5 is cut into 0.25-1, 1-2 and 2-2.5, which sample 0.25-1, 0-1
            // and 0-0.5. The small tolerance puts a value just below a whole number into the next
            // repeat instead of cutting a sliver.
            const float tile = std::floor(a + 1e-6f);
            const float b = std::min(u1, tile + 1.0f);
            const float f0 = u1 > u0 ? (a - u0) / (u1 - u0) : 0.0f;
            const float f1 = u1 > u0 ? (b - u0) / (u1 - u0) : 1.0f;
            auto lerp3 = [](Vector3 p, Vector3 q, float t) { return Vector3::LerpUnclamped(p, q, t); };
            const Color c0 = Color::LerpUnclamped(colors[s], colors[s + 1], f0);
            const Color c1 = Color::LerpUnclamped(colors[s], colors[s + 1], f1);
            const float ua = a - tile, ub = b - tile;
            quads.push_back({lerp3(right[s], right[s + 1], f0), {ua, 1}, c0});
            quads.push_back({lerp3(left[s], left[s + 1], f0), {ua, 0}, c0});
            quads.push_back({lerp3(left[s], left[s + 1], f1), {ub, 0}, c1});
            quads.push_back({lerp3(right[s], right[s + 1], f1), {ub, 1}, c1});
            a = b;
            if (quads.size() > 400000) break;  // a tiny scale on a long line: stop before memory runs out
        }
        // The loop above adds nothing for such a segment, so it would leave a gap. A zero or
        // negative x scale also ends up here.
        if (u1 <= u0 + 1e-6f) {  // zero texture span: one quad
            quads.push_back({right[s], {0, 1}, colors[s]});
            quads.push_back({left[s], {0, 0}, colors[s]});
            quads.push_back({left[s + 1], {0, 0}, colors[s + 1]});
            quads.push_back({right[s + 1], {0, 1}, colors[s + 1]});
        }
    }
    DrawItemDesc d = base;
    d.texture = tex;
    // The item gets the mean z of the points, while the vertices keep their own.
    d.z = zSum / static_cast<float>(n);
    list.AddQuads(d, quads);
}

}  // namespace platform
