// Bezier path: length, point and direction at a distance, closest point on straight and curved paths.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/geom/BezierPath.h"

namespace platform {
namespace {

constexpr float kTol = 0.005f;

void ExpectNear(Vector2 actual, Vector2 expected, float tol = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

BezierPath Straight() { return BezierPath({{0, 0}, {10, 0}}); }

// Four anchors on a circle of radius 2, closed: smooth enough to stand for the circle.
BezierPath Circle() { return BezierPath({{2, 0}, {0, 2}, {-2, 0}, {0, -2}}, true); }

TEST(BezierPathTest, StraightPathIsMeasuredByArcLength) {
    const BezierPath path = Straight();
    EXPECT_NEAR(path.length(), 10.0f, kTol);
    struct Case {
        float distance;
        EndOfPathInstruction end;
        Vector2 expected;
    };
    const Case cases[] = {
        {0.0f, EndOfPathInstruction::Loop, {0, 0}},   {2.5f, EndOfPathInstruction::Loop, {2.5f, 0}},
        {10.0f, EndOfPathInstruction::Stop, {10, 0}}, {12.0f, EndOfPathInstruction::Loop, {2, 0}},
        {12.0f, EndOfPathInstruction::Stop, {10, 0}}, {12.0f, EndOfPathInstruction::Reverse, {8, 0}},
        {-1.0f, EndOfPathInstruction::Loop, {9, 0}},  {-1.0f, EndOfPathInstruction::Stop, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        ExpectNear(path.GetPointAtDistance(c.distance, c.end), c.expected);
    }
    ExpectNear(path.GetDirectionAtDistance(5.0f), {1, 0});
    ExpectNear(path.GetPointAtTime(0.5f), {5, 0});
}

TEST(BezierPathTest, ClosestPointOnStraightPath) {
    const BezierPath path = Straight();
    struct Case {
        Vector2 query;
        Vector2 point;
        float distance;
    };
    const Case cases[] = {
        {{3, 5}, {3, 0}, 3.0f},     // above the middle
        {{7, -2}, {7, 0}, 7.0f},    // below
        {{-4, 1}, {0, 0}, 0.0f},    // before the start: clamps to the start
        {{15, 3}, {10, 0}, 10.0f},  // past the end
        {{10, 0}, {10, 0}, 10.0f},  // on the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.query.x << "," << c.query.y);
        ExpectNear(path.GetClosestPointOnPath(c.query), c.point);
        EXPECT_NEAR(path.GetClosestDistanceAlongPath(c.query), c.distance, kTol);
        EXPECT_NEAR(path.GetClosestTimeOnPath(c.query), c.distance / 10.0f, kTol);
    }
}

TEST(BezierPathTest, ClosedCurvedPathApproximatesItsCircle) {
    const BezierPath path = Circle();
    EXPECT_TRUE(path.isClosed());
    EXPECT_EQ(path.segmentCount(), 4);
    // Auto controls on four anchors give a curve close to the circle.
    EXPECT_NEAR(path.length(), 2.0f * Mathf::PI * 2.0f, 0.01f * 4.0f * Mathf::PI);
    // Passes through every anchor.
    for (const Vector2& a : path.anchors()) ExpectNear(path.GetClosestPointOnPath(a), a);

    // A far point's closest path point lies on the ray toward it, near radius 2.
    for (float degrees : {10.0f, 45.0f, 100.0f, 200.0f, 300.0f}) {
        SCOPED_TRACE(degrees);
        const float r = degrees * Mathf::Deg2Rad;
        const Vector2 dir{std::cos(r), std::sin(r)};
        const Vector2 c = path.GetClosestPointOnPath(dir * 10.0f);
        EXPECT_NEAR(c.Magnitude(), 2.0f, 0.02f);
        const Vector2 n = c.Normalized();
        EXPECT_NEAR(n.x * dir.y - n.y * dir.x, 0.0f, 0.01f);  // same direction ...
        EXPECT_GT(Vector2::Dot(n, dir), 0.0f);                // ... not the opposite one
    }
}

TEST(BezierPathTest, ClosedPathDistancesRunFromTheFirstAnchorAndWrap) {
    const BezierPath path = Circle();
    const float len = path.length();
    // The quarter anchors are reached in order: the anchors are evenly spaced on a symmetric curve.
    EXPECT_NEAR(path.GetClosestDistanceAlongPath({0, 2}), len * 0.25f, 0.01f);
    EXPECT_NEAR(path.GetClosestDistanceAlongPath({-2, 0}), len * 0.5f, 0.01f);
    ExpectNear(path.GetPointAtDistance(len * 0.25f), {0, 2}, 0.01f);
    ExpectNear(path.GetPointAtDistance(len * 1.25f), {0, 2}, 0.01f);
    // Heading counter-clockwise at the first anchor.
    ExpectNear(path.GetDirectionAtDistance(0.001f), {0, 1}, 0.02f);
    ExpectNear(path.GetPointAtDistance(len), {2, 0}, 0.01f);
}

TEST(BezierPathTest, OpenCurvedPathKeepsDistancesMonotonic) {
    const BezierPath path({{0, 0}, {1, 1}, {2, 0}, {3, 1}});
    const float len = path.length();
    EXPECT_GT(len, 3.0f * std::sqrt(2.0f) - 0.01f);  // no shorter than the chord polyline
    float previous = -1.0f;
    for (int i = 0; i <= 20; ++i) {
        const float d = len * static_cast<float>(i) / 20.0f;
        const Vector2 p = path.GetPointAtDistance(d, EndOfPathInstruction::Stop);
        const float back = path.GetClosestDistanceAlongPath(p);
        EXPECT_NEAR(back, d, 0.01f);
        EXPECT_GE(back, previous);
        previous = back;
    }
}

TEST(BezierPathTest, DegeneratePathsAnswerWithoutFaults) {
    const BezierPath empty;
    EXPECT_EQ(empty.length(), 0.0f);
    ExpectNear(empty.GetPointAtDistance(3.0f), {0, 0});
    EXPECT_EQ(empty.GetClosestDistanceAlongPath({1, 1}), 0.0f);
    EXPECT_EQ(empty.GetClosestTimeOnPath({1, 1}), 0.0f);

    const BezierPath single({{4, 5}});
    ExpectNear(single.GetPointAtDistance(1.0f), {4, 5});
    ExpectNear(single.GetClosestPointOnPath({0, 0}), {4, 5});

    const BezierPath repeated({{1, 1}, {1, 1}});
    EXPECT_EQ(repeated.length(), 0.0f);
    ExpectNear(repeated.GetPointAtDistance(2.0f), {1, 1});
    ExpectNear(repeated.GetDirectionAtDistance(0.0f), {1, 0});
}

}  // namespace
}  // namespace platform
