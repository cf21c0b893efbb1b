// The easing curves: every one starts at 0 and ends at 1; a few known points and the shapes a child
// sees (Back dips or overshoots, Bounce never leaves 0..1, Elastic rings past the end).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/tween/Ease.h"

using namespace platform;

namespace {

TEST(EaseTest, EveryCurveRunsFromZeroToOne) {
    // Relies on the enumerators from Linear up to Custom being consecutive. A curve added between
    // them is covered without a change here; Custom itself is left out.
    for (int i = static_cast<int>(Ease::Linear); i < static_cast<int>(Ease::Custom); ++i) {
        Ease e = static_cast<Ease>(i);
        EXPECT_NEAR(Easing::Evaluate(e, 0.0f), 0.0f, 1e-4f) << ToString(e);
        EXPECT_NEAR(Easing::Evaluate(e, 1.0f), 1.0f, 1e-4f) << ToString(e);
    }
}

struct Point {
    Ease ease;
    float t;
    float expected;
};

TEST(EaseTest, KnownPoints) {
    // The in-out curves are sampled on both sides of the middle, where their two halves meet:
    // InOutQuad gives 2 * 0.25² = 0.125 at 0.25 and 1 - 2 * 0.25² = 0.875 at 0.75. OutBounce at 1
    // / 2.75 is its first touch of the end value.
    const std::vector<Point> points = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},  {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},    {Ease::InOutQuart, 0.75f, 0.96875f},
        {Ease::InCirc, 0.6f, 0.2f},         {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::InOutCirc, 0.5f, 0.5f},      {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::InOutBounce, 0.5f, 0.5f},    {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InOutElastic, 0.5f, 0.5f},
    };
    for (const auto& p : points)
        EXPECT_NEAR(Easing::Evaluate(p.ease, p.t), p.expected, 1e-4f) << ToString(p.ease) << " at " << p.t;
}

TEST(EaseTest, CurveShapes) {
    // Lows begin at 1 and highs at 0, the opposite ends of the normal range, so the samples
    // themselves set the results.
    float lowest = 1, highest = 0, bounceLow = 1, bounceHigh = 0, elasticHigh = 0;
    for (int i = 0; i <= 1000; ++i) {
        float t = static_cast<float>(i) / 1000.0f;
        lowest = std::min(lowest, Easing::Evaluate(Ease::InBack, t));
        highest = std::max(highest, Easing::Evaluate(Ease::OutBack, t));
        bounceLow = std::min(bounceLow, Easing::Evaluate(Ease::OutBounce, t));
        bounceHigh = std::max(bounceHigh, Easing::Evaluate(Ease::InBounce, t));
        elasticHigh = std::max(elasticHigh, Easing::Evaluate(Ease::OutElastic, t));
    }
    EXPECT_NEAR(lowest, -0.1f, 0.01f) << "the default overshoot dips about 10 %";
    EXPECT_NEAR(highest, 1.1f, 0.01f);
    EXPECT_GE(bounceLow, 0.0f);
    EXPECT_LE(bounceHigh, 1.0f + 1e-5f);
    EXPECT_GT(elasticHigh, 1.2f);

    // A smaller overshoot, as in a gentle InOutBack of 0.5.
    float gentle = 1;
    // The last argument replaces the default overshoot. The two bounds below ask for a dip that is
    // still there but stays under 0.05, about half the depth InBack reaches by default.
    for (int i = 0; i <= 1000; ++i)
        gentle = std::min(gentle, Easing::Evaluate(Ease::InOutBack, static_cast<float>(i) / 1000.0f, 0.5f));
    EXPECT_LT(gentle, 0.0f);
    EXPECT_GT(gentle, -0.05f);
}

}  // namespace
