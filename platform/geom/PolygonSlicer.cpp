// Cuts a simple polygon along a dragged polyline into canonical pieces.

#include "platform/geom/PolygonSlicer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>

#include "platform/log/Log.h"

namespace platform {

namespace {

using Polygon2D::Cross;
// Shares the distance tolerance of the cleaning helpers, so points this file treats as distinct
// are also kept by Cleaned.
constexpr float kEps = Polygon2D::kEpsilon;
// Chord ends were computed on the original outline; after earlier splits they are matched against a
// piece's edges with a little more slack.
constexpr float kLocateTolerance = 10.0f * kEps;

struct Contact {
    float s;  // cut segment index + fraction along it
    Vector2 position;
};

// Guarantees that neighbouring points are more than kEps apart, which gives every cut segment a
// usable direction. A point the cut comes back to later is kept.
std::vector<Vector2> WithoutRepeats(const std::vector<Vector2>& points) {
    std::vector<Vector2> out;
    for (const Vector2& p : points) {
        if (out.empty() || Vector2::Distance(out.back(), p) > kEps) out.push_back(p);
    }
    return out;
}

// Appends every contact of cut segment k with the outline, unsorted and often more than once;
// FindChords sorts and merges them.
void AddSegmentContacts(const std::vector<Vector2>& cut, size_t k, const Polygon& polygon,
                        std::vector<Contact>& contacts) {
    const Vector2 p = cut[k];
    const Vector2 q = cut[k + 1];
    const Vector2 pq = q - p;
    const float len = pq.Magnitude();
    const size_t n = polygon.size();
    auto add = [&](float u) {
        u = Mathf::Clamp01(u);
        contacts.push_back({static_cast<float>(k) + u, p + pq * u});
    };
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = polygon[i];
        const Vector2 b = polygon[(i + 1) % n];
        const Vector2 ab = b - a;
        const float d = Cross(pq, ab);
        const float abLen = ab.Magnitude();
        // Parallel segments have no single crossing; overlaps are picked up by the vertex tests
        // further down.
        if (std::fabs(d) > 1e-9f * std::max(1.0f, len * abLen)) {
            // Solves p + pq * u = a + ab * v. For p (0,0), q (4,0), a (1,-1), b (1,1), d is 8, u
            // is 2/8 = 0.25 and v is 4/8 = 0.5, so the contact is at (1,0).
            const float u = Cross(a - p, ab) / d;
            const float v = Cross(a - p, pq) / d;
            // Turns the kEps distance into a fraction of each segment: a segment of length 2 gets
            // a slack of 0.00005 at each end.
            const float ue = kEps / std::max(len, kEps);
            const float ve = kEps / std::max(abLen, kEps);
            if (u >= -ue && u <= 1.0f + ue && v >= -ve && v <= 1.0f + ve) add(u);
        }
        // Vertices lying on the cut (a cut through a corner, or along an edge) are contacts too; the
        // crossing test above can miss them by rounding.
        float t = 0.0f;
        const Vector2 c = Polygon2D::ClosestPointOnSegment(p, q, a, &t);
        if (Vector2::Distance(c, a) <= kEps) add(t);
    }
    // Cut vertices on the outline.
    if (Polygon2D::DistanceToBoundary(polygon, p) <= kEps) add(0.0f);
    // An inner cut vertex on the outline is reported by both segments that share it, with the same
    // s, and merged later.
    if (Polygon2D::DistanceToBoundary(polygon, q) <= kEps) add(1.0f);
}

// The point halfway along a polyline by length.
Vector2 Midpoint(const std::vector<Vector2>& line) {
    // With segments of length 1 and 3, half is 2; the first segment uses up 1, and the point lies
    // 1/3 along the second. The line must not be empty, since its last point is the fallback.
    float total = 0.0f;
    for (size_t i = 0; i + 1 < line.size(); ++i) total += Vector2::Distance(line[i], line[i + 1]);
    float half = total * 0.5f;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const float seg = Vector2::Distance(line[i], line[i + 1]);
        if (half <= seg && seg > 0.0f) return Vector2::LerpUnclamped(line[i], line[i + 1], half / seg);
        half -= seg;
    }
    return line.back();
}

// A position on the outline: t runs from 0 at polygon[edge] to 1 at the next vertex. Walk compares
// edge and t to tell which point comes first.
struct BoundaryPoint {
    size_t edge;
    float t;
    Vector2 position;
};

// Finds the nearest edge, the first one on a tie, and gives nothing when the point is too far from
// the outline. This is how SplitByChord learns that a chord does not end on this piece.
std::optional<BoundaryPoint> Locate(const Polygon& polygon, Vector2 point) {
    const size_t n = polygon.size();
    float best = std::numeric_limits<float>::infinity();
    BoundaryPoint found{0, 0.0f, point};
    for (size_t i = 0; i < n; ++i) {
        float t = 0.0f;
        const Vector2 c = Polygon2D::ClosestPointOnSegment(polygon[i], polygon[(i + 1) % n], point, &t);
        const float d = Vector2::Distance(c, point);
        if (d < best) {
            best = d;
            // Keeps the caller's point instead of its projection, so the pieces on both sides of
            // the chord get identical end points.
            found = {i, t, point};
        }
    }
    if (best > kLocateTolerance) return std::nullopt;
    // A point on a corner is described as the start of the following edge, so walks never repeat it.
    const Vector2 a = polygon[found.edge];
    const Vector2 b = polygon[(found.edge + 1) % n];
    // The edge's end is tested first, so a corner gets the index of the edge that leaves it; after
    // the last edge that index wraps to 0.
    if (Vector2::Distance(point, b) <= kLocateTolerance) {
        found = {(found.edge + 1) % n, 0.0f, b};
    } else if (Vector2::Distance(point, a) <= kLocateTolerance) {
        found = {found.edge, 0.0f, a};
    }
    return found;
}

// Boundary points from `from` counter-clockwise to `to`, both included.
std::vector<Vector2> Walk(const Polygon& polygon, const BoundaryPoint& from, const BoundaryPoint& to) {
    const size_t n = polygon.size();
    std::vector<Vector2> out{from.position};
    // With both points on one edge, the direct way is right only if `from` comes first; otherwise
    // the walk has to go round the whole loop.
    if (from.edge == to.edge && from.t <= to.t) {
        out.push_back(to.position);
        return out;
    }
    // On a square, going from the middle of edge 0 to the middle of edge 2 gives from, vertex 1,
    // vertex 2, to. If `to` is itself a corner it is listed twice, and Cleaned in SplitByChord
    // drops the repeat.
    size_t i = (from.edge + 1) % n;
    for (size_t steps = 0; steps < n; ++steps) {
        out.push_back(polygon[i]);
        if (i == to.edge) break;
        i = (i + 1) % n;
    }
    out.push_back(to.position);
    return out;
}

bool ProperlyIntersect(Vector2 p, Vector2 q, Vector2 a, Vector2 b) {
    // d1 and d2 tell on which side of pq the points a and b lie, d3 and d4 do the same for p and q
    // against ab. Both pairs must have opposite signs, so touching and collinear segments do not
    // count.
    const float d1 = Cross(q - p, a - p);
    const float d2 = Cross(q - p, b - p);
    const float d3 = Cross(b - a, p - a);
    const float d4 = Cross(b - a, q - a);
    // A cross product is a segment's length times a distance from its line, so the tolerance is kEps of
    // distance: a chord that ends on a corner (a point a rounding error off the corner) touches the edges
    // there, it does not cross them.
    const float e1 = kEps * std::max((q - p).Magnitude(), kEps);
    const float e2 = kEps * std::max((b - a).Magnitude(), kEps);
    return ((d1 > e1 && d2 < -e1) || (d1 < -e1 && d2 > e1)) &&
           ((d3 > e2 && d4 < -e2) || (d3 < -e2 && d4 > e2));
}

// The chord must lie inside the piece and meet its outline only at its two ends.
bool FitsInside(const Polygon& piece, const PolygonSlicer::Chord& chord) {
    for (size_t i = 1; i + 1 < chord.size(); ++i) {
        if (!Polygon2D::ContainsStrictly(piece, chord[i])) return false;
    }
    // A two-point chord has no inner points, so this midpoint is what rejects one that runs
    // outside or along an edge.
    if (!Polygon2D::ContainsStrictly(piece, Midpoint({chord[0], chord[1]}))) return false;
    const size_t n = piece.size();
    for (size_t k = 0; k + 1 < chord.size(); ++k) {
        for (size_t i = 0; i < n; ++i) {
            if (ProperlyIntersect(chord[k], chord[k + 1], piece[i], piece[(i + 1) % n])) return false;
        }
    }
    return true;
}

// Closes each of the two outline walks with the chord: the first returns along it from end to
// start, the second follows it from start to end. The chord needs at least two points. `first` and
// `second` may be overwritten even when the result is false, so use them only on true.
bool SplitByChord(const Polygon& piece, const PolygonSlicer::Chord& chord, Polygon& first, Polygon& second) {
    const auto start = Locate(piece, chord.front());
    const auto end = Locate(piece, chord.back());
    if (!start || !end) return false;
    // Ends that meet at one boundary point would leave one of the walks without any outline.
    if (Vector2::Distance(start->position, end->position) <= kEps) return false;
    if (!FitsInside(piece, chord)) return false;

    first = Walk(piece, *start, *end);
    // For a two-point chord i starts at 0 and the loop does not run, so the unsigned index never
    // drops below zero.
    for (size_t i = chord.size() - 2; i >= 1; --i) first.push_back(chord[i]);
    second = Walk(piece, *end, *start);
    for (size_t i = 1; i + 1 < chord.size(); ++i) second.push_back(chord[i]);
    first = Polygon2D::Cleaned(first);
    second = Polygon2D::Cleaned(second);
    // Slivers are refused here, which leaves the piece whole.
    const float minArea = kEps * kEps;
    return first.size() >= 3 && second.size() >= 3 && std::fabs(Polygon2D::SignedArea(first)) > minArea &&
           std::fabs(Polygon2D::SignedArea(second)) > minArea;
}

// Orders by y, then x, taking differences up to kEps as equal so that rounding noise does not
// decide the order.
bool LessPoint(Vector2 a, Vector2 b) {
    if (std::fabs(a.y - b.y) > kEps) return a.y < b.y;
    if (std::fabs(a.x - b.x) > kEps) return a.x < b.x;
    return false;
}

// Compares vertex by vertex; if one list is the start of the other, the shorter comes first. This
// is meaningful only for canonical polygons, whose start vertex is fixed.
bool LessPolygon(const Polygon& a, const Polygon& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        if (LessPoint(a[i], b[i])) return true;
        if (LessPoint(b[i], a[i])) return false;
    }
    return a.size() < b.size();
}

}  // namespace

std::vector<PolygonSlicer::Chord> PolygonSlicer::FindChords(const Polygon& polygon,
                                                            const std::vector<Vector2>& cutIn) {
    const Polygon outline = Polygon2D::Cleaned(polygon);
    const std::vector<Vector2> cut = WithoutRepeats(cutIn);
    std::vector<Chord> chords;
    if (outline.size() < 3 || cut.size() < 2) return chords;

    std::vector<Contact> raw;
    for (size_t k = 0; k + 1 < cut.size(); ++k) AddSegmentContacts(cut, k, outline, raw);
    // Once sorted, each neighbouring pair of contacts bounds a stretch of the cut that can be
    // tested as a whole.
    std::sort(raw.begin(), raw.end(), [](const Contact& a, const Contact& b) { return a.s < b.s; });
    std::vector<Contact> contacts;
    for (const Contact& c : raw) {
        if (contacts.empty() || Vector2::Distance(contacts.back().position, c.position) > kEps) {
            contacts.push_back(c);
        }
    }

    for (size_t i = 0; i + 1 < contacts.size(); ++i) {
        const Contact& a = contacts[i];
        const Contact& b = contacts[i + 1];
        Chord chord{a.position};
        // Starts at the first cut vertex after contact a. With a.s = 0.5 and b.s = 2.25 the chord
        // takes in cut[1] and cut[2]. A vertex exactly at either contact is left out, as the
        // contact's own position stands for it.
        for (size_t k = static_cast<size_t>(std::floor(a.s)) + 1; k < cut.size(); ++k) {
            if (static_cast<float>(k) >= b.s) break;
            if (Vector2::Distance(cut[k], chord.back()) > kEps) chord.push_back(cut[k]);
        }
        if (Vector2::Distance(b.position, chord.back()) > kEps) chord.push_back(b.position);
        if (chord.size() < 2) continue;
        // Between two contacts the cut is wholly inside or wholly outside (or along an edge).
        if (Polygon2D::ContainsStrictly(outline, Midpoint(chord))) chords.push_back(std::move(chord));
    }
    return chords;
}

// Finds all chords once on the uncut outline, then applies them one after another to the growing
// list of pieces. Later chords may therefore end on edges that earlier splits have shortened.
std::vector<Polygon> PolygonSlicer::Slice(const Polygon& polygon, const std::vector<Vector2>& cutIn,
                                          float reach) {
    std::vector<Vector2> cut = WithoutRepeats(cutIn);
    if (reach > 0.0f && cut.size() >= 2) {
        // Repeats are already gone, so the end segments have a direction to normalize. Moving the
        // front of a two-point cut does not change the direction used for its back.
        cut.front() += (cut[0] - cut[1]).Normalized() * reach;
        const size_t last = cut.size() - 1;
        cut.back() += (cut[last] - cut[last - 1]).Normalized() * reach;
    }
    const Polygon outline = Polygon2D::Cleaned(polygon);
    if (outline.size() < 3 || std::fabs(Polygon2D::SignedArea(outline)) <= kEps * kEps) {
        Log::Warning("PolygonSlicer: polygon has no area; nothing cut");
        return {};
    }
    const std::vector<Chord> chords = FindChords(outline, cut);
    if (chords.empty()) return {};

    std::vector<Polygon> pieces{outline};
    bool cutAny = false;
    for (const Chord& chord : chords) {
        bool used = false;
        // Tries the pieces in turn until one accepts the chord. One half takes the old slot and
        // the other is appended, so every used chord adds exactly one piece.
        for (size_t i = 0; i < pieces.size() && !used; ++i) {
            Polygon first;
            Polygon second;
            if (!SplitByChord(pieces[i], chord, first, second)) continue;
            pieces[i] = std::move(first);
            pieces.push_back(std::move(second));
            used = true;
        }
        if (!used) Log::Warning("PolygonSlicer: a stretch of the cut crosses an earlier stretch; skipped");
        cutAny = cutAny || used;
    }
    if (!cutAny) return {};
    // Has to come before the sort, since LessPolygon compares vertices by position in the list.
    for (Polygon& piece : pieces) piece = Polygon2D::Canonical(piece);
    std::sort(pieces.begin(), pieces.end(), LessPolygon);
    return pieces;
}

}  // namespace platform
