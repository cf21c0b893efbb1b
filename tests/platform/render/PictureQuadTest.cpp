// The software window's own picture sampler: which pixels a quad covers, where its texels land (mirrored
// and in bands for large boxes), edges that do not darken, and silhouettes of masks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/backend/sdl/PictureQuad.h"

namespace platform {
namespace {

// Checks a quad sampler by drawing small made-up pictures into a plain pixel buffer and comparing
// the bytes with values worked out by hand. The tests build a picture and a quad, pass both
// through one drawing helper, and read back the pixels along with the box reported as opaque. The
// last two tests skip that helper: one tints a picture directly, the other checks row spans
// against plain edge geometry. Colours are packed with alpha in the top byte and blue in the
// lowest.
constexpr std::uint32_t Argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return a << 24 | r << 16 | g << 8 | b;
}

struct Picture {
    int w, h;
    std::vector<std::uint32_t> pixels;
    // The rows point into the vector and are packed w pixels apart, so they hold only while the
    // picture lives and its pixels are not resized.
    PixelRows rows() { return {pixels.data(), w, h, w}; }
};

// Every texel different, so a texel landing in the wrong place shows.
Picture Numbered(int w, int h) {
    Picture p{w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.pixels.push_back(Argb(255, static_cast<std::uint32_t>(x & 0xFF),
                                    static_cast<std::uint32_t>(y & 0xFF),
                                    static_cast<std::uint32_t>((x >> 8) * 16 + (y >> 8))));
    // Red and green hold the low bytes of x and y, and blue holds what is above them: texel (600,
    // 260) gives red 88, green 4, blue 2 * 16 + 1 = 33. Without blue, columns 0 and 256 would look
    // alike.
    return p;
}

std::vector<std::uint32_t> Draw(Picture& picture, const PictureQuad& quad, const PixelBox& box,
                                PixelBox* solid = nullptr) {
    // The filler is neither clear nor a test colour, so a pixel the sampler fails to write, even
    // one outside the quad, shows up where 0 is expected.
    std::vector<std::uint32_t> out(static_cast<size_t>(box.w) * box.h, 0xDEADBEEFu);
    const PixelBox opaque = DrawPictureQuad(picture.rows(), quad, box, {out.data(), box.w, box.h, box.w});
    if (solid) *solid = opaque;
    return out;
}

// The quad is a corner plus two edge vectors: a runs along the width and carries u, d runs down
// the height and carries v. Giving u0 greater than u1 mirrors the texels in place, while a
// negative w mirrors the shape itself, which then reaches left from x.
PictureQuad Upright(float x, float y, float w, float h, float u0, float v0, float u1, float v1) {
    PictureQuad q;
    q.x = x;
    q.y = y;
    q.ax = w;
    q.dy = h;
    q.u = u0;
    q.v = v0;
    q.uA = u1 - u0;
    q.vD = v1 - v0;
    q.nearest = true;
    return q;
}

TEST(PictureQuadTest, TexelsLandOneToOneStraightOrMirroredAndNothingElseIsCovered) {
    struct Case {
        const char* name;
        bool mirrored;
        int w, h;  // large enough, the box is drawn in bands
    };
    for (const Case& c : {Case{"small", false, 6, 4}, Case{"small mirrored", true, 6, 4},
                          Case{"banded", false, 640, 300}, Case{"banded mirrored", true, 640, 300}}) {
        SCOPED_TRACE(c.name);
        Picture picture = Numbered(c.w, c.h);
        const float fw = static_cast<float>(c.w), fh = static_cast<float>(c.h);
        const PictureQuad quad =
            c.mirrored ? Upright(2, 3, fw, fh, fw, 0, 0, fh) : Upright(2, 3, fw, fh, 0, 0, fw, fh);
        // Leaves 2 columns free on the left and 3 on the right, and 3 rows above and below, so a
        // quad spilling over any side is caught.
        const PixelBox box{0, 0, c.w + 5, c.h + 6};
        EXPECT_EQ(QuadBox(quad, box).x, 2);
        EXPECT_EQ(QuadBox(quad, box).w, c.w);
        PixelBox solid;
        const std::vector<std::uint32_t> out = Draw(picture, quad, box, &solid);
        EXPECT_EQ(solid.x, 2);
        EXPECT_EQ(solid.y, 3);
        EXPECT_EQ(solid.w, c.w) << "the whole opaque picture can be copied without blending";
        EXPECT_EQ(solid.h, c.h);
        int wrong = 0;
        for (int y = 0; y < box.h; ++y)
            for (int x = 0; x < box.w; ++x) {
                const bool inside = x >= 2 && x < 2 + c.w && y >= 3 && y < 3 + c.h;
                // Mirrored, the first covered column shows the last texel: at width 6, x = 2 reads
                // u = 5 and x = 7 reads u = 0.
                const int u = c.mirrored ? c.w - 1 - (x - 2) : x - 2;
                const std::uint32_t expected =
                    inside ? picture.pixels[static_cast<size_t>(y - 3) * c.w + u] : 0u;
                // Mismatches are counted, so a misplaced large picture gives one failure instead
                // of many thousands.
                wrong += out[static_cast<size_t>(y) * box.w + x] != expected;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(PictureQuadTest, GrownEdgesKeepTheirColourAndMasksKeepOnlyTheirAlpha) {
    // Opaque red beside transparent black, grown eight times.
    Picture picture{2, 1, {Argb(255, 200, 0, 0), Argb(0, 0, 0, 0)}};
    // Eight pixels to a texel put the texel centres at x = 4 and x = 12; blending happens only
    // between them.
    PictureQuad quad = Upright(0, 0, 16, 8, 0, 0, 2, 1);
    quad.nearest = false;
    const PixelBox box{0, 0, 16, 8};
    PixelBox solid;
    const std::vector<std::uint32_t> colour = Draw(picture, quad, box, &solid);
    EXPECT_EQ(solid.x, 0);
    EXPECT_LE(solid.x + solid.w, 8) << "no see-through pixel is copied as if opaque";
    // Pixel 8 has its centre at 8.5, which is 4.5 / 8 of the way to the clear texel, so alpha is
    // about 255 * 0.4375 = 112, within the tolerance. Blending red without weighting it by alpha
    // would give about 88 instead of 200.
    const std::uint32_t edge = colour[4 * 16 + 8];  // half way between the two texels
    EXPECT_NEAR(static_cast<int>(edge >> 24), 128, 20);
    EXPECT_NEAR(static_cast<int>((edge >> 16) & 0xFF), 200, 2)
        << "transparent black must not darken the edge";
    EXPECT_EQ(colour[4 * 16 + 1], Argb(255, 200, 0, 0));
    EXPECT_EQ(colour[4 * 16 + 15] >> 24, 0u);

    // The mask's colour bytes must be white even where alpha is 0, and its alpha must follow the
    // coloured drawing above, so both use the same quad.
    quad.alphaOnly = true;
    const std::vector<std::uint32_t> shape = Draw(picture, quad, box);
    for (size_t i = 0; i < shape.size(); ++i) {
        EXPECT_EQ(shape[i] & 0x00FFFFFFu, 0x00FFFFFFu) << i;
        EXPECT_NEAR(static_cast<int>(shape[i] >> 24), static_cast<int>(colour[i] >> 24), 1) << i;
    }
}

TEST(PictureQuadTest, ATintScalesEachByteAndAFlatQuadDrawsNothing) {
    Picture picture{1, 1, {Argb(255, 200, 100, 50)}};
    PictureQuad quad = Upright(0, 0, 2, 2, 0, 0, 1, 1);
    const std::uint8_t tint[4] = {255, 128, 0, 128};  // blue, green, red, alpha
    std::copy(tint, tint + 4, quad.tint);
    // Alpha is 255 * 128 / 255 = 128, red is scaled to 0, green is 100 * 128 / 255 = 50.2, rounded
    // to 50, and blue stays 50.
    EXPECT_EQ(Draw(picture, quad, {0, 0, 2, 2})[0], Argb(128, 0, 50, 50));

    // With no height the quad has no area, yet the box must still be cleared to 0 rather than keep
    // the filler.
    PictureQuad flat = Upright(0, 0, 2, 0, 0, 0, 1, 1);
    for (std::uint32_t p : Draw(picture, flat, {0, 0, 2, 2})) EXPECT_EQ(p, 0u);
}

// A copy tinted pixel for pixel rounds each byte as the sampler's tint does, an odd last pixel too.
TEST(PictureQuadTest, TintedPixelsRoundEachByteOfEveryPixel) {
    const std::uint8_t tint[4] = {255, 128, 1, 200};
    Picture picture{129, 2, {}};
    for (int i = 0; i < 129 * 2; ++i) {
        // The 258 pixels run through all 256 byte values and wrap, so alpha, red, green and blue
        // each meet every value.
        const auto c = static_cast<std::uint32_t>(i % 256);
        picture.pixels.push_back(Argb(c, 255 - c, c, (c * 7) & 0xFF));
    }
    std::vector<std::uint32_t> out(picture.pixels.size(), 0);
    TintPixels(picture.rows(), tint, {out.data(), 129, 2, 129});
    for (size_t i = 0; i < out.size(); ++i)
        for (int b = 0; b < 4; ++b) {
            const std::uint32_t c = (picture.pixels[i] >> (8 * b)) & 0xFF;
            // Rounds to nearest: with tint 1, byte 127 gives 0.498 and becomes 0, while 128 gives
            // 0.502 and becomes 1. An exact half cannot occur, since 255 is odd.
            const auto expected = static_cast<std::uint32_t>(std::lround(c * tint[b] / 255.0));
            ASSERT_EQ((out[i] >> (8 * b)) & 0xFF, expected) << "pixel " << i << " byte " << b;
        }
}

// The pixels a row's span claims lie inset pixels inside the quad are exactly those whose centres are that
// far inside each of its four edges, for upright, turned, mirrored and flat quads.
TEST(PictureQuadTest, ARowSpanHoldsThePixelsFarEnoughInsideEveryEdge) {
    // Turns both edge vectors about the corner (x, y), which stays put; at 0 degrees the shape
    // equals an upright quad's.
    auto turned = [](float x, float y, float w, float h, float degrees) {
        const float c = std::cos(degrees * 3.14159265f / 180), s = std::sin(degrees * 3.14159265f / 180);
        PictureQuad q;
        q.x = x;
        q.y = y;
        q.ax = w * c;
        q.ay = w * s;
        q.dx = -h * s;
        q.dy = h * c;
        return q;
    };
    PictureQuad mirrored = Upright(40, 2, -30, 20, 0, 0, 1, 1);
    const struct Case {
        const char* name;
        PictureQuad quad;
        float inset;
    } cases[] = {
        {"upright", Upright(3.25f, 2.5f, 30, 20, 0, 0, 1, 1), 1},
        {"upright, no inset", Upright(3.25f, 2.5f, 30, 20, 0, 0, 1, 1), 0.01f},
        {"turned a little", turned(10, 1, 40, 24, 3), 1},
        {"turned much", turned(30, 0, 30, 30, 40), 1.5f},
        {"mirrored", mirrored, 1},
        {"flat", Upright(0, 0, 30, 0, 0, 0, 1, 1), 0.01f},
    };
    for (const Case& c : cases) {
        const PictureQuad& q = c.quad;
        const float xs[4] = {q.x, q.x + q.ax, q.x + q.ax + q.dx, q.x + q.dx};
        const float ys[4] = {q.y, q.y + q.ay, q.y + q.ay + q.dy, q.y + q.dy};
        // Mirroring reverses the order in which the corners go round, so this sign keeps distances
        // positive inside for either direction.
        const float turn = (q.ax * q.dy - q.ay * q.dx) > 0 ? 1.0f : -1.0f;
        // Distance of a point inside, from the edge of corners i and i + 1.
        auto inside = [&](float px, float py, int i) {
            const int j = (i + 1) % 4;
            const float ex = xs[j] - xs[i], ey = ys[j] - ys[i];
            const float length = std::hypot(ex, ey);
            // A flat quad has two edges of no length; -1 for those puts every point outside and
            // avoids dividing by zero.
            return length > 0 ? turn * (ex * (py - ys[i]) - ey * (px - xs[i])) / length : -1.0f;
        };
        int claimed = 0;
        for (int row = 0; row < 50; ++row) {
            // The span is half open. For the first case, x runs from 3.25 to 33.25, so with inset
            // 1 the centres must lie from 4.25 to 32.25: lo is 4 and hi is 32 on rows well inside.
            long lo = 0, hi = 0;
            QuadRowSpan(q, c.inset, row, lo, hi);
            for (int x = -5; x < 70; ++x) {
                float least = 1e9f;
                for (int i = 0; i < 4; ++i) least = std::min(least, inside(x + 0.5f, row + 0.5f, i));
                const bool inSpan = x >= lo && x < hi;
                claimed += inSpan;
                // A hair's tolerance for rounding at the boundary.
                if (std::abs(least - c.inset) > 1e-3f) {
                    EXPECT_EQ(inSpan, least >= c.inset) << c.name << " row " << row << " x " << x;
                }
            }
        }
        // The count shows that the scanned area really met the quad; if it had missed, the
        // comparison would pass with nothing claimed on either side.
        if (std::string(c.name) == "flat")
            EXPECT_EQ(claimed, 0);
        else
            EXPECT_GT(claimed, 100) << c.name;
    }
}

}  // namespace
}  // namespace platform
