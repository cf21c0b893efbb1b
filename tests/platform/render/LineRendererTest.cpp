// Line geometry: width along the line, colours, local space and texture repeats.
#include <gtest/gtest.h>

#include "platform/render/LineRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace platform {
namespace {

struct LineRendererTest : ::testing::Test {
    testing_support::TestEngine engine;
    LineRenderer* line = nullptr;
    void SetUp() override {
        line = GameObject::Create("line")->AddComponent<LineRenderer>();
        line->SetPositions({{0, 0, 0}, {4, 0, 0}});
        line->startWidth = line->endWidth = 0.5f;
    }
    // Builds the frame anew on every call, so changes made to the line just before are seen. It
    // throws if nothing was drawn, and the reference should be used before the next build refills
    // the list.
    const DrawItem& Item() {
        RenderSystem::BuildFrame();
        return RenderSystem::worldList().items().at(0);
    }
    const DrawVertex& V(std::uint32_t i) {
        return RenderSystem::worldList().vertices()[Item().firstVertex + i];
    }
};

TEST_F(LineRendererTest, StraightLineIsARectangleOfItsWidth) {
    const Bounds b = line->bounds();
    // The bounds reach half a width past each end: 4 + 2 * 0.25 = 4.5.
    EXPECT_NEAR(b.size().x, 4.5f, 1e-4f);
    EXPECT_EQ(Item().vertexCount, 4u);
    EXPECT_NEAR(V(0).position.y, -0.25f, 1e-5f);
    EXPECT_NEAR(V(1).position.y, 0.25f, 1e-5f);
}

TEST_F(LineRendererTest, TileModeRepeatsOncePerUnitOfScaledLength) {
    // Texture scale 1 / width: one repeat per 0.5 units over 4 units gives 8 quads, each sampling 0..1.
    line->textureMode = LineTextureMode::Tile;
    line->material()->mainTextureScale = {1.0f / line->startWidth, 1};
    EXPECT_EQ(Item().vertexCount, 8u * 4u);
    for (std::uint32_t q = 0; q < 8; ++q) {
        // Vertex 0 of a quad lies at its start and vertex 2 at its end. The texture coordinate
        // starts again at 0 in each quad instead of growing along the line.
        EXPECT_NEAR(V(q * 4).uv.x, 0.0f, 1e-4f);
        EXPECT_NEAR(V(q * 4 + 2).uv.x, 1.0f, 1e-4f);
        EXPECT_NEAR(V(q * 4).position.x, 0.5f * static_cast<float>(q), 1e-4f);
    }
}

TEST_F(LineRendererTest, ColoursAndWidthsRunFromStartToEnd) {
    line->SetColors(Color::Red(), Color::Blue());
    line->endWidth = 0.1f;
    EXPECT_EQ(V(0).color, Color::Red());
    // Vertex 3 is the lower corner at the far end, so it has the end colour and lies half the end
    // width below the axis, at -0.05.
    EXPECT_EQ(V(3).color, Color::Blue());
    EXPECT_NEAR(V(3).position.y, -0.05f, 1e-5f);
}

TEST_F(LineRendererTest, LocalSpaceFollowsTheTransformAndBadIndicesWarn) {
    line->useWorldSpace = false;
    line->transform()->SetPosition({0, 3, 0});
    // The positions now count from the object, so the lower edge moves up with it to 2.75.
    EXPECT_NEAR(V(0).position.y, 3 - 0.25f, 1e-5f);
    // The line has two positions, so index 5 is refused with a warning.
    line->SetPosition(5, {1, 1, 1});
    EXPECT_TRUE(engine.log().Contains(LogLevel::Warning, "out of range"));
    // A single point makes no segment and nothing is drawn. The frame is built directly because
    // Item would throw on the empty list.
    line->SetPositionCount(1);
    RenderSystem::BuildFrame();
    EXPECT_TRUE(RenderSystem::worldList().empty());
}

// Four points make three segments of four vertices each. Looping adds a fourth segment from the
// last point back to the first.
TEST_F(LineRendererTest, LoopClosesTheLine) {
    line->SetPositions({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    EXPECT_EQ(Item().vertexCount, 3u * 4u);
    line->loop = true;
    EXPECT_EQ(Item().vertexCount, 4u * 4u);
}

}  // namespace
}  // namespace platform
