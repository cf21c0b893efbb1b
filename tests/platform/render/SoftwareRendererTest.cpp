// The CPU rasteriser: coverage, blending, sampling and sprite masks.
#include <gtest/gtest.h>

#include "platform/render/SoftwareRenderer.h"

namespace platform {
namespace {

DrawVertex V(float x, float y, float u, float v, Color c = Color::White()) { return {{x, y, 0}, {u, v}, c}; }

// A quad in pixel space (screen list) covering [x0,x1) x [y0,y1).
void Rect(DrawList& list, float x0, float y0, float x1, float y1, Color c, DrawItemDesc d = {}) {
    const DrawVertex q[4] = {V(x0, y0, 0, 1, c), V(x0, y1, 0, 0, c), V(x1, y1, 1, 0, c), V(x1, y0, 1, 1, c)};
    list.AddQuad(d, q);
}

struct SoftwareRendererTest : ::testing::Test {
    DrawList list;
    SoftwareRenderer renderer;
    void Draw(int w = 16, int h = 16) {
        list.Sort();
        RenderFrame f;
        f.width = w;
        f.height = h;
        f.background = Color::Black();
        f.screen = &list;
        renderer.Render(f);
    }
};

TEST_F(SoftwareRendererTest, QuadCoversExactlyItsPixels) {
    Rect(list, 2, 3, 6, 8, Color::Red());
    Draw();
    int covered = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 3 && y < 8;
            covered += renderer.GetPixel(x, y).r > 0.5f;
            EXPECT_EQ(renderer.GetPixel(x, y).r > 0.5f, inside) << x << "," << y;
        }
    EXPECT_EQ(covered, 4 * 5);
}

TEST_F(SoftwareRendererTest, SharedEdgesBlendEachPixelOnce) {
    // Half-transparent quads: a pixel blended twice on the diagonal or the seam would be brighter.
    Rect(list, 0, 0, 8, 16, Color(1, 1, 1, 0.5f));
    Rect(list, 8, 0, 16, 16, Color(1, 1, 1, 0.5f));
    Draw();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) EXPECT_NEAR(renderer.GetPixel(x, y).r, 0.5f, 0.01f) << x << "," << y;
}

TEST_F(SoftwareRendererTest, LaterItemsBlendOverEarlierOnes) {
    DrawItemDesc front;
    front.sortingOrder = 1;
    Rect(list, 0, 0, 16, 16, Color(0, 0, 1, 0.25f), front);
    Rect(list, 0, 0, 16, 16, Color::Red());
    Draw();
    Color c = renderer.GetPixel(5, 5);
    EXPECT_NEAR(c.r, 0.75f, 0.01f);
    EXPECT_NEAR(c.b, 0.25f, 0.01f);
}

TEST_F(SoftwareRendererTest, TextureIsSampledWithVerticalFlipOfRows) {
    // 2x2 texture: top row red, bottom row green (rows stored top first).
    auto tex = Texture::Create(2, 2, {255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255});
    tex->filterMode = FilterMode::Point;
    DrawItemDesc d;
    d.texture = tex;
    Rect(list, 0, 0, 16, 16, Color::White(), d);
    Draw();
    EXPECT_GT(renderer.GetPixel(8, 14).r, 0.9f);  // near the top
    EXPECT_GT(renderer.GetPixel(8, 1).g, 0.9f);   // near the bottom
}

TEST_F(SoftwareRendererTest, MasksShowInsideAndOutside) {
    DrawItemDesc mask;
    mask.isMask = true;
    Rect(list, 0, 0, 8, 16, Color::White(), mask);  // covers the left half
    DrawItemDesc inside;
    inside.maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    Rect(list, 0, 0, 16, 8, Color::Red(), inside);  // bottom half, clipped to the left
    DrawItemDesc outside;
    outside.maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    Rect(list, 0, 8, 16, 16, Color::Green(), outside);  // top half, clipped to the right
    Draw();
    EXPECT_GT(renderer.GetPixel(2, 2).r, 0.9f);
    EXPECT_LT(renderer.GetPixel(12, 2).r, 0.1f);
    EXPECT_LT(renderer.GetPixel(2, 12).g, 0.1f);
    EXPECT_GT(renderer.GetPixel(12, 12).g, 0.9f);
}

TEST_F(SoftwareRendererTest, MaskRangeLimitsWhichRenderersItClips) {
    DrawItemDesc mask;
    mask.isMask = true;
    mask.maskRange.custom = true;
    mask.maskRange.back = {SortingLayer::DefaultIndex(), 0};
    mask.maskRange.front = {SortingLayer::DefaultIndex(), 5};
    Rect(list, 0, 0, 8, 16, Color::White(), mask);
    DrawItemDesc inRange;
    inRange.sortingOrder = 3;
    inRange.sortingLayer = SortingLayer::DefaultIndex();
    inRange.maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    Rect(list, 0, 0, 16, 8, Color::Red(), inRange);
    DrawItemDesc outOfRange = inRange;
    outOfRange.sortingOrder = 9;  // no mask reaches it, so "inside" shows nothing
    Rect(list, 0, 8, 16, 16, Color::Green(), outOfRange);
    Draw();
    EXPECT_GT(renderer.GetPixel(2, 2).r, 0.9f);
    EXPECT_LT(renderer.GetPixel(2, 12).g, 0.1f);
    EXPECT_LT(renderer.GetPixel(12, 12).g, 0.1f);
}

TEST_F(SoftwareRendererTest, WorldListGoesThroughTheView) {
    DrawList world;
    const DrawVertex q[4] = {V(-1, -1, 0, 1, Color::Red()), V(-1, 1, 0, 0, Color::Red()),
                             V(1, 1, 1, 0, Color::Red()), V(1, -1, 1, 1, Color::Red())};
    world.AddQuad({}, q);
    world.Sort();
    RenderFrame f;
    f.width = 20;
    f.height = 10;
    f.world = &world;
    f.view = {2, 0, 0, 2, 10, 5};  // 2 px per unit, origin at the centre
    renderer.Render(f);
    EXPECT_GT(renderer.GetPixel(9, 4).r, 0.9f);
    EXPECT_GT(renderer.GetPixel(11, 6).r, 0.9f);
    EXPECT_LT(renderer.GetPixel(12, 5).r, 0.1f);
    EXPECT_LT(renderer.GetPixel(7, 5).r, 0.1f);
}

}  // namespace
}  // namespace platform
