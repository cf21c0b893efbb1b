// Triangulates a polygon by ear clipping and maps its points onto a sprite's texture rectangle.

#include "platform/geom/PolygonMesh.h"

#include <cmath>
#include <cstddef>

#include "platform/log/Log.h"

namespace platform {

namespace {

using Polygon2D::Cross;

// Inside or on the edges of the counter-clockwise triangle abc.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    // The cross products are areas, so this small negative slack counts points a rounding error
    // outside an edge as inside, which blocks the ear.
    const float e = -1e-7f;
    return Cross(b - a, p - a) >= e && Cross(c - b, p - b) >= e && Cross(a - c, p - c) >= e;
}

}  // namespace

// Works on a ring of indices into the polygon, so the output refers to the caller's own vertex
// order even when the ring is reversed. For a convex counter-clockwise quad, the first ear at
// index 0 gives 3,0,1 and the remaining ring gives 1,2,3.
std::vector<int> PolygonMesh::Triangulate(const Polygon& polygon) {
    std::vector<int> out;
    const size_t n = polygon.size();
    if (n < 3) return out;
    std::vector<int> ring;
    ring.reserve(n);
    for (size_t i = 0; i < n; ++i) ring.push_back(static_cast<int>(i));
    // A positive turn below means a convex corner only on a counter-clockwise ring.
    if (Polygon2D::SignedArea(polygon) < 0.0f) std::vector<int>(ring.rbegin(), ring.rend()).swap(ring);

    // Reads ring by reference, so it follows every erase.
    auto at = [&](size_t k) { return polygon[static_cast<size_t>(ring[k % ring.size()])]; };
    // Every clip removes a vertex, so the loop ends; a full pass without a clip means a bad polygon.
    size_t misses = 0;
    size_t i = 0;
    while (ring.size() > 3) {
        const size_t m = ring.size();
        const size_t prev = (i + m - 1) % m;
        const size_t next = (i + 1) % m;
        const Vector2 a = at(prev);
        const Vector2 b = at(i);
        const Vector2 c = at(next);
        const float turn = Cross(b - a, c - b);
        const float scale = (b - a).Magnitude() * (c - b).Magnitude();
        bool clip = false;
        bool emit = true;
        // turn divided by scale is the sine of the corner's angle, so this tolerance does not
        // depend on the polygon's size.
        if (std::fabs(turn) <= 1e-6f * scale || scale == 0.0f) {
            clip = true;  // collinear or repeated point: drop it, no triangle
            emit = false;
        } else if (turn > 0.0f) {
            clip = true;
            for (size_t k = 0; k < m && clip; ++k) {
                if (k == prev || k == i || k == next) continue;
                const Vector2 p = at(k);
                // Another ring entry at the same position as a corner, as where an outline touches
                // itself, must not block the ear.
                if (p == a || p == b || p == c) continue;
                if (InTriangle(p, a, b, c)) clip = false;
            }
        }
        if (clip) {
            if (emit) {
                out.push_back(ring[prev]);
                out.push_back(ring[i]);
                out.push_back(ring[next]);
            }
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            // After the erase, i already names the following vertex; it wraps only if the last
            // entry was removed.
            if (i >= ring.size()) i = 0;
            misses = 0;
            continue;
        }
        i = (i + 1) % m;
        // Only misses in a row count, since each clip can turn a blocked corner into an ear.
        if (++misses > m) {
            Log::Warning("PolygonMesh: polygon is not simple; rest filled as a fan");
            for (size_t k = 1; k + 1 < ring.size(); ++k) {
                out.push_back(ring[0]);
                out.push_back(ring[k]);
                out.push_back(ring[k + 1]);
            }
            return out;
        }
    }
    const Vector2 a = at(0);
    const Vector2 b = at(1);
    const Vector2 c = at(2);
    if (std::fabs(Cross(b - a, c - b)) > 0.0f) {
        out.push_back(ring[0]);
        out.push_back(ring[1]);
        out.push_back(ring[2]);
    }
    return out;
}

// Keeps vertices and uvs in the polygon's order, because the triangle indices refer to both.
// Points outside the sprite rectangle extrapolate instead of clamping. With x = -1 and width 2, a
// point at x = 0 has fx 0.5, so u limits of 0.25 and 0.75 give 0.5.
PolygonMesh PolygonMesh::Build(const Polygon& polygon, const Rect& spriteRect, Vector2 uvBottomLeft,
                               Vector2 uvTopRight) {
    PolygonMesh mesh;
    mesh.vertices = polygon;
    mesh.triangles = Triangulate(polygon);
    mesh.uvs.reserve(polygon.size());
    for (const Vector2& p : polygon) {
        // A rectangle with no width or height maps to the bottom-left coordinate on that axis
        // instead of dividing by zero.
        const float fx = spriteRect.width != 0.0f ? (p.x - spriteRect.x) / spriteRect.width : 0.0f;
        const float fy = spriteRect.height != 0.0f ? (p.y - spriteRect.y) / spriteRect.height : 0.0f;
        mesh.uvs.push_back({Mathf::LerpUnclamped(uvBottomLeft.x, uvTopRight.x, fx),
                            Mathf::LerpUnclamped(uvBottomLeft.y, uvTopRight.y, fy)});
    }
    return mesh;
}

}  // namespace platform
