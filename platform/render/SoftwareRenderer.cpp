// CPU rasteriser: fixed-point edge functions with a top-left fill rule, so quads that share an edge
// never blend a pixel twice.
#include "platform/render/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>
#include <utility>

#include "platform/render/Png.h"

namespace platform {

namespace {

// Rasterising works in sixteenths of a pixel: 10.5 becomes 168.
constexpr int kSubBits = 4;
constexpr int kSub = 1 << kSubBits;

// Channels run 0 to 1, and colour is not multiplied by alpha.
struct Rgba {
    float r, g, b, a;
};

// Coordinates outside the texture take the nearest edge texel, and a texture with no stored pixels
// samples as transparent.
inline Rgba SampleBilinear(const Texture& tex, float u, float v) {
    const int w = tex.pixelWidth();
    const int h = tex.pixelHeight();
    const std::vector<std::uint8_t>& stored = tex.storedPixels();
    if (stored.empty()) return {0, 0, 0, 0};
    const std::uint8_t* px = stored.data();
    // The half-texel shift puts texel centres on whole numbers: with width 4, u = 0.375 gives 1.0,
    // which is texel 1 with no blending.
    float fx = u * static_cast<float>(w) - 0.5f;
    float fy = v * static_cast<float>(h) - 0.5f;
    if (tex.filterMode == FilterMode::Point || (w == 1 && h == 1)) {
        int x = std::clamp(static_cast<int>(std::floor(u * static_cast<float>(w))), 0, w - 1);
        int y = std::clamp(static_cast<int>(std::floor(v * static_cast<float>(h))), 0, h - 1);
        const std::uint8_t* p = px + (static_cast<size_t>(y) * w + x) * 4;
        return {p[0] * (1 / 255.0f), p[1] * (1 / 255.0f), p[2] * (1 / 255.0f), p[3] * (1 / 255.0f)};
    }
    const float flx = std::floor(fx);
    const float fly = std::floor(fy);
    const float tx = fx - flx;
    const float ty = fy - fly;
    // Both neighbours are clamped separately. Left of the first centre the floor is -1, so x0 and
    // x1 both become 0 and the edge colour continues.
    const int x0 = std::clamp(static_cast<int>(flx), 0, w - 1);
    const int y0 = std::clamp(static_cast<int>(fly), 0, h - 1);
    const int x1 = std::clamp(static_cast<int>(flx) + 1, 0, w - 1);
    const int y1 = std::clamp(static_cast<int>(fly) + 1, 0, h - 1);
    const std::uint8_t* p00 = px + (static_cast<size_t>(y0) * w + x0) * 4;
    const std::uint8_t* p10 = px + (static_cast<size_t>(y0) * w + x1) * 4;
    const std::uint8_t* p01 = px + (static_cast<size_t>(y1) * w + x0) * 4;
    const std::uint8_t* p11 = px + (static_cast<size_t>(y1) * w + x1) * 4;
    const float w00 = (1 - tx) * (1 - ty), w10 = tx * (1 - ty), w01 = (1 - tx) * ty, w11 = tx * ty;
    // Weight colour by alpha so transparent texels (often black) do not darken edges.
    const float a00 = p00[3] * w00, a10 = p10[3] * w10, a01 = p01[3] * w01, a11 = p11[3] * w11;
    const float a = a00 + a10 + a01 + a11;
    // Also keeps the division below from dividing by zero.
    if (a <= 0.0f) return {0, 0, 0, 0};
    const float inv = 1.0f / a;
    // Dividing by the summed alpha restores full-strength colour. Halfway between opaque white and
    // transparent black the result is white at alpha 0.5, not grey.
    return {(p00[0] * a00 + p10[0] * a10 + p01[0] * a01 + p11[0] * a11) * inv * (1 / 255.0f),
            (p00[1] * a00 + p10[1] * a10 + p01[1] * a01 + p11[1] * a11) * inv * (1 / 255.0f),
            (p00[2] * a00 + p10[2] * a10 + p01[2] * a01 + p11[2] * a11) * inv * (1 / 255.0f),
            a * (1 / 255.0f)};
}

// Clamps, then rounds to nearest: 0.5 becomes 128.
inline std::uint8_t ToByte(float v) {
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

}  // namespace

// Takes y upwards while rows are stored top first, so y = 0 reads the last row. Outside the image
// it returns the clear colour.
Color SoftwareRenderer::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    const int row = height_ - 1 - y;
    const std::uint8_t* p = &pixels_[(static_cast<size_t>(row) * width_ + x) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

bool SoftwareRenderer::SavePng(const std::string& path) const {
    return Png::Write(path, width_, height_, pixels_);
}

// Must finish before bands are drawn: it sets the size, fills the background and sizes the
// coverage buffer, all of which the workers share.
void SoftwareRenderer::Prepare(const RenderFrame& frame) {
    // At least one pixel is kept so the first background copy below has room.
    width_ = std::max(1, frame.width);
    height_ = std::max(1, frame.height);
    const size_t count = static_cast<size_t>(width_) * height_;
    pixels_.resize(count * 4);
    const std::uint8_t bg[4] = {ToByte(frame.background.r), ToByte(frame.background.g),
                                ToByte(frame.background.b), ToByte(frame.background.a)};
    // One pixel, then the filled part copied onto the rest, doubling.
    std::memcpy(pixels_.data(), bg, 4);
    // With 10 pixels (40 bytes) the copies are 4, 8, 16 and then the remaining 8. The source never
    // reaches past the filled part, so the ranges do not overlap as memcpy requires.
    for (size_t filled = 4, total = count * 4; filled < total; filled *= 2)
        std::memcpy(pixels_.data() + filled, pixels_.data(), std::min(filled, total - filled));
    // Each band clears its own coverage before a masked item reads it.
    coverage_.resize(count);
    // Freed pixels come back here, once, before the bands read them side by side.
    for (const DrawList* list : {frame.world, frame.screen})
        if (list)
            for (const auto& item : list->items())
                if (item.texture) item.texture->PixelsForDrawing();
}

// Workers write to the pixel and coverage buffers without locks, so the bands must not overlap. A
// single worker's bands run on the calling thread, which saves starting one.
void SoftwareRenderer::RenderBands(const RenderFrame& frame,
                                   const std::vector<std::vector<Band>>& perWorker) {
    if (perWorker.size() == 1) {
        for (const Band& band : perWorker[0]) RenderBand(frame, band);
        return;
    }
    std::vector<std::thread> workers;
    for (const std::vector<Band>& bands : perWorker)
        workers.emplace_back([this, &frame, &bands] {
            for (const Band& band : bands) RenderBand(frame, band);
        });
    // The threads hold references to the arguments, so they must end before this returns.
    for (auto& t : workers) t.join();
}

void SoftwareRenderer::Render(const RenderFrame& frame) {
    Prepare(frame);
    const int hw = static_cast<int>(std::thread::hardware_concurrency());
    // Bands get at least 32 rows where the height allows: 720 rows on 8 cores give 8 bands of 90,
    // while 50 rows give one. hardware_concurrency may report 0, which the clamp raises to 1.
    const int bands = std::clamp(std::min(hw, 8), 1, std::max(1, height_ / 32));
    std::vector<std::vector<Band>> perWorker(static_cast<size_t>(bands));
    // One band's end and the next one's start come from the same formula, so no row is missed or
    // shared: 100 rows in 3 bands split at 33 and 66.
    for (int b = 0; b < bands; ++b)
        perWorker[static_cast<size_t>(b)].push_back(
            {0, height_ * b / bands, width_, height_ * (b + 1) / bands});
    RenderBands(frame, perWorker);
}

// Prepare still fills the whole image with the background; items are then drawn only inside the
// regions.
void SoftwareRenderer::RenderRegions(const RenderFrame& frame, std::span<const Region> regions) {
    Prepare(frame);
    // In buffer rows (y down), clamped, then cut into disjoint blocks (slabs between the rows where a
    // region starts or ends, the union of the regions' columns in each), so no pixel is blended twice.
    std::vector<Band> given;
    std::vector<int> edges;
    for (const Region& r : regions) {
        // Regions count y upwards, so top and bottom swap: in a 720-row image, y 100 to 200
        // becomes rows 520 to 620.
        const Band b{std::max(r.x0, 0), std::max(height_ - r.y1, 0), std::min(r.x1, width_),
                     std::min(height_ - r.y0, height_)};
        if (b.x0 >= b.x1 || b.y0 >= b.y1) continue;
        given.push_back(b);
        edges.push_back(b.y0);
        edges.push_back(b.y1);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<Band> blocks;
    std::vector<std::pair<int, int>> columns;
    // No region starts or ends between two neighbouring edges, so each one either spans the slab
    // fully or misses it.
    for (size_t e = 0; e + 1 < edges.size(); ++e) {
        columns.clear();
        for (const Band& b : given)
            if (b.y0 <= edges[e] && b.y1 >= edges[e + 1]) columns.push_back({b.x0, b.x1});
        std::sort(columns.begin(), columns.end());
        // Merges spans that overlap or touch, relying on the sort by left column: 0-10, 5-20 and
        // 30-40 become 0-20 and 30-40.
        for (size_t i = 0; i < columns.size();) {
            int x1 = columns[i].second;
            size_t j = i + 1;
            for (; j < columns.size() && columns[j].first <= x1; ++j) x1 = std::max(x1, columns[j].second);
            blocks.push_back({columns[i].first, edges[e], x1, edges[e + 1]});
            i = j;
        }
    }
    if (blocks.empty()) return;
    // About as many pixels a worker as a band of Render has; strips of a few rows dealt out in turn
    // share the work wherever on the screen the blocks lie.
    constexpr int kStripRows = 32;
    std::int64_t area = 0;
    for (const Band& b : blocks) area += static_cast<std::int64_t>(b.x1 - b.x0) * (b.y1 - b.y0);
    const int hw = static_cast<int>(std::thread::hardware_concurrency());
    // On a 1280-wide image one worker is due per 40960 pixels, so an area of 100000 gets 2 if the
    // cores allow.
    const int workers = static_cast<int>(std::clamp<std::int64_t>(
        area / (static_cast<std::int64_t>(width_) * kStripRows), 1, std::max(1, std::min(hw, 8))));
    std::vector<std::vector<Band>> perWorker(static_cast<size_t>(workers));
    // The counter carries on from block to block, so many small blocks do not all land on the
    // first worker.
    size_t next = 0;
    for (const Band& b : blocks)
        for (int y = b.y0; y < b.y1; y += kStripRows)
            perWorker[next++ % perWorker.size()].push_back({b.x0, y, b.x1, std::min(y + kStripRows, b.y1)});
    RenderBands(frame, perWorker);
}

// The world goes first so the screen list lies on top. Screen items are already in pixels and need
// no view.
void SoftwareRenderer::RenderBand(const RenderFrame& frame, Band band) {
    if (frame.world) DrawItems(*frame.world, frame.view, band);
    if (frame.screen) DrawItems(*frame.screen, ViewTransform::Identity(), band);
}

// Draws the items in sorted order, skipping masks, which only shape the coverage. Coverage is
// rebuilt when the set of masks affecting an item differs from that of the last masked item, so
// runs of items under the same masks share one build.
void SoftwareRenderer::DrawItems(const DrawList& list, const ViewTransform& view, Band band) {
    // Needed besides the mask comparison: a first item with no masks matches the empty
    // activeMasks, yet the coverage still has to be cleared of older contents.
    bool coverageValid = false;
    std::vector<std::uint32_t> activeMasks;
    std::vector<std::uint32_t> masks;
    for (std::uint32_t idx = 0; idx < list.items().size(); ++idx)
        if (list.items()[idx].isMask) masks.push_back(idx);
    std::vector<std::uint32_t> wanted;
    for (std::uint32_t idx : list.order()) {
        const auto& item = list.items()[idx];
        if (item.isMask) continue;
        if (item.maskInteraction == SpriteMaskInteraction::None) {
            DrawOne(list, item, view, 0, band);
            continue;
        }
        wanted.clear();
        for (std::uint32_t m : masks)
            if (list.items()[m].maskRange.Affects(item.key())) wanted.push_back(m);
        if (!coverageValid || wanted != activeMasks) {
            BuildCoverage(list, wanted, view, band);
            activeMasks = wanted;
            coverageValid = true;
        }
        // Mode 1 draws where coverage is set and mode 2 where it is not. With no mask affecting
        // the item, mode 1 draws nothing and mode 2 draws everything.
        DrawOne(list, item, view, item.maskInteraction == SpriteMaskInteraction::VisibleInsideMask ? 1 : 2,
                band);
    }
}

// Clears this band's rectangle only, as other workers may be using the rest. Masks only ever set
// coverage, so several of them add up to their union.
void SoftwareRenderer::BuildCoverage(const DrawList& list, const std::vector<std::uint32_t>& masks,
                                     const ViewTransform& view, Band band) {
    for (int y = band.y0; y < band.y1; ++y)
        std::fill(coverage_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + band.x0,
                  coverage_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + band.x1, 0);
    for (std::uint32_t m : masks) {
        const auto& item = list.items()[m];
        RasterItem(list, item, view, BlendMode::Alpha, 0, true, item.alphaCutoff, band);
    }
}

void SoftwareRenderer::DrawOne(const DrawList& list, const platform::DrawItem& item,
                               const ViewTransform& view, int maskMode, Band band) {
    RasterItem(list, item, view, item.blend, maskMode, false, 0.0f, band);
}

// Turns an item's indexed triangles into buffer space. Depth is dropped here, so overlap depends
// purely on drawing order.
void SoftwareRenderer::RasterItem(const DrawList& list, const DrawItem& item, const ViewTransform& view,
                                  BlendMode blend, int maskMode, bool coverageOnly, float alphaCutoff,
                                  Band band) {
    const DrawVertex* verts = list.vertices().data() + item.firstVertex;
    const std::uint32_t* idx = list.indices().data() + item.firstIndex;
    // Written as i + 2 so that an incomplete last triple is ignored and an index count of 0 does
    // not wrap round.
    for (std::uint32_t i = 0; i + 2 < item.indexCount; i += 3) {
        ScreenVertex sv[3];
        for (int k = 0; k < 3; ++k) {
            const DrawVertex& dv = verts[idx[i + k]];
            Vector2 p = view.Apply({dv.position.x, dv.position.y});
            // The view gives y upwards and the buffer runs downwards, hence the flip.
            sv[k] = {p.x, static_cast<float>(height_) - p.y, dv.uv.x, dv.uv.y, dv.color};
        }
        RasterTriangle(sv[0], sv[1], sv[2], *item.texture, blend, maskMode, coverageOnly, alphaCutoff, band);
    }
}

// Snaps the corners to the subpixel grid, then evaluates three edge functions at pixel centres.
// Each row solves for the run of pixels inside all three edges, so the inner loop needs no inside
// test; scaled by the area, the same values are the weights that interpolate texture coordinates
// and colour.
void SoftwareRenderer::RasterTriangle(const ScreenVertex& a, const ScreenVertex& b0, const ScreenVertex& c0,
                                      const Texture& tex, BlendMode blend, int maskMode, bool coverageOnly,
                                      float alphaCutoff, Band band) {
    // Corners shared by two triangles snap to the same integers, so the edge tests are exact and
    // both sides agree. The products need 64 bits.
    auto fix = [](float v) { return static_cast<std::int64_t>(std::lround(v * kSub)); };
    std::int64_t ax = fix(a.x), ay = fix(a.y);
    std::int64_t bx = fix(b0.x), by = fix(b0.y);
    std::int64_t cx = fix(c0.x), cy = fix(c0.y);
    const ScreenVertex* pb = &b0;
    const ScreenVertex* pc = &c0;
    // Twice the signed area in subpixel units. A triangle that collapses when snapped covers
    // nothing and would make invArea divide by zero.
    std::int64_t area = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    if (area == 0) return;
    if (area < 0) {  // make the winding the same for every triangle
        // The vertex pointers swap along with the coordinates, so colours and texture coordinates
        // stay with their corners.
        std::swap(bx, cx);
        std::swap(by, cy);
        std::swap(pb, pc);
        area = -area;
    }
    const ScreenVertex& b = *pb;
    const ScreenVertex& c = *pc;

    // The shift rounds down and the added kSub - 1 rounds up: 165 gives pixel 10 as a minimum and
    // 11 as a maximum.
    int minX = static_cast<int>(std::min({ax, bx, cx}) >> kSubBits);
    int maxX = static_cast<int>((std::max({ax, bx, cx}) + kSub - 1) >> kSubBits);
    int minY = static_cast<int>(std::min({ay, by, cy}) >> kSubBits);
    int maxY = static_cast<int>((std::max({ay, by, cy}) + kSub - 1) >> kSubBits);
    // Columns clamp to the screen, not the band: each row's sums then start where a whole-width band
    // starts them, so a pixel comes out the same in any band that holds it.
    minX = std::max(minX, 0);
    minY = std::max(minY, band.y0);
    maxX = std::min(maxX, width_ - 1);
    maxY = std::min(maxY, band.y1 - 1);
    if (std::max(minX, band.x0) > std::min(maxX, band.x1 - 1) || minY > maxY) return;

    // Edge e(p) = (q1 - q0) x (p - q0); positive inside for this winding.
    struct Edge {
        std::int64_t dx, dy;
        std::int64_t x0, y0;
    };
    auto makeEdge = [](std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
        return Edge{x1 - x0, y1 - y0, x0, y0};
    };
    // Each edge lies opposite the vertex it weighs: its value is 0 along the edge and equals the
    // full area at that vertex.
    Edge e0 = makeEdge(bx, by, cx, cy);  // weight of a
    Edge e1 = makeEdge(cx, cy, ax, ay);  // weight of b
    Edge e2 = makeEdge(ax, ay, bx, by);  // weight of c
    // Top-left rule: pixels exactly on an edge belong to it only when it is a top or left edge
    // (with this winding in y-down space, top edges run right and left edges run up).
    auto topLeft = [](const Edge& e) { return (e.dy < 0) || (e.dy == 0 && e.dx > 0); };
    // A bias of -1 demands a value of at least 1, which shuts out pixels exactly on the edge. The
    // neighbouring triangle sees the same edge reversed, so exactly one of the two accepts them.
    const std::int64_t bias0 = topLeft(e0) ? 0 : -1;
    const std::int64_t bias1 = topLeft(e1) ? 0 : -1;
    const std::int64_t bias2 = topLeft(e2) ? 0 : -1;
    auto eval = [](const Edge& e, std::int64_t px, std::int64_t py) {
        return e.dx * (py - e.y0) - e.dy * (px - e.x0);
    };
    // Step per pixel in x: -dy * kSub; in y: dx * kSub.
    const std::int64_t px0 = (static_cast<std::int64_t>(minX) << kSubBits) + kSub / 2;
    const std::int64_t py0 = (static_cast<std::int64_t>(minY) << kSubBits) + kSub / 2;
    std::int64_t row0 = eval(e0, px0, py0), row1 = eval(e1, px0, py0), row2 = eval(e2, px0, py0);
    const std::int64_t sx0 = -e0.dy * kSub, sx1 = -e1.dy * kSub, sx2 = -e2.dy * kSub;
    const std::int64_t sy0 = e0.dx * kSub, sy1 = e1.dx * kSub, sy2 = e2.dx * kSub;

    const float invArea = 1.0f / static_cast<float>(area);
    const bool flatColor = a.color == b.color && a.color == c.color;
    const bool whiteTex = tex.pixelWidth() == 1 && tex.pixelHeight() == 1;
    // A 1x1 texture gives the same texel everywhere, so it is sampled once here instead of per
    // pixel.
    const Rgba texel1 = whiteTex ? SampleBilinear(tex, 0.5f, 0.5f) : Rgba{1, 1, 1, 1};
    const int w = width_;

    // Pixels where an edge value w (stepping by sx per pixel) stays >= need, as offsets [lo, hi].
    auto span = [](std::int64_t w, std::int64_t sx, std::int64_t need, std::int64_t& lo, std::int64_t& hi) {
        // Rising value: the first pixel inside is found by rounding up. From -10 in steps of 4
        // with need 0 it is pixel 3, where the value is 2.
        if (sx > 0) {
            const std::int64_t n = need - w;
            lo = std::max(lo, n <= 0 ? 0 : (n + sx - 1) / sx);
        } else if (sx < 0) {
            // Falling value: the last pixel inside is found by rounding down. From 10 in steps of
            // -4 it is pixel 2. A row that starts outside can never get in, so hi = -1 empties it.
            const std::int64_t n = w - need;
            if (n < 0)
                hi = -1;
            else
                hi = std::min(hi, n / -sx);
        } else if (w < need) {
            hi = -1;
        }
    };
    const float dl0 = static_cast<float>(sx0) * invArea;
    const float dl1 = static_cast<float>(sx1) * invArea;

    for (int y = minY; y <= maxY; ++y) {
        std::int64_t lo = 0, hi = maxX - minX;
        // Each edge can only narrow the range, so what remains is inside all three. If lo passes
        // hi, the loops below do nothing.
        span(row0, sx0, -bias0, lo, hi);
        span(row1, sx1, -bias1, lo, hi);
        span(row2, sx2, -bias2, lo, hi);
        // Weights restart from the exact integer sums on each row, so rounding errors do not build
        // up down the triangle.
        float l0 = static_cast<float>(row0 + sx0 * lo) * invArea;
        float l1 = static_cast<float>(row1 + sx1 * lo) * invArea;
        std::int64_t k = lo;
        // Walks to the band's left side by repeated addition instead of one multiplication, which
        // would round differently and could change a pixel along a band border.
        for (const std::int64_t first = std::min<std::int64_t>(band.x0 - minX, hi + 1); k < first; ++k) {
            l0 += dl0;
            l1 += dl1;
        }
        // The weights advance in the loop header so that every continue in the body still steps
        // them.
        for (const std::int64_t last = std::min(hi, static_cast<std::int64_t>(band.x1 - 1 - minX)); k <= last;
             ++k, l0 += dl0, l1 += dl1) {
            const int x = minX + static_cast<int>(k);
            const size_t pi = static_cast<size_t>(y) * w + x;
            if (maskMode == 1 && !coverage_[pi]) continue;
            if (maskMode == 2 && coverage_[pi]) continue;
            // Taken from the other two, so the weights add up to 1 without a third running sum.
            const float l2 = 1.0f - l0 - l1;
            Rgba t = texel1;
            if (!whiteTex) {
                const float u = a.u * l0 + b.u * l1 + c.u * l2;
                const float v = a.v * l0 + b.v * l1 + c.v * l2;
                t = SampleBilinear(tex, u, v);
            }
            if (coverageOnly) {
                // The comparison is strict: at a cutoff of 0 any visible texel counts, and fully
                // transparent ones do not.
                if (t.a > alphaCutoff) coverage_[pi] = 1;
                continue;
            }
            if (t.a <= 0.0f) continue;
            Color vc = a.color;
            if (!flatColor) {
                vc = Color(a.color.r * l0 + b.color.r * l1 + c.color.r * l2,
                           a.color.g * l0 + b.color.g * l1 + c.color.g * l2,
                           a.color.b * l0 + b.color.b * l1 + c.color.b * l2,
                           a.color.a * l0 + b.color.a * l1 + c.color.a * l2);
            }
            const float sa = t.a * vc.a;
            if (sa <= 0.0f) continue;
            const float sr = t.r * vc.r, sg = t.g * vc.g, sb = t.b * vc.b;
            std::uint8_t* d = &pixels_[pi * 4];
            const float dr = d[0] * (1 / 255.0f), dg = d[1] * (1 / 255.0f), db = d[2] * (1 / 255.0f),
                        da = d[3] * (1 / 255.0f);
            // The sum brightens what is there and ToByte stops it at full white. Alpha grows as in
            // normal blending, so it does not exceed 1.
            if (blend == BlendMode::Additive) {
                d[0] = ToByte(dr + sr * sa);
                d[1] = ToByte(dg + sg * sa);
                d[2] = ToByte(db + sb * sa);
                d[3] = ToByte(da + sa * (1 - da));
            } else {
                // The new colour replaces its alpha's share of the old: white at 0.5 over opaque
                // black gives 128 per channel, and the alpha stays 1.
                const float ia = 1.0f - sa;
                d[0] = ToByte(sr * sa + dr * ia);
                d[1] = ToByte(sg * sa + dg * ia);
                d[2] = ToByte(sb * sa + db * ia);
                d[3] = ToByte(sa + da * ia);
            }
        }
        // Must also run after an empty row, or the edge values would fall out of step with y.
        row0 += sy0;
        row1 += sy1;
        row2 += sy2;
    }
}

}  // namespace platform
