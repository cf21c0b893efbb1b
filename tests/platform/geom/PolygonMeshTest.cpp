// Ear-clipping triangulation and sprite texture coordinates of cut pieces.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/geom/PolygonMesh.h"
#include "platform/geom/PolygonSlicer.h"

namespace platform {
namespace {

// Checks that triangulating a polygon covers it exactly and that a cut piece keeps the texture
// coordinates it had in the whole sprite. The triangulator returns a flat list of vertex indices,
// three to a triangle, which the first two tests judge by signed area and by index range. The last
// test chains the slicer into the mesh builder, so it also depends on the order in which the
// slicer returns its pieces.
float TriangleArea(const Polygon& p, const std::vector<int>& tris, size_t t) {
    const Vector2 a = p[static_cast<size_t>(tris[t])];
    const Vector2 b = p[static_cast<size_t>(tris[t + 1])];
    const Vector2 c = p[static_cast<size_t>(tris[t + 2])];
    // The sign carries the winding: (0,0), (2,0), (2,2) gives 0.5 * 4 = 2, and the same corners in
    // reverse give -2.
    return 0.5f * Polygon2D::Cross(b - a, c - a);
}

Polygon Star() {
    Polygon star;
    for (int i = 0; i < 10; ++i) {
        // Even points lie on the outer radius and odd ones on the inner, 36 degrees apart, so the
        // ten-point outline runs counter-clockwise with five dents.
        const float r = (i % 2 == 0) ? 2.0f : 0.8f;
        const float a = static_cast<float>(i) * Mathf::PI / 5.0f;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return star;
}

TEST(PolygonMeshTest, TrianglesCoverThePolygonCounterClockwise) {
    struct Case {
        const char* name;
        Polygon polygon;
        size_t triangles;
    };
    const Case cases[] = {
        {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 2},
        {"clockwise square", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, 2},
        {"L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 4},
        {"square with points mid-edge", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}}, 6},
        {"star", Star(), 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> tris = PolygonMesh::Triangulate(c.polygon);
        ASSERT_EQ(tris.size() % 3, 0u);
        EXPECT_GE(tris.size() / 3, 1u);
        // A simple outline of n points needs n - 2 triangles, 8 for the star. This is a ceiling,
        // so points in the middle of a straight edge may be dropped; the area sum below catches a
        // gap.
        EXPECT_LE(tris.size() / 3, c.triangles);
        float sum = 0.0f;
        for (size_t t = 0; t < tris.size(); t += 3) {
            const float area = TriangleArea(c.polygon, tris, t);
            EXPECT_GT(area, 0.0f);
            sum += area;
        }
        // The signed area of the clockwise square is negative while its triangles come out
        // positive, hence the absolute value.
        EXPECT_NEAR(sum, std::fabs(Polygon2D::SignedArea(c.polygon)), 1e-4f);
    }
}

TEST(PolygonMeshTest, BadOutlinesEndWithValidIndices) {
    const Polygon outlines[] = {
        {{0, 0}, {2, 2}, {2, 0}, {0, 2}},                                  // bow tie
        {{0, 0}, {4, 0}, {4, 4}, {1, 4}, {1, 1}, {3, 1}, {3, 3}, {0, 3}},  // crosses itself
        {{0, 0}, {1, 0}, {2, 0}},                                          // no area
        {{0, 0}, {1, 1}},                                                  // too few points
    };
    // No particular triangles are expected here, only whole triples whose indices stay inside the
    // outline.
    for (const Polygon& outline : outlines) {
        const std::vector<int> tris = PolygonMesh::Triangulate(outline);
        EXPECT_EQ(tris.size() % 3, 0u);
        for (int index : tris) {
            EXPECT_GE(index, 0);
            EXPECT_LT(index, static_cast<int>(outline.size()));
        }
    }
    EXPECT_TRUE(PolygonMesh::Triangulate({{0, 0}, {1, 0}, {2, 0}}).empty());
}

TEST(PolygonMeshTest, PieceTextureCoordinatesComeFromWhereItWasCut) {
    // A sprite covering (-1, -1)..(1, 1) whose texture rows run downward.
    const Rect spriteRect{-1, -1, 2, 2};
    const Vector2 uvBottomLeft{0.25f, 0.75f};
    const Vector2 uvTopRight{0.75f, 0.25f};
    const Polygon square{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const auto pieces = PolygonSlicer::Slice(square, {{0, -2}, {0, 2}});
    ASSERT_EQ(pieces.size(), 2u);
    // The second piece is the right half, since the left one starts further left at the same
    // height. Its vertex (0, -1) is halfway across the sprite, so u = 0.25 + 0.5 * 0.5 = 0.5, and
    // v stays 0.75 at the bottom.
    const PolygonMesh right = PolygonMesh::Build(pieces[1], spriteRect, uvBottomLeft, uvTopRight);
    ASSERT_EQ(right.uvs.size(), right.vertices.size());
    EXPECT_EQ(right.triangles.size(), 6u);
    struct Case {
        Vector2 vertex;
        Vector2 uv;
    };
    const Case expected[] = {{{0, -1}, {0.5f, 0.75f}},
                             {{1, -1}, {0.75f, 0.75f}},
                             {{1, 1}, {0.75f, 0.25f}},
                             {{0, 1}, {0.5f, 0.25f}}};
    ASSERT_EQ(right.vertices.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(right.vertices[i].x, expected[i].vertex.x, 1e-5f);
        EXPECT_NEAR(right.vertices[i].y, expected[i].vertex.y, 1e-5f);
        EXPECT_NEAR(right.uvs[i].x, expected[i].uv.x, 1e-5f);
        EXPECT_NEAR(right.uvs[i].y, expected[i].uv.y, 1e-5f);
    }
}

}  // namespace
}  // namespace platform
