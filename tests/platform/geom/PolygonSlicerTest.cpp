// Polygon slicing: square and L-shape cuts, reversed cuts, cuts through corners, cuts that split nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/geom/PolygonSlicer.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// Cuts a square and an L along polylines and compares the pieces with exact expected outlines.
// That works because pieces come back in a fixed form: counter-clockwise, starting at the lowest
// and then leftmost vertex, and in a repeatable order. One table of cuts feeds both the direct
// test and the one that reverses the inputs, and later tests borrow single rows as their expected
// result. A cut that divides nothing gives an empty list, not the untouched outline.
const Polygon kSquare{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
const Polygon kL{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

std::string Describe(const std::vector<Polygon>& pieces) {
    std::string out;
    for (const Polygon& piece : pieces) {
        out += "[";
        for (const Vector2& p : piece) out += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
        out += "]";
    }
    return out;
}

bool SamePieces(const std::vector<Polygon>& a, const std::vector<Polygon>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].size() != b[i].size()) return false;
        for (size_t k = 0; k < a[i].size(); ++k) {
            if (Vector2::Distance(a[i][k], b[i][k]) > 1e-3f) return false;
        }
    }
    return true;
}

// Areas are summed with their signs, so a clockwise piece would lower the total instead of passing
// unnoticed.
float TotalArea(const std::vector<Polygon>& pieces) {
    float sum = 0.0f;
    for (const Polygon& p : pieces) sum += Polygon2D::SignedArea(p);
    return sum;
}

struct SliceCase {
    const char* name;
    Polygon polygon;
    std::vector<Vector2> cut;
    std::vector<Polygon> expected;
};

// Rows 2 and 4 are used by index in later tests, so new rows belong at the end. In the last row
// the line x + y = 2.6 meets the L at (2, 0.6), (1.6, 1), (1, 1.6) and (0.6, 2), which takes a
// corner of area 0.08 off each arm and leaves 2.84 of the 3.
const SliceCase kCuts[] = {
    {"square straight through",
     kSquare,
     {{1, -1}, {1, 3}},
     {{{0, 0}, {1, 0}, {1, 2}, {0, 2}}, {{1, 0}, {2, 0}, {2, 2}, {1, 2}}}},
    {"square, ends on the edges",
     kSquare,
     {{1, 0}, {1, 2}},
     {{{0, 0}, {1, 0}, {1, 2}, {0, 2}}, {{1, 0}, {2, 0}, {2, 2}, {1, 2}}}},
    {"square, edge to centre to edge",
     kSquare,
     {{1, 0}, {1, 1}, {2, 1}},
     {{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {0, 2}}, {{1, 0}, {2, 0}, {2, 1}, {1, 1}}}},
    {"square, along an edge then in",
     kSquare,
     {{-1, 0}, {1, 0}, {1, 3}},
     {{{0, 0}, {1, 0}, {1, 2}, {0, 2}}, {{1, 0}, {2, 0}, {2, 2}, {1, 2}}}},
    {"square, corner to corner",
     kSquare,
     {{0, 0}, {2, 2}},
     {{{0, 0}, {2, 0}, {2, 2}}, {{0, 0}, {2, 2}, {0, 2}}}},
    {"square, through two corners from outside",
     kSquare,
     {{-1, -1}, {3, 3}},
     {{{0, 0}, {2, 0}, {2, 2}}, {{0, 0}, {2, 2}, {0, 2}}}},
    {"square, corner to an edge",
     kSquare,
     {{0, 0}, {2, 1}},
     {{{0, 0}, {2, 0}, {2, 1}}, {{0, 0}, {2, 1}, {2, 2}, {0, 2}}}},
    {"L, down the long side",
     kL,
     {{0.5f, -1}, {0.5f, 3}},
     {{{0, 0}, {0.5f, 0}, {0.5f, 2}, {0, 2}}, {{0.5f, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0.5f, 2}}}},
    {"L, across the upper arm only",
     kL,
     {{-1, 1.5f}, {3, 1.5f}},
     {{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 1.5f}, {0, 1.5f}}, {{0, 1.5f}, {1, 1.5f}, {1, 2}, {0, 2}}}},
    {"L, along the inner corner",
     kL,
     {{-1, 1}, {3, 1}},
     {{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}}, {{0, 1}, {1, 1}, {1, 2}, {0, 2}}}},
    {"L, one line through both arms",
     kL,
     {{0.4f, 2.2f}, {2.2f, 0.4f}},
     {{{0, 0}, {2, 0}, {2, 0.6f}, {1.6f, 1}, {1, 1}, {1, 1.6f}, {0.6f, 2}, {0, 2}},
      {{2, 0.6f}, {2, 1}, {1.6f, 1}},
      {{1, 1.6f}, {1, 2}, {0.6f, 2}}}},
};

TEST(PolygonSlicerTest, CutsGiveCanonicalPieces) {
    for (const SliceCase& c : kCuts) {
        SCOPED_TRACE(c.name);
        const std::vector<Polygon> pieces = PolygonSlicer::Slice(c.polygon, c.cut);
        EXPECT_TRUE(SamePieces(pieces, c.expected)) << Describe(pieces);
        // Equal totals show that the pieces together neither lose area nor count some of it twice.
        EXPECT_NEAR(TotalArea(pieces), Polygon2D::SignedArea(c.polygon), 1e-3f);
        for (const Polygon& piece : pieces) EXPECT_GT(Polygon2D::SignedArea(piece), 0.0f);
    }
}

TEST(PolygonSlicerTest, ReversedCutsAndClockwiseOutlinesGiveTheSamePieces) {
    for (const SliceCase& c : kCuts) {
        SCOPED_TRACE(c.name);
        std::vector<Vector2> reversedCut(c.cut.rbegin(), c.cut.rend());
        Polygon clockwise(c.polygon.rbegin(), c.polygon.rend());
        // Start the outline elsewhere too: the pieces must not depend on where the loop begins.
        std::rotate(clockwise.begin(), clockwise.begin() + 2, clockwise.end());
        // The uncut-order result is the reference here; the test above has already tied it to the
        // table.
        const auto forward = PolygonSlicer::Slice(c.polygon, c.cut);
        EXPECT_TRUE(SamePieces(PolygonSlicer::Slice(c.polygon, reversedCut), forward));
        EXPECT_TRUE(SamePieces(PolygonSlicer::Slice(clockwise, c.cut), forward));
    }
}

TEST(PolygonSlicerTest, CutsThatDoNotCrossSliceNothing) {
    struct Case {
        const char* name;
        std::vector<Vector2> cut;
    };
    const Case cases[] = {
        {"wholly outside", {{3, 0}, {3, 2}}},
        {"ends inside", {{1, -1}, {1, 1}}},
        {"starts inside", {{1, 1}, {1, 3}}},
        {"wholly inside", {{0.5f, 0.5f}, {1.5f, 1.5f}}},
        {"along an edge", {{-1, 0}, {3, 0}}},
        {"grazes a corner", {{-1, 1}, {1, -1}}},
        {"edge to centre only", {{1, 0}, {1, 1}}},
        {"a single point", {{1, 1}}},
        {"nothing", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The outline has to be entered and left again for a split, so a cut with one end inside
        // the square leaves it whole, as does one that only follows an edge or touches a corner.
        EXPECT_TRUE(PolygonSlicer::Slice(kSquare, c.cut).empty());
    }
}

TEST(PolygonSlicerTest, ReachLetsACutThatStopsShortOfTheEdgeStillCut) {
    // Both ends stop 0.01 inside the square, one above the bottom edge and one left of the right
    // edge. Without reach the cut counts as wholly inside; a reach of 0.05 spans both gaps.
    const std::vector<Vector2> shortCut{{1, 0.01f}, {1, 1}, {1.99f, 1}};
    EXPECT_TRUE(PolygonSlicer::Slice(kSquare, shortCut).empty());
    const auto pieces = PolygonSlicer::Slice(kSquare, shortCut, 0.05f);
    // The ends land on the outline at (1, 0) and (2, 1), which makes this the edge to centre to
    // edge cut of row 2.
    EXPECT_TRUE(SamePieces(pieces, kCuts[2].expected)) << Describe(pieces);
}

TEST(PolygonSlicerTest, ABentCutFromACornerARoundingErrorAwaySplitsInTwo) {
    // Corners and edge middles of a triangle, joined through an inner point, each end a hair off the
    // outline as it comes out of a transform: the chord touches the corner's edges, it does not cross them.
    const Polygon triangle{{-2.4f, -1.8f}, {2.4f, -1.8f}, {0.0f, 2.4f}};
    const std::vector<Vector2> ends{{-2.4f, -1.8f}, {0.0f, -1.8f}, {2.4f, -1.8f},
                                    {1.2f, 0.3f},   {0.0f, 2.4f},  {-1.2f, 0.3f}};
    const Vector2 inner{0.0f, -0.4f};
    // The offsets put the ends slightly to either side of the outline, with the exact position
    // between them. Six ends make 15 pairs, so 45 cuts are tried.
    for (float off : {-3e-7f, 0.0f, 3e-7f}) {
        for (size_t i = 0; i < ends.size(); ++i) {
            for (size_t j = i + 1; j < ends.size(); ++j) {
                // The two ends move in opposite directions, so the cut is bent a little rather
                // than shifted as a whole.
                const std::vector<Vector2> cut{ends[i] + Vector2(off, -off), inner,
                                               ends[j] + Vector2(-off, off)};
                EXPECT_EQ(PolygonSlicer::Slice(triangle, cut, 0.1f).size(), 2u)
                    << i << "-" << j << " off " << off;
            }
        }
    }
}

TEST(PolygonSlicerTest, CutCrossingItselfKeepsTheFirstStretchAndWarns) {
    // The capture has to exist before the cut is made, because the warning is logged during the
    // call.
    LogCapture log;
    // The first segment already splits the square from corner to corner. The last one, from (3,
    // -1) to (-1, 3), meets it again at (1, 1), and the result must be the diagonal split alone.
    const auto pieces = PolygonSlicer::Slice(kSquare, {{-1, -1}, {3, 3}, {3, -1}, {-1, 3}});
    EXPECT_TRUE(SamePieces(pieces, kCuts[4].expected)) << Describe(pieces);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "crosses an earlier stretch"));
}

TEST(PolygonSlicerTest, OutlinesWithoutAreaAreRefused) {
    EXPECT_TRUE(PolygonSlicer::Slice({{0, 0}, {1, 0}}, {{0.5f, -1}, {0.5f, 1}}).empty());
    // Three points are enough for an outline, but these lie on one line, so there is no inside to
    // divide.
    EXPECT_TRUE(PolygonSlicer::Slice({{0, 0}, {1, 0}, {2, 0}}, {{0.5f, -1}, {0.5f, 1}}).empty());
}

TEST(PolygonSlicerTest, CanonicalStartsAtTheLowestThenLeftmostVertexCounterClockwise) {
    // Both the direction and the starting vertex differ from the expected form, so the outline has
    // to be reversed and rotated to match.
    const Polygon rotatedClockwise{{2, 2}, {2, 0}, {0, 0}, {0, 2}};
    const Polygon expected{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    EXPECT_EQ(Polygon2D::Canonical(rotatedClockwise), expected);
    // Float noise on a flat bottom edge does not move the start to the right-hand corner.
    const Polygon noisy{{2, -0.00001f}, {2, 2}, {0, 2}, {0, 0}};
    EXPECT_EQ(Polygon2D::Canonical(noisy).front(), (Vector2{0, 0}));
}

}  // namespace
}  // namespace platform
