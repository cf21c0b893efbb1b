// Shape tessellation into local-space triangles; curves use about one segment per 6 degrees.
#include "platform/render/Shape.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Transform.h"

namespace platform {

namespace {

// A full circle gives 60 segments, 90 degrees gives 15 and 2 degrees gives 1. The absolute value
// lets an arc run backwards, and the cap of 256 bounds arcs of many turns.
int SegmentsFor(float degrees) {
    return std::clamp(static_cast<int>(std::ceil(std::fabs(degrees) / 6.0f)), 1, 256);
}

Vector3 OnCircle(float r, float deg) {
    const float a = deg * Mathf::Deg2Rad;
    return {r * std::cos(a), r * std::sin(a), 0};
}

void Tri(std::vector<Vector3>& out, Vector3 a, Vector3 b, Vector3 c) { out.insert(out.end(), {a, b, c}); }

// The corners must be given in order around the outline, since the split runs along the a-c
// diagonal.
void Quad(std::vector<Vector3>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    Tri(out, a, b, c);
    Tri(out, a, c, d);
}

// One quad per segment between two radii. A stroke wider than the ring's diameter would give a
// negative inner radius (0.5 - 0.6 = -0.1), which would fold through the centre; clamping to 0
// turns the quads into wedges.
void Band(std::vector<Vector3>& out, float rIn, float rOut, float a0, float a1) {
    rIn = std::max(rIn, 0.0f);
    const int n = SegmentsFor(a1 - a0);
    for (int i = 0; i < n; ++i) {
        // Angles are computed from the index rather than summed, so one segment's end equals the
        // next one's start and no crack opens between them.
        const float t0 = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
        const float t1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / static_cast<float>(n);
        Quad(out, OnCircle(rIn, t0), OnCircle(rOut, t0), OnCircle(rOut, t1), OnCircle(rIn, t1));
    }
}

void Fan(std::vector<Vector3>& out, Vector3 centre, float r, float a0, float a1) {
    const int n = SegmentsFor(a1 - a0);
    for (int i = 0; i < n; ++i) {
        const float t0 = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
        const float t1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / static_cast<float>(n);
        Tri(out, centre, centre + OnCircle(r, t0), centre + OnCircle(r, t1));
    }
}

// A stroke through points with mitred joins (limited to twice the half width).
void Stroke(std::vector<Vector3>& out, std::vector<Vector3> pts, bool closed, float halfW) {
    // Points that repeat their predecessor in x and y are dropped, because a segment of no length
    // has no direction to take a normal from.
    std::vector<Vector3> clean;
    for (const auto& p : pts)
        if (clean.empty() || Vector2::Distance(p, clean.back()) > 1e-6f) clean.push_back(p);
    // A closed path that repeats its first point at the end would likewise get an empty closing
    // segment.
    if (closed && clean.size() > 2 && Vector2::Distance(clean.front(), clean.back()) <= 1e-6f)
        clean.pop_back();
    const size_t n = clean.size();
    if (n < 2) return;
    // A closed path has one extra segment back to the start. With two points that segment would
    // retrace the first, so the path is treated as open.
    const size_t segs = closed && n > 2 ? n : n - 1;
    // The direction turned 90 degrees counter-clockwise: a segment along +x gets normal (0, 1),
    // its left side. The modulo serves the closing segment.
    auto normalOf = [&](size_t s) {
        const Vector2 d = (Vector2(clean[(s + 1) % n]) - Vector2(clean[s])).Normalized();
        return Vector2{-d.y, d.x};
    };
    std::vector<Vector3> left(n), right(n);
    for (size_t i = 0; i < n; ++i) {
        // segs equals n only for closed paths. An open path's end points use their one segment's
        // normal for both sides, which gives square ends.
        const bool hasPrev = i > 0 || segs == n;
        const bool hasNext = i < segs;
        const Vector2 b = hasNext ? normalOf(i) : normalOf(segs - 1);
        const Vector2 a = hasPrev ? normalOf((i + segs - 1) % segs) : b;
        Vector2 m = (a + b).Normalized();
        // When the path doubles straight back the two normals cancel and there is no bisector, so
        // the next segment's normal is used.
        if (m.SqrMagnitude() < 1e-6f) m = b;
        // The offset along the bisector is lengthened so the stroke keeps its width through the
        // turn. At a right angle the dot product is 0.707 and k is 1.41 half widths; the floor of
        // 0.5 is reached at a 120 degree turn.
        const float k = halfW / std::max(Vector2::Dot(m, b), 0.5f);
        left[i] = clean[i] + Vector3(m.x * k, m.y * k, 0);
        right[i] = clean[i] - Vector3(m.x * k, m.y * k, 0);
    }
    // Neighbouring segments share the same offset points, so joins have no gaps.
    for (size_t s = 0; s < segs; ++s) {
        const size_t t = (s + 1) % n;
        Quad(out, right[s], left[s], left[t], right[t]);
    }
}

// A full-height middle column, two shorter side strips and four quarter fans. They meet without
// overlapping, so a translucent colour is blended once. The radius is limited to half the shorter
// side: a 4x2 rectangle asked for 3 gets 1.
void RoundedRect(std::vector<Vector3>& out, float w, float h, float r) {
    const float hw = w / 2, hh = h / 2;
    r = std::clamp(r, 0.0f, std::min(hw, hh));
    if (r <= 0) {
        Quad(out, {-hw, -hh, 0}, {-hw, hh, 0}, {hw, hh, 0}, {hw, -hh, 0});
        return;
    }
    Quad(out, {-hw + r, -hh, 0}, {-hw + r, hh, 0}, {hw - r, hh, 0}, {hw - r, -hh, 0});
    Quad(out, {-hw, -hh + r, 0}, {-hw, hh - r, 0}, {-hw + r, hh - r, 0}, {-hw + r, -hh + r, 0});
    Quad(out, {hw - r, -hh + r, 0}, {hw - r, hh - r, 0}, {hw, hh - r, 0}, {hw, -hh + r, 0});
    Fan(out, {hw - r, hh - r, 0}, r, 0, 90);
    Fan(out, {-hw + r, hh - r, 0}, r, 90, 180);
    Fan(out, {-hw + r, -hh + r, 0}, r, 180, 270);
    Fan(out, {hw - r, -hh + r, 0}, r, 270, 360);
}

// Runs counter-clockwise from the bottom of the right-hand lower corner, 16 points per corner. The
// straight sides are not listed: they appear when Stroke joins one corner's last point to the next
// corner's first.
std::vector<Vector3> RoundedOutline(float w, float h, float r) {
    const float hw = w / 2, hh = h / 2;
    r = std::clamp(r, 0.0f, std::min(hw, hh));
    std::vector<Vector3> pts;
    if (r <= 0) return {{-hw, -hh, 0}, {-hw, hh, 0}, {hw, hh, 0}, {hw, -hh, 0}};
    const Vector3 centres[4] = {
        {hw - r, -hh + r, 0}, {hw - r, hh - r, 0}, {-hw + r, hh - r, 0}, {-hw + r, -hh + r, 0}};
    const float starts[4] = {270, 0, 90, 180};
    for (int c = 0; c < 4; ++c) {
        const int n = SegmentsFor(90);
        for (int i = 0; i <= n; ++i)
            pts.push_back(centres[c] +
                          OnCircle(r, starts[c] + 90.0f * static_cast<float>(i) / static_cast<float>(n)));
    }
    return pts;
}

}  // namespace

std::vector<Vector3> Shape::BuildTriangles() const {
    std::vector<Vector3> out;
    const float halfT = std::max(thickness, 0.0f) / 2;
    switch (kind) {
        case ShapeKind::Disc:
            if (hollow)
                Band(out, radius - halfT, radius + halfT, 0, 360);
            else
                Fan(out, {}, radius, 0, 360);
            break;
        case ShapeKind::Arc:
            Band(out, radius - halfT, radius + halfT, angleStart, angleEnd);
            break;
        case ShapeKind::DiscSlice:
            Fan(out, {}, radius, angleStart, angleEnd);
            break;
        case ShapeKind::Line:
            Stroke(out, {start, end}, false, halfT);
            break;
        case ShapeKind::Polyline:
            Stroke(out, points, closed, halfT);
            break;
        case ShapeKind::Rectangle:
            // The centre line is pulled in by half the thickness on each side, so the border's
            // outer edge matches the filled size: 2x1 with thickness 0.2 strokes a 1.8x0.8
            // outline. Hollow discs differ, as their stroke is centred on the radius.
            if (hollow)
                Stroke(out, RoundedOutline(width - thickness, height - thickness, cornerRadius - halfT), true,
                       halfT);
            else
                RoundedRect(out, width, height, cornerRadius);
            break;
    }
    return out;
}

Bounds Shape::bounds() const {
    const auto tris = BuildTriangles();
    if (tris.empty() || !transform()) return Renderer::bounds();
    const Matrix4x4& m = transform()->localToWorldMatrix();
    // The box starts at a real vertex, since starting from an empty box at the origin would
    // stretch it to there.
    Bounds b{m.MultiplyPoint(tris[0]), {}};
    for (const auto& p : tris) b.Encapsulate(m.MultiplyPoint(p));
    return b;
}

void Shape::Draw(DrawList& list, const DrawItemDesc& base) {
    if (!transform()) return;
    const Color c = color * MaterialColor();
    if (c.a <= 0) return;
    const auto tris = BuildTriangles();
    if (tris.empty()) return;
    const Matrix4x4& m = transform()->localToWorldMatrix();
    static std::vector<DrawVertex> verts;  // scratch, main thread only
    static std::vector<std::uint32_t> indices;
    verts.resize(tris.size());
    indices.resize(tris.size());
    for (size_t i = 0; i < tris.size(); ++i) {
        verts[i] = {m.MultiplyPoint(tris[i]), {0.5f, 0.5f}, c};
        // Triangles share no vertices, so the indices simply count up from 0, relative to this
        // item's first vertex.
        indices[i] = static_cast<std::uint32_t>(i);
    }
    list.Add(base, verts, indices);
}

}  // namespace platform
