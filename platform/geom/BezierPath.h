#pragma once
// A smooth cubic Bezier path through anchor points, evaluated by arc length on a cached polyline.

#include <vector>

#include "platform/math/Math.h"

namespace platform {

// What a distance or time past either end of the path means.
enum class EndOfPathInstruction { Loop, Reverse, Stop };

class BezierPath {
public:
    BezierPath() = default;
    // A path through `anchors`, open or closed, with control points set automatically so the curve
    // runs smoothly through every anchor. Fewer than two anchors give an empty path (length 0).
    explicit BezierPath(std::vector<Vector2> anchors, bool closed = false);

    const std::vector<Vector2>& anchors() const { return anchors_; }
    bool isClosed() const { return closed_; }
    int segmentCount() const;
    // The four points of segment i (anchor, control, control, anchor).
    void GetSegment(int i, Vector2& p0, Vector2& p1, Vector2& p2, Vector2& p3) const;
    // How far control points reach toward the neighbouring anchors, as a fraction of the distance.
    float autoControlLength() const { return autoControlLength_; }
    void SetAutoControlLength(float fraction);
    void SetClosed(bool closed);
    void SetAnchors(std::vector<Vector2> anchors);

    // The cached polyline the path is measured on: its points, and each point's distance from the
    // start. For a closed path the last point repeats the first.
    const std::vector<Vector2>& vertices() const { return vertices_; }
    const std::vector<float>& cumulativeLengths() const { return cumulative_; }
    float length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }

    Vector2 GetPointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    Vector2 GetDirectionAtDistance(float distance,
                                   EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    // Time is the fraction of the length, 0 at the start and 1 at the end.
    Vector2 GetPointAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    Vector2 GetClosestPointOnPath(Vector2 point) const;
    float GetClosestTimeOnPath(Vector2 point) const;
    float GetClosestDistanceAlongPath(Vector2 point) const;

private:
    void Rebuild();
    float Wrap(float distance, EndOfPathInstruction end) const;
    // Index of the polyline edge holding `distance` (already within [0, length]) and the fraction along it.
    void Locate(float distance, size_t& edge, float& fraction) const;

    std::vector<Vector2> anchors_;
    bool closed_ = false;
    // About 0.39 of the chord makes four anchors on a circle trace a near-perfect circle.
    float autoControlLength_ = 0.39f;
    std::vector<Vector2> controls_;  // two per segment
    std::vector<Vector2> vertices_;
    std::vector<float> cumulative_;
};

}  // namespace platform
