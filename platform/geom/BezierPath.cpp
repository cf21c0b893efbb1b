// A smooth cubic Bezier path through anchor points, evaluated by arc length on a cached polyline.

#include "platform/geom/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "platform/geom/Polygon2D.h"

namespace platform {

namespace {

// Polyline spacing: fine enough that closest-point and distance queries are exact to well under a
// tracing tolerance, coarse enough that a figure of a few strokes stays a few thousand points.
constexpr float kSampleSpacing = 0.01f;
// These bounds override the spacing: a hull of 0.05 still gets 8 samples, and one of 30 gets 2000
// instead of 3000, so its points lie further apart.
constexpr int kMinSamplesPerSegment = 8;
constexpr int kMaxSamplesPerSegment = 2000;

// At t = 1 the first three weights are 0 and the last is 1, so a segment's final sample falls on
// its end anchor.
Vector2 Cubic(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, float t) {
    const float u = 1.0f - t;
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

}  // namespace

BezierPath::BezierPath(std::vector<Vector2> anchors, bool closed)
    : anchors_(std::move(anchors)), closed_(closed) {
    // The controls, vertices and cumulative lengths are all derived from the anchors, the closed
    // flag and the control length. Whatever changes one of those must rebuild before returning,
    // since the const queries only read the cached results.
    Rebuild();
}

void BezierPath::SetAutoControlLength(float fraction) {
    // At 0 the segments become straight lines between the anchors.
    autoControlLength_ = Mathf::Clamp(fraction, 0.0f, 1.0f);
    Rebuild();
}

void BezierPath::SetClosed(bool closed) {
    closed_ = closed;
    Rebuild();
}

void BezierPath::SetAnchors(std::vector<Vector2> anchors) {
    anchors_ = std::move(anchors);
    Rebuild();
}

int BezierPath::segmentCount() const {
    const int n = static_cast<int>(anchors_.size());
    if (n < 2) return 0;
    // Closing adds the segment from the last anchor back to the first: four anchors give 3
    // segments open and 4 closed.
    return closed_ ? n : n - 1;
}

void BezierPath::GetSegment(int i, Vector2& p0, Vector2& p1, Vector2& p2, Vector2& p3) const {
    const int count = segmentCount();
    if (count == 0) {
        p0 = p1 = p2 = p3 = anchors_.empty() ? Vector2{} : anchors_[0];
        return;
    }
    // An index out of range gives the nearest end segment, not an error. Segment i owns controls
    // 2i and 2i + 1, and the modulo below brings a closed path's last segment back to anchor 0.
    i = Mathf::Clamp(i, 0, count - 1);
    const size_t n = anchors_.size();
    p0 = anchors_[static_cast<size_t>(i)];
    p3 = anchors_[(static_cast<size_t>(i) + 1) % n];
    p1 = controls_[2 * static_cast<size_t>(i)];
    p2 = controls_[2 * static_cast<size_t>(i) + 1];
}

void BezierPath::Rebuild() {
    controls_.clear();
    vertices_.clear();
    cumulative_.clear();
    const size_t n = anchors_.size();
    if (n == 0) return;
    if (n == 1) {
        vertices_ = {anchors_[0]};
        cumulative_ = {0.0f};
        return;
    }

    // Each anchor's tangent follows the line between its neighbours; open ends point at their only
    // neighbour. Control points sit along the tangent, a fraction of the way to each neighbour.
    const int segments = segmentCount();
    std::vector<Vector2> tangents(n);
    for (size_t i = 0; i < n; ++i) {
        const bool hasPrev = closed_ || i > 0;
        const bool hasNext = closed_ || i + 1 < n;
        // Adding n before subtracting keeps the unsigned index from wrapping below zero. At an
        // open end one of these two is the anchor at the other end of the path, and the branches
        // below leave it unused.
        const Vector2 prev = anchors_[(i + n - 1) % n];
        const Vector2 next = anchors_[(i + 1) % n];
        Vector2 dir;
        if (hasPrev && hasNext) {
            // Both directions are made unit length first, so a distant neighbour pulls no harder
            // than a near one. With the previous anchor 10 to the left and the next 1 above, this
            // gives (0, 1) - (-1, 0) = (1, 1), a diagonal tangent.
            dir = (next - anchors_[i]).Normalized() - (prev - anchors_[i]).Normalized();
        } else if (hasNext) {
            dir = next - anchors_[i];
        } else {
            dir = anchors_[i] - prev;
        }
        tangents[i] = dir.Normalized();
    }
    controls_.resize(2 * static_cast<size_t>(segments));
    for (int s = 0; s < segments; ++s) {
        const size_t a = static_cast<size_t>(s);
        const size_t b = (a + 1) % n;
        // Scaled by this segment's own length: anchors 10 apart at a fraction of 0.3 put each
        // control 3 from its anchor. The controls on either side of an inner anchor share one
        // tangent, so the curve passes through without a corner.
        const float reach = Vector2::Distance(anchors_[a], anchors_[b]) * autoControlLength_;
        controls_[2 * a] = anchors_[a] + tangents[a] * reach;
        controls_[2 * a + 1] = anchors_[b] - tangents[b] * reach;
    }
    // Open ends: aim the end control at the neighbour's control so the end bends with the curve.
    if (!closed_) {
        // With two anchors there is no bend to follow, and the two end controls would be computed
        // from each other. From three anchors on, each reads an inner control that this step
        // leaves alone.
        if (n > 2) {
            controls_[0] = anchors_[0] + (controls_[1] - anchors_[0]) * 0.5f;
            const size_t last = 2 * static_cast<size_t>(segments) - 1;
            controls_[last] = anchors_[n - 1] + (controls_[last - 1] - anchors_[n - 1]) * 0.5f;
        }
    }

    vertices_.push_back(anchors_[0]);
    for (int s = 0; s < segments; ++s) {
        Vector2 p0, p1, p2, p3;
        // Reads controls_, so sampling has to come after the controls are final.
        GetSegment(s, p0, p1, p2, p3);
        // The control polygon is never shorter than the curve, so it gives enough samples without
        // measuring the curve itself.
        const float hull = Vector2::Distance(p0, p1) + Vector2::Distance(p1, p2) + Vector2::Distance(p2, p3);
        const int samples = Mathf::Clamp(Mathf::CeilToInt(hull / kSampleSpacing), kMinSamplesPerSegment,
                                         kMaxSamplesPerSegment);
        // Starts at 1 because the point at 0 is already there as the end of the segment before, or
        // as the first anchor.
        for (int k = 1; k <= samples; ++k) {
            vertices_.push_back(Cubic(p0, p1, p2, p3, static_cast<float>(k) / static_cast<float>(samples)));
        }
    }
    cumulative_.resize(vertices_.size());
    // Summed in double so rounding does not build up over thousands of short edges. The stored
    // lengths never decrease, as the binary search in Locate requires.
    double total = 0.0;
    cumulative_[0] = 0.0f;
    for (size_t i = 1; i < vertices_.size(); ++i) {
        total += Vector2::Distance(vertices_[i - 1], vertices_[i]);
        cumulative_[i] = static_cast<float>(total);
    }
}

float BezierPath::Wrap(float distance, EndOfPathInstruction end) const {
    const float len = length();
    // A path without length or a distance that is NaN or infinite maps to the start, which also
    // keeps a zero length out of the wrapping below.
    if (len <= 0.0f || !std::isfinite(distance)) return 0.0f;
    switch (end) {
        case EndOfPathInstruction::Loop:
            // On a path of length 10, a distance of 12 becomes 2 with Loop, 8 with Reverse and 10
            // with Stop.
            return Mathf::Repeat(distance, len);
        case EndOfPathInstruction::Reverse:
            return Mathf::PingPong(distance, len);
        case EndOfPathInstruction::Stop:
            break;
    }
    return Mathf::Clamp(distance, 0.0f, len);
}

void BezierPath::Locate(float distance, size_t& edge, float& fraction) const {
    // First vertex at or beyond the distance; the edge ends there.
    auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), distance);
    size_t hi = static_cast<size_t>(it - cumulative_.begin());
    // Distance 0 finds vertex 0, which ends no edge, so it is moved to the first edge. At least
    // two vertices are needed here, or the clamp's bounds would cross; the callers check that
    // first.
    hi = std::clamp<size_t>(hi, 1, cumulative_.size() - 1);
    edge = hi - 1;
    const float span = cumulative_[hi] - cumulative_[edge];
    // With lengths 0, 1, 3 and a distance of 2, the edge is 1 and the fraction 0.5. An edge of no
    // length gives 0 instead of a division by zero.
    fraction = span > 0.0f ? Mathf::Clamp01((distance - cumulative_[edge]) / span) : 0.0f;
}

Vector2 BezierPath::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
    if (vertices_.empty()) return {};
    if (vertices_.size() == 1) return vertices_[0];
    size_t edge = 0;
    float fraction = 0.0f;
    Locate(Wrap(distance, end), edge, fraction);
    return Vector2::LerpUnclamped(vertices_[edge], vertices_[edge + 1], fraction);
}

Vector2 BezierPath::GetDirectionAtDistance(float distance, EndOfPathInstruction end) const {
    if (vertices_.size() < 2) return Vector2::Right();
    size_t edge = 0;
    float fraction = 0.0f;
    Locate(Wrap(distance, end), edge, fraction);
    // The direction is constant along one edge of the polyline and points from the first anchor
    // onwards, even on the way back under Reverse.
    const Vector2 dir = (vertices_[edge + 1] - vertices_[edge]).Normalized();
    return dir == Vector2{} ? Vector2::Right() : dir;
}

Vector2 BezierPath::GetPointAtTime(float t, EndOfPathInstruction end) const {
    // Time is a share of the arc length, not the Bezier parameter, so equal steps in t cover equal
    // distances along the path.
    return GetPointAtDistance(t * length(), end);
}

float BezierPath::GetClosestDistanceAlongPath(Vector2 point) const {
    if (vertices_.size() < 2) return 0.0f;
    float best = std::numeric_limits<float>::infinity();
    float bestDistance = 0.0f;
    // Tests each edge in turn, so the cost grows with the number of samples. Squared distances are
    // enough for the comparison and spare a square root per edge.
    for (size_t i = 0; i + 1 < vertices_.size(); ++i) {
        float t = 0.0f;
        const Vector2 c = Polygon2D::ClosestPointOnSegment(vertices_[i], vertices_[i + 1], point, &t);
        const float d = (c - point).SqrMagnitude();
        // Strictly closer only: on ties the earlier stretch of the path wins.
        if (d < best) {
            best = d;
            bestDistance = Mathf::LerpUnclamped(cumulative_[i], cumulative_[i + 1], t);
        }
    }
    return bestDistance;
}

float BezierPath::GetClosestTimeOnPath(Vector2 point) const {
    const float len = length();
    return len > 0.0f ? GetClosestDistanceAlongPath(point) / len : 0.0f;
}

Vector2 BezierPath::GetClosestPointOnPath(Vector2 point) const {
    // Stop keeps a result at the very end of the path where it is; Loop would wrap the full length
    // to 0 and return the start.
    return GetPointAtDistance(GetClosestDistanceAlongPath(point), EndOfPathInstruction::Stop);
}

}  // namespace platform
