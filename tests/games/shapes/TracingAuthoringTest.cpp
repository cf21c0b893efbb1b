// The tracing figures' authoring aids: the strip mesh along a path (triangle counts open and closed, the
// texture's v along the strip, the texture repeat), the segment drawer's point rule and its empty draw,
// the control point builder's spacing and the even points between two ends.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "games/shapes/PathMeshCreator.h"
#include "games/shapes/TraceGameDraw.h"
#include "games/shapes/TraceableObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace {

using platform::Vector2;

// Points lie one unit apart along the x axis from the origin, and zero gives an empty list. The
// path heads towards positive x, so its left side is positive y, which the strip test's signs rely
// on.
std::vector<Vector2> Row(int n) {
    std::vector<Vector2> points;
    for (int i = 0; i < n; ++i) points.emplace_back(static_cast<float>(i), 0.0f);
    return points;
}

TEST(PathMeshCreatorTest, AStripHasTwoVerticesAPointAndTwoTrianglesASpan) {
    testing_support::TestEngine engine;
    PathMeshCreator creator;
    creator.roadWidth = 2.0f;
    struct Case {
        int n;
        bool closed;
        int triangles;
    };
    // An open strip has one span fewer than its points and a closed one has as many spans as
    // points. Five points therefore give 4 * 2 = 8 triangles open and 5 * 2 = 10 closed.
    for (const Case c : {Case{2, false, 2}, Case{5, false, 8}, Case{5, true, 10}, Case{9, false, 16}}) {
        SCOPED_TRACE(std::to_string(c.n) + (c.closed ? " closed" : " open"));
        const auto mesh = creator.CreatePathMesh(Row(c.n), c.closed);
        ASSERT_EQ(mesh->vertices.size(), static_cast<size_t>(2 * c.n));
        ASSERT_EQ(mesh->uv.size(), static_cast<size_t>(2 * c.n));
        ASSERT_EQ(mesh->triangles.size(), static_cast<size_t>(3 * c.triangles));
        // The closing span has to wrap round to the first pair: with five points an unwrapped
        // index would be 10 or 11, past the last vertex, 9.
        for (int index : mesh->triangles) EXPECT_LT(index, 2 * c.n);
        // Across the path by half the road's width on each side: left of the way first.
        EXPECT_FLOAT_EQ(mesh->vertices[2].y, 1.0f);
        // Vertices 2 and 3 are the pair of point 1. A road 2 wide puts them 1 to either side of
        // the x axis.
        EXPECT_FLOAT_EQ(mesh->vertices[3].y, -1.0f);
    }
    // The closing pair joins the last two vertices to the first two.
    const auto closed = creator.CreatePathMesh(Row(5), true);
    // The closing span's two triangles are the last six indices.
    const std::vector<int> last(closed->triangles.end() - 6, closed->triangles.end());
    // Vertices 8 and 9 belong to point 4. Its span follows the pattern i, i+2, i+1 and i+1, i+2,
    // i+3 with i = 8, where 10 and 11 wrap to 0 and 1. The order matters too, since it sets which
    // way the triangles face.
    EXPECT_EQ(last, (std::vector<int>{8, 0, 9, 9, 0, 1}));
}

TEST(PathMeshCreatorTest, TheTextureRunsFromNothingAtBothEndsToOneInTheMiddle) {
    testing_support::TestEngine engine;
    PathMeshCreator creator;
    const auto mesh = creator.CreatePathMesh(Row(5), false);
    // With t = i / (n - 1), v is 1 - |2t - 1|. Point 1 of five has t = 0.25 and so v = 0.5, and
    // point 2 has t = 0.5 and v = 1.
    const float expected[] = {0.0f, 0.5f, 1.0f, 0.5f, 0.0f};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(mesh->uv[static_cast<size_t>(2 * i)].y, expected[i]) << i;
        // The texture's u goes across the road: 0 on the left vertex of a pair, 1 on the right.
        EXPECT_FLOAT_EQ(mesh->uv[static_cast<size_t>(2 * i)].x, 0.0f);
        EXPECT_FLOAT_EQ(mesh->uv[static_cast<size_t>(2 * i + 1)].x, 1.0f);
    }
}

TEST(PathMeshCreatorTest, OnePointMakesNoStripInsteadOfDividingByNothing) {
    testing_support::TestEngine engine;
    PathMeshCreator creator;
    // The position along the strip is divided by n - 1, which is zero for a single point, so both
    // short paths have to be turned away first.
    for (int n : {0, 1}) {
        const auto mesh = creator.CreatePathMesh(Row(n), false);
        EXPECT_TRUE(mesh->vertices.empty());
        EXPECT_TRUE(mesh->triangles.empty());
    }
    // One warning for each of the two short paths, and nothing more severe, since this count
    // includes higher levels.
    EXPECT_EQ(engine.log().CountAtLeast(platform::LogLevel::Warning), 2);
}

TEST(PathMeshCreatorTest, UpdateGivesTheRendererTheMeshOfItsPathAndTheTextureRepeat) {
    testing_support::TestEngine engine;
    platform::GameObject* go = platform::GameObject::Create("Road");
    auto* stroke = go->AddComponent<StrokePath>();
    stroke->path.SetAutoControlLength(0.0f);
    stroke->path.SetAnchors({{0, 0}, {4, 0}});
    auto* renderer = go->AddComponent<platform::MeshRenderer>();
    auto* creator = go->AddComponent<PathMeshCreator>();
    creator->spacing = 2.0f;
    creator->UpdatePathMesh();
    // The point count is read back from the stroke after the update, so the test does not depend
    // on how many points a spacing of 2 yields.
    const int n = static_cast<int>(stroke->localVertices().size());
    ASSERT_TRUE(renderer->mesh);
    EXPECT_EQ(renderer->mesh->vertices.size(), static_cast<size_t>(2 * n));
    ASSERT_TRUE(renderer->sharedMaterial);
    EXPECT_FLOAT_EQ(renderer->sharedMaterial->mainTextureScale.x, 1.0f);
    // The repeat is spacing times point count times 0.05, rounded to a whole number so the texture
    // is not cut off partway. Thirty points would give 2 * 30 * 0.05 = 3.
    EXPECT_FLOAT_EQ(renderer->sharedMaterial->mainTextureScale.y,
                    std::nearbyint(2.0f * static_cast<float>(n) * 0.05f));
}

TEST(TraceGameDrawTest, ASegmentTakesItsFirstPointAndOnlyPointsFartherThanATenth) {
    testing_support::TestEngine engine;
    platform::GameObject* go = platform::GameObject::Create("Draw");
    auto* draw = go->AddComponent<TraceGameDraw>();
    // The segment list does not exist until the first point or segment is added.
    EXPECT_FALSE(draw->lines);
    draw->AddPoint(0.0f, 0.0f);
    ASSERT_TRUE(draw->lines);
    // Distance is measured from the last point kept, not the last one offered. This point is
    // dropped, so the next is again compared with the origin, and 0.1 fails because the test is
    // strictly greater.
    draw->AddPoint(0.05f, 0.0f);
    draw->AddPoint(0.1f, 0.0f);  // exactly a tenth away
    draw->AddPoint(0.0f, 0.2f);
    EXPECT_EQ(draw->GetCurrentSegment().points, (std::vector<Vector2>{{0, 0}, {0, 0.2f}}));
    // Replacing a point changes it in place.
    draw->ReplaceLastPoint(2.0f, 2.0f);
    EXPECT_EQ(draw->GetCurrentSegment().points.back(), Vector2(2, 2));
    draw->AddNewSegment();
    draw->ReplaceLastPoint(5.0f, 5.0f);  // an empty segment has no last point to replace
    EXPECT_TRUE(draw->GetCurrentSegment().points.empty());
    // One segment came from the first AddPoint and one from AddNewSegment; replacing in an empty
    // segment adds none.
    EXPECT_EQ(draw->lines->size(), 2u);
}

TEST(TraceGameDrawTest, DrawsNothingWithoutSegmentsAndDarkRoundedLinesBetweenPoints) {
    testing_support::TestEngine engine;
    platform::GameObject* cameraObject = platform::GameObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<platform::Camera>();
    platform::GameObject* go = platform::GameObject::Create("Draw");
    // The offset makes local and world positions differ, so lines left in local space would fail
    // the checks below.
    go->transform()->SetPosition({10, 0, 0});
    auto* draw = go->AddComponent<TraceGameDraw>();
    EXPECT_TRUE(draw->DrawShapes(camera).empty());
    draw->AddNewSegment();
    // A segment that exists but holds no points draws nothing, just as a missing list does.
    EXPECT_TRUE(draw->DrawShapes(camera).empty());
    for (float x : {0.0f, 1.0f, 2.0f}) draw->AddPoint(x, 0.0f);
    const auto lines = draw->DrawShapes(camera);
    // Each neighbouring pair of points makes one line, so three points make two. Local x of 0 and
    // 2 become 10 and 12 in the world.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].from, platform::Vector3(10, 0, 0)) << "drawn in the object's space";
    EXPECT_EQ(lines[1].to, platform::Vector3(12, 0, 0));
    EXPECT_FLOAT_EQ(lines[0].thickness, 0.5f);
    EXPECT_EQ(lines[0].color, platform::Color(0.1f, 0.1f, 0.1f, 1.0f));
    // The points are still there, so the empty result comes from the null camera alone.
    EXPECT_TRUE(draw->DrawShapes(nullptr).empty());
}

TEST(TracingAuthoringTest, GeneratePointsSpreadsEvenlyAndRefusesNoChunks) {
    testing_support::TestEngine engine;
    // Four chunks need five slots, because both ends are written as well.
    Vector2 out[5];
    TraceableObject::generatePoints({0, 0}, {4, 8}, out, 4);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(out[i], Vector2(static_cast<float>(i), 2.0f * static_cast<float>(i)));
    // A single chunk is a special case: the first slot gets the midpoint, (2, 4), instead of the
    // start.
    TraceableObject::generatePoints({0, 0}, {4, 8}, out, 1);
    EXPECT_EQ(out[0], Vector2(2, 4));
    TraceableObject::generatePoints({0, 0}, {4, 8}, out, 0);
    // Exactly one error also shows that the two calls before the refused one logged none.
    EXPECT_EQ(engine.log().CountAtLeast(platform::LogLevel::Error), 1);
}

}  // namespace
