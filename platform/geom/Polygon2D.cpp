// Plain 2D polygon helpers shared by the slicer, the triangulator and the polygon collider.

#include "platform/geom/Polygon2D.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace platform::Polygon2D {

// Measures polygon loops, tests points against them and puts them into a standard form.
// Containment first measures the distance to the nearest edge, so points within kEpsilon of the
// outline are settled before the crossing test runs. Normalizing goes in steps: Clean drops
// repeated points and fixes the winding by the sign of the area, Cleaned does that on a copy, and
// Canonical then rotates the result to a fixed start vertex. No state is kept between calls.
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Sums the cross products of neighbouring vertices in double, so large coordinates lose less when
// they cancel. The unit square (0,0), (1,0), (1,1), (0,1) gives 0 + 1 + 1 + 0 = 2, halved to 1;
// listed backwards it gives -1.
float SignedArea(const Polygon& polygon) {
    const size_t n = polygon.size();
    if (n < 3) return 0.0f;
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = polygon[i];
        const Vector2 b = polygon[(i + 1) % n];
        sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(sum * 0.5);
}

Vector2 ClosestPointOnSegment(Vector2 a, Vector2 b, Vector2 point, float* t) {
    const Vector2 ab = b - a;
    const float len2 = ab.SqrMagnitude();
    // A zero-length segment has no direction to project on, so u stays 0 and the result is a.
    float u = len2 > 0.0f ? Vector2::Dot(point - a, ab) / len2 : 0.0f;
    u = Mathf::Clamp01(u);
    if (t) *t = u;
    return a + ab * u;
}

float DistanceToBoundary(const Polygon& polygon, Vector2 point) {
    const size_t n = polygon.size();
    if (n == 0) return std::numeric_limits<float>::infinity();
    if (n == 1) return Vector2::Distance(polygon[0], point);
    float best = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < n; ++i) {
        const Vector2 c = ClosestPointOnSegment(polygon[i], polygon[(i + 1) % n], point);
        best = std::min(best, Vector2::Distance(c, point));
    }
    return best;
}

namespace {
// Even-odd crossing test; the boundary itself is left to the callers.
bool CrossingInside(const Polygon& polygon, Vector2 p) {
    // Casts a ray from p toward +x and flips the answer at every edge it crosses.
    bool inside = false;
    const size_t n = polygon.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector2 a = polygon[i];
        const Vector2 b = polygon[j];
        // Counting an endpoint level with p as below it makes a ray through a shared vertex count
        // consistently for both edges. It also skips horizontal edges, so the division below never
        // has a zero divisor.
        if ((a.y > p.y) != (b.y > p.y)) {
            const float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}
}  // namespace

bool Contains(const Polygon& polygon, Vector2 point) {
    if (polygon.size() < 3) return false;
    if (DistanceToBoundary(polygon, point) <= kEpsilon) return true;
    return CrossingInside(polygon, point);
}

bool ContainsStrictly(const Polygon& polygon, Vector2 point) {
    if (polygon.size() < 3) return false;
    if (DistanceToBoundary(polygon, point) <= kEpsilon) return false;
    return CrossingInside(polygon, point);
}

void Clean(Polygon& polygon) {
    size_t kept = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        // Compares with the last kept point, not the previous input point, so a run of tiny steps
        // cannot drift away unnoticed. kept never passes i, so no unread point is overwritten.
        if (kept == 0 || Vector2::Distance(polygon[kept - 1], polygon[i]) > kEpsilon)
            polygon[kept++] = polygon[i];
    }
    polygon.resize(kept);
    while (polygon.size() > 1 && Vector2::Distance(polygon.front(), polygon.back()) <= kEpsilon)
        polygon.pop_back();
    if (SignedArea(polygon) < 0.0f) std::reverse(polygon.begin(), polygon.end());
}

Polygon Cleaned(const Polygon& polygon) {
    Polygon out = polygon;
    Clean(out);
    return out;
}

Polygon Canonical(const Polygon& polygon) {
    Polygon out = Cleaned(polygon);
    if (out.empty()) return out;
    size_t start = 0;
    for (size_t i = 1; i < out.size(); ++i) {
        const Vector2 p = out[i];
        const Vector2 s = out[start];
        // A tolerance on y keeps float noise on a flat bottom edge from moving the start vertex.
        if (p.y < s.y - kEpsilon || (std::fabs(p.y - s.y) <= kEpsilon && p.x < s.x)) start = i;
    }
    // Rotation changes only where the loop starts; the winding set by Clean survives.
    std::rotate(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(start), out.end());
    return out;
}

}  // namespace platform::Polygon2D
