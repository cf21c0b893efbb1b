#pragma once
// A picture turned, scaled or mirrored on the CPU into a box of 32-bit pixels, sampled as the headless
// renderer samples it (bilinear with colours weighted by alpha, or nearest). The software window blends
// that box with SDL's one-to-one copies, which take its vector code, where SDL's own turned and scaled
// copies would go through temporary surfaces as large as the whole picture.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

// 32-bit pixels with alpha in the top byte; the other three bytes in any order.
struct PixelRows {
    std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0;  // pixels from the start of one row to the next
};

// Each byte of a mixed t / 256 of the way to b (t in 0..256), rounded: two bytes at a time.
[[gnu::always_inline]] inline std::uint32_t MixPixels(std::uint32_t a, std::uint32_t b, std::uint32_t t) {
    const std::uint32_t s = 256 - t;
    const std::uint32_t rb =
        (((a & 0x00FF00FFu) * s + (b & 0x00FF00FFu) * t + 0x00800080u) >> 8) & 0x00FF00FFu;
    const std::uint32_t ga =
        (((a >> 8) & 0x00FF00FFu) * s + ((b >> 8) & 0x00FF00FFu) * t + 0x00800080u) & 0xFF00FF00u;
    return rb | ga;
}

struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
};

// The pixels of one screen row that pictures drawn later surely cover, so they need not be drawn: runs
// [first, end), apart from each other, in no order.
struct CoveredRow {
    std::array<std::pair<long, long>, 4> runs;
    int count = 0;
};

// Screen rows [top, top + count) and what is covered in each; nothing is covered in other rows.
struct CoveredRows {
    const CoveredRow* rows = nullptr;
    int top = 0, count = 0;
    const CoveredRow* Row(int y) const {
        return rows && y >= top && y < top + count ? rows + (y - top) : nullptr;
    }
};

// Boxes inside `box`, apart from each other, that hold every pixel of it not covered: each band of rows
// keeps the columns one of its rows leaves uncovered. Just `box` when nothing in it is covered; none when
// all of it is.
std::vector<PixelBox> UncoveredBoxes(const CoveredRows& covered, const PixelBox& box);
// Boxes inside `box`, apart from each other, that hold only covered pixels: what every row of a band
// covers. Together with UncoveredBoxes they make up `box`.
std::vector<PixelBox> CoveredBoxes(const CoveredRows& covered, const PixelBox& box);

// A parallelogram on the screen (pixels, y down), corner + s * a + t * d for s and t in [0, 1), and
// the texels it shows: texel (u, v) at the corner, changing by (uA, vA) along a and (uD, vD) along d.
struct PictureQuad {
    float x = 0, y = 0;
    float ax = 0, ay = 0, dx = 0, dy = 0;
    float u = 0, v = 0;
    float uA = 0, vA = 0, uD = 0, vD = 0;
    std::uint8_t tint[4] = {255, 255, 255, 255};  // each byte of a texel times tint / 255; [3] is alpha
    bool nearest = false;
    bool alphaOnly = false;  // a mask's silhouette: only alpha is sampled, the colour comes out white
};

// The pixels whose centres the quad covers, within `clip`; empty (w or h 0) when none.
PixelBox QuadBox(const PictureQuad& quad, const PixelBox& clip);

// Each byte of `from`'s pixels times the tint byte of its place / 255 (as a quad's tint), into `to`, which
// is at least as large.
void TintPixels(const PixelRows& from, const std::uint8_t (&tint)[4], const PixelRows& to);

// The pixels [lo, hi) of screen row `row` whose centres lie `inset` pixels or more inside the quad (from
// every edge); lo >= hi when there are none.
void QuadRowSpan(const PictureQuad& quad, float inset, int row, long& lo, long& hi);

// The largest box of texels that are all fully opaque (alpha 255); empty when there is none.
PixelBox OpaqueInterior(const PixelRows& picture);

// The part of the screen that the texels [x0, x1) x [y0, y1) of the quad's picture land on, as a quad.
PictureQuad TexelPart(const PictureQuad& quad, float x0, float y0, float x1, float y1);

// Writes box.w x box.h pixels to `out` (its first pixel is the box's top left on the screen): the tinted
// picture where the quad covers a pixel's centre, transparent black elsewhere. Samples clamp to the
// picture's edges. A large box is drawn in bands on up to four threads. Pixels under the quad that `skip`
// covers are not sampled and keep whatever `out` held (what is drawn later hides them); the others come
// out exactly as they would with nothing skipped. Returns a box (screen pixels) where every pixel came
// out opaque or was skipped, so it can be copied without blending; empty when there is none.
PixelBox DrawPictureQuad(const PixelRows& picture, const PictureQuad& quad, const PixelBox& box,
                         const PixelRows& out, const CoveredRows& skip = {});

}  // namespace platform
