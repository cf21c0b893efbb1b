// The CPU rasteriser: coverage, blending, sampling and sprite masks.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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

// Drawing only some blocks of a frame gives exactly the pixels the whole frame has there (sampling,
// blending and masks alike), wherever the blocks lie and however they overlap; the rest is background.
TEST_F(SoftwareRendererTest, RegionsComeOutAsTheWholeFrameDrawsThem) {
    constexpr int kW = 300, kH = 200;
    std::vector<std::uint8_t> noise(13 * 11 * 4);
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<std::uint8_t>((i * 97 + i / 7 * 31) % 256);
    DrawItemDesc textured;
    textured.texture = Texture::Create(13, 11, noise);
    // Turned, so every row's texture coordinates are stepped across it.
    const DrawVertex turned[4] = {V(20, 60, 0, 1), V(110, 190, 0, 0), V(290, 130, 1, 0), V(200, 5, 1, 1)};
    list.AddQuad(textured, turned);
    DrawItemDesc mask = textured;
    mask.isMask = true;
    mask.sortingOrder = 1;
    Rect(list, 40, 20, 260, 180, Color::White(), mask);
    DrawItemDesc inside;
    inside.sortingOrder = 2;
    inside.maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    const DrawVertex leaning[4] = {V(0, 0, 0, 1, Color::Red()), V(60, 200, 0, 0, Color::Green()),
                                   V(300, 170, 1, 0, Color(0, 0, 1, 0.6f)), V(250, 10, 1, 1, Color::Red())};
    list.AddQuad(inside, leaning);
    DrawItemDesc outside = textured;
    outside.sortingOrder = 3;
    outside.maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    Rect(list, 10, 90, 290, 140, Color(1, 1, 0, 0.5f), outside);
    DrawItemDesc glow;
    glow.sortingOrder = 4;
    glow.blend = BlendMode::Additive;
    Rect(list, 100, 0, 180, 200, Color(0.2f, 0.1f, 0.3f, 0.5f), glow);
    list.Sort();
    RenderFrame f;
    f.width = kW;
    f.height = kH;
    f.background = Color(0.1f, 0.2f, 0.3f, 1.0f);
    f.screen = &list;
    SoftwareRenderer whole;
    whole.Render(f);

    const std::vector<SoftwareRenderer::Region> regions = {
        {30, 40, 230, 140},    // large: drawn in strips on several workers
        {200, 100, 260, 190},  // overlaps the first
        {-20, -10, 15, 30},    // crosses the screen's corner
        {150, 0, 151, 200},    // one column
        {400, 10, 420, 20},    // off screen
    };
    renderer.RenderRegions(f, regions);
    RenderFrame plain = f;
    plain.screen = nullptr;
    SoftwareRenderer background;
    background.Render(plain);
    int drawn = 0, differing = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool in = std::any_of(regions.begin(), regions.end(), [&](const auto& r) {
                return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1;
            });
            drawn += in;
            const Color got = renderer.GetPixel(x, y);
            const Color want = in ? whole.GetPixel(x, y) : background.GetPixel(x, y);
            if (got.r != want.r || got.g != want.g || got.b != want.b || got.a != want.a) {
                if (differing++ < 5)
                    ADD_FAILURE() << "pixel " << x << "," << y << (in ? " inside" : " outside") << got.r
                                  << " " << want.r << " " << whole.GetPixel(x, y).r;
            }
        }
    EXPECT_EQ(differing, 0) << "of " << drawn << " pixels in the regions";
    EXPECT_GT(drawn, 20000);
}

}  // namespace
}  // namespace platform
