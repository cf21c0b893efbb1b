// Point, contact and distance tests between world shapes of colliders (edges count as touching).

#include "platform/physics2d/ShapeQueries2D.h"

#include <cstddef>
#include <limits>

namespace platform::ShapeQueries2D {

namespace {

using Polygon2D::ClosestPointOnSegment;
using Polygon2D::Cross;

// True only for a strict crossing, where each segment's ends lie on opposite sides of the other's
// line. With p (0,0), q (2,0), a (1,-1) and b (1,1), d1 and d2 are -2 and 2 and d3 and d4 are 2
// and -2, so they cross. An end that just touches, or a collinear overlap, gives a zero and
// returns false; OutlineGap catches those through its end point distances.
bool SegmentsCross(Vector2 p, Vector2 q, Vector2 a, Vector2 b) {
    const float d1 = Cross(q - p, a - p);
    const float d2 = Cross(q - p, b - p);
    const float d3 = Cross(b - a, p - a);
    const float d4 = Cross(b - a, q - a);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

struct Closest {
    // Starts at infinity so that the first finite candidate given to Consider replaces it.
    float distance = std::numeric_limits<float>::infinity();
    Vector2 onA;
    Vector2 onB;
};

void Consider(Closest& best, Vector2 onA, Vector2 onB) {
    const float d = Vector2::Distance(onA, onB);
    if (d < best.distance) best = {d, onA, onB};
}

// Closest points between the outlines of two polygons.
Closest OutlineGap(const Polygon& a, const Polygon& b) {
    Closest best;
    const size_t n = a.size();
    const size_t m = b.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a0 = a[i];
        const Vector2 a1 = a[(i + 1) % n];
        for (size_t j = 0; j < m; ++j) {
            const Vector2 b0 = b[j];
            const Vector2 b1 = b[(j + 1) % m];
            if (SegmentsCross(a0, a1, b0, b1)) {
                // Crossing edges: any point of the crossing will do; take it from the line equation.
                const float t = Cross(b0 - a0, b1 - b0) / Cross(a1 - a0, b1 - b0);
                // t is the fraction of the way from a0 to a1. The division relies on the strict
                // crossing just tested, because parallel edges would make the divisor zero.
                const Vector2 x = a0 + (a1 - a0) * t;
                best = {0.0f, x, x};
                return best;
            }
            // When two segments do not cross, their shortest gap has an end point of one of them
            // at one side, so these four tests are enough. Touching ends and collinear overlaps
            // come out here as distance 0.
            Consider(best, a0, ClosestPointOnSegment(b0, b1, a0));
            Consider(best, a1, ClosestPointOnSegment(b0, b1, a1));
            Consider(best, ClosestPointOnSegment(a0, a1, b0), b0);
            Consider(best, ClosestPointOnSegment(a0, a1, b1), b1);
        }
    }
    return best;
}

Vector2 ClosestOnOutline(const Polygon& polygon, Vector2 point) {
    // An empty outline gives the query point itself back, so the caller would measure a distance
    // of 0.
    Vector2 best = polygon.empty() ? point : polygon[0];
    float bestDistance = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vector2 c = ClosestPointOnSegment(polygon[i], polygon[(i + 1) % polygon.size()], point);
        const float d = Vector2::Distance(c, point);
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

// The circle always comes first here, whichever side it had in the caller; circleIsA puts the
// closest points back in the caller's order. A centre at (0,0) with radius 1 and a nearest outline
// point (3,0) gives toEdge 3, onCircle (1,0) and distance 2.
ColliderDistance2D CirclePolygon(const WorldShape2D& circle, const WorldShape2D& poly, bool circleIsA) {
    ColliderDistance2D out;
    const Vector2 onPoly = ClosestOnOutline(poly.polygon, circle.center);
    const float toEdge = Vector2::Distance(onPoly, circle.center);
    const bool inside = Polygon2D::Contains(poly.polygon, circle.center);
    Vector2 onCircle = circle.center;
    // The toEdge test avoids dividing by zero when the centre lies exactly on the outline.
    if (!inside && toEdge > 0.0f)
        onCircle = circle.center + (onPoly - circle.center) / toEdge * circle.radius;
    out.isOverlapped = inside || toEdge <= circle.radius + kContactSlop;
    if (out.isOverlapped) {
        // The reported point belongs to both shapes: the centre when the polygon holds it,
        // otherwise the nearest outline point, which is within the radius give or take the slop.
        out.pointA = out.pointB = inside ? circle.center : onPoly;
        return out;
    }
    out.distance = toEdge - circle.radius;
    out.pointA = circleIsA ? onCircle : onPoly;
    out.pointB = circleIsA ? onPoly : onCircle;
    return out;
}

}  // namespace

bool BoundsOverlap(const Bounds& a, const Bounds& b) {
    const Vector3 amin = a.min(), amax = a.max(), bmin = b.min(), bmax = b.max();
    // Both directions are widened by the slop, so that shapes which merely touch are not rejected
    // before the exact test in Touch. The z extent is ignored.
    return amin.x <= bmax.x + kContactSlop && bmin.x <= amax.x + kContactSlop &&
           amin.y <= bmax.y + kContactSlop && bmin.y <= amax.y + kContactSlop;
}

bool Contains(const WorldShape2D& shape, Vector2 point) {
    if (shape.IsEmpty()) return false;
    if (shape.isCircle) return Vector2::Distance(shape.center, point) <= shape.radius + kContactSlop;
    return Polygon2D::Contains(shape.polygon, point);
}

ColliderDistance2D Distance(const WorldShape2D& a, const WorldShape2D& b) {
    ColliderDistance2D out;
    if (a.IsEmpty() || b.IsEmpty()) return out;
    if (a.isCircle && b.isCircle) {
        const Vector2 d = b.center - a.center;
        const float len = d.Magnitude();
        // Circles with the same centre have no direction between them; any unit vector will do,
        // and this avoids dividing by zero.
        const Vector2 dir = len > 0.0f ? d / len : Vector2::Right();
        out.pointA = a.center + dir * a.radius;
        out.pointB = b.center - dir * b.radius;
        const float gap = len - a.radius - b.radius;
        out.isOverlapped = gap <= kContactSlop;
        if (out.isOverlapped) {
            // A point inside both: the smaller circle's centre when one holds the other.
            Vector2 p = a.center + dir * (a.radius + gap * 0.5f);
            // The midpoint of the overlap fails when one circle holds the other. With radii 5 and
            // 1 and centres 1 apart, gap is -5 and p lands 2.5 from a's centre, while b ends at 2,
            // so b's centre is used instead.
            if (len + b.radius <= a.radius) p = b.center;
            if (len + a.radius <= b.radius) p = a.center;
            out.pointA = out.pointB = p;
            return out;
        }
        out.distance = gap;
        return out;
    }
    if (a.isCircle) return CirclePolygon(a, b, true);
    if (b.isCircle) return CirclePolygon(b, a, false);
    const Closest gap = OutlineGap(a.polygon, b.polygon);
    out.pointA = gap.onA;
    out.pointB = gap.onB;
    if (gap.distance <= kContactSlop) {
        out.isOverlapped = true;
        out.pointB = out.pointA;
        return out;
    }
    // One polygon wholly inside the other has no crossing edges but overlaps all the same.
    if (Polygon2D::Contains(b.polygon, a.polygon[0])) {
        // One vertex is enough to decide, because outlines that do not meet leave a polygon
        // entirely inside or entirely outside the other. Without this test a nested polygon would
        // be reported as separated by the gap between the outlines.
        out.isOverlapped = true;
        out.pointA = out.pointB = a.polygon[0];
    } else if (Polygon2D::Contains(a.polygon, b.polygon[0])) {
        out.isOverlapped = true;
        out.pointA = out.pointB = b.polygon[0];
    } else {
        out.distance = gap.distance;
    }
    return out;
}

bool Touch(const WorldShape2D& a, const WorldShape2D& b) {
    if (a.IsEmpty() || b.IsEmpty()) return false;
    if (!BoundsOverlap(a.bounds, b.bounds)) return false;
    // An axis-aligned box fills its bounds, so for two of them the bounds test above is already
    // the exact answer.
    if (a.isAxisAlignedBox && b.isAxisAlignedBox) return true;
    return Distance(a, b).isOverlapped;
}

}  // namespace platform::ShapeQueries2D
