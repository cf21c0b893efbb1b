// The cuttable shape under a slicer, played with scripted fingers: the order in which control points
// are collected, what a release does on and off the guide paths, the snapping onto the paths, and the
// shape's guards.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/shapes/SlicerRig.h"
#include "games/shapes/TraceableObject.h"

namespace {

using platform::Vector2;
using shapecut::SlicerRig;

// The square's stops: its edge points E0..E7 (corners and middles, counter-clockwise from the bottom
// left) and the centre C.
enum Stop { E0, E1, E2, E3, E4, E5, E6, E7, C };

struct Stroke {
    std::vector<Stop> stops;
    bool liftOffPaths;
};

TEST(PelkCuttableShapeTest, PointsAreCollectedEdgeCentreEdgeAndAReleaseOnAPathForgetsThem) {
    struct Case {
        const char* what;
        std::vector<Stroke> strokes;
        int cuts;
        int collected;  // control points held afterwards
        int listed;     // points in the slice object's list afterwards
        bool released;  // a release was handled ("release" logged)
    };
    const Case cases[] = {
        {"the centre first collects nothing", {{{C}, true}}, 0, 0, 0, false},
        {"from the centre out, only the edge point counts", {{{C, E3}, true}}, 0, 1, 1, false},
        {"edge point and centre", {{{E0, C}, true}}, 0, 2, 2, false},
        {"back to the same edge point collects nothing more", {{{E0, C, E0}, true}}, 0, 2, 2, false},
        {"another edge point cuts", {{{E0, C, E3}, true}}, 1, 2, 0, false},
        {"a release on a path forgets the attempt", {{{E0, C}, false}}, 0, 0, 0, true},
        {"after a release on a path the next attempt starts afresh",
         {{{E0, C}, false}, {{E3, C, E5}, true}},
         1,
         2,
         0,
         true},
        {"a lift off every path keeps the attempt for a later touch",
         {{{E0, C}, true}, {{E3}, true}},
         1,
         2,
         0,
         false},
        {"a cut locks: a release after it keeps the points", {{{E0, C, E4}, false}}, 1, 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SlicerRig r;
        ASSERT_NE(r.shape, nullptr);
        for (const Stroke& stroke : c.strokes) {
            std::vector<Vector2> stops;
            for (Stop s : stroke.stops) stops.push_back(s == C ? r.Centre() : r.Edge(static_cast<int>(s)));
            // A touch that stays put still needs two points to drag through.
            if (stops.size() == 1) stops.push_back(stops.front() + Vector2(0.02f, 0.0f));
            r.Drag(stops, stroke.liftOffPaths);
        }
        EXPECT_EQ(r.slices.Reports(), c.cuts);
        EXPECT_EQ(r.Collected(), c.collected);
        EXPECT_EQ(static_cast<int>(r.slicer->pelkSlicerObject.pointsList.size()), c.listed);
        EXPECT_EQ(r.slicer->pelkSlicerObject.lockPath, c.cuts > 0);
        EXPECT_EQ(r.rig.engine.log().Contains(platform::LogLevel::Info, "release"), c.released);
    }
}

TEST(PelkCuttableShapeTest, AStoppedSlicerCollectsNothingUntilItStartsAgain) {
    SlicerRig r;
    r.slicer->StopInput();
    r.Drag({r.Edge(0), r.Centre(), r.Edge(4)});
    EXPECT_EQ(r.slices.Reports(), 0);
    EXPECT_EQ(r.Collected(), 0);
    r.slicer->StartInput();
    r.Drag({r.Edge(0), r.Centre(), r.Edge(4)});
    EXPECT_EQ(r.slices.Reports(), 1);
}

TEST(PelkCuttableShapeTest, TheFingerSnapsOntoTheLastGuidePathWithinHalfAUnit) {
    // The square stands at the origin at scale 1.2: path 3 runs along +x, path 4 up the diagonal, path 7
    // along -x, all into the centre.
    SlicerRig r;
    struct Case {
        const char* what;
        Vector2 finger;
        Vector2 snapped;
    };
    const Case cases[] = {
        {"on path 4 but within reach of path 7's end: the later path wins", {0.2f, 0.2f}, {0.0f, 0.0f}},
        {"near the diagonal only", {1.5f, 1.3f}, {1.4f, 1.4f}},
        {"near the x axis only", {1.5f, 0.3f}, {1.5f, 0.0f}},
        {"farther than half a unit from every path", {1.5f, 0.6f}, PelkCuttableShape::kNoPosition},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector2 q = r.shape->GetPathPos(c.finger);
        EXPECT_NEAR(q.x, c.snapped.x, 0.02f);
        EXPECT_NEAR(q.y, c.snapped.y, 0.02f);
    }
}

TEST(PelkCuttableShapeTest, BuildingThePathsAgainReplacesThemOnePerEdgePoint) {
    SlicerRig r;
    r.shape->BuildPaths();
    r.shape->BuildPaths();
    EXPECT_EQ(r.shape->paths.Count(), 8);
    EXPECT_EQ(static_cast<int>(r.shape->GetComponentsInChildren<StrokePath>(true).size()), 8);
    EXPECT_NE(r.shape->transform()->Find("Path7"), nullptr);
    r.Drag({r.Edge(0), r.Centre(), r.Edge(4)});
    EXPECT_EQ(r.slices.Reports(), 1) << "the rebuilt paths still guide the cut";
}

TEST(PelkCuttableShapeTest, AShapeWithoutACentreOrASecondEdgePointIsNotCutAutomatically) {
    SlicerRig r;
    r.shape->controlPoints.resize(1);
    r.shape->CutRandomShape();
    r.rig.engine.Advance(0.3f);
    EXPECT_EQ(r.slices.Reports(), 0);
    EXPECT_TRUE(r.rig.engine.log().Contains("needs two edge points and a centre"));
}

TEST(PelkCuttableShapeTest, TheAutomaticCutAlwaysUsesTwoDifferentEdgePoints) {
    // With exactly two edge points it can only cut between those two.
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        SlicerRig r(shapecut::kSquare, seed);
        r.shape->controlPoints = {r.shape->controlPoints[0], r.shape->controlPoints[4]};
        r.shape->CutRandomShape();
        r.rig.engine.Advance(0.3f);
        ASSERT_EQ(r.slices.Reports(), 1) << "seed " << seed;
        EXPECT_EQ(r.slices.listener->reports.front().size(), 2u) << "the diagonal gives two triangles";
    }
}

}  // namespace
