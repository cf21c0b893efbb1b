#pragma once
// Draws a RenderFrame into an RGBA8 buffer on the CPU: textured, coloured triangles with bilinear
// sampling, alpha or additive blending and sprite masks. Used headless and as the window's fallback.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"

namespace platform {

class SoftwareRenderer {
public:
    // A block of pixels: [x0, x1) from the left, [y0, y1) from the bottom (screen convention).
    struct Region {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };

    // Resizes the buffer to the frame, clears it to the background and draws both lists.
    void Render(const RenderFrame& frame);
    // As Render, but draws only the pixels inside `regions` (each comes out exactly as Render draws it);
    // the others hold the background. A test that reads a few boxes of a frame pays for those boxes.
    void RenderRegions(const RenderFrame& frame, std::span<const Region> regions);

    int width() const { return width_; }
    int height() const { return height_; }
    // RGBA8, top row first.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // x from the left, y from the bottom (screen convention).
    Color GetPixel(int x, int y) const;
    bool SavePng(const std::string& path) const;

private:
    struct ScreenVertex {
        float x, y;  // pixels, y down
        float u, v;
        Color color;
    };
    // Columns [x0, x1) of rows [y0, y1) of the buffer (y down); bands are drawn on separate threads.
    struct Band {
        int x0, y0, x1, y1;
    };
    // Sizes and clears the buffer; brings back freed pixels of the textures drawn.
    void Prepare(const RenderFrame& frame);
    void RenderBands(const RenderFrame& frame, const std::vector<std::vector<Band>>& perWorker);
    void RenderBand(const RenderFrame& frame, Band band);
    void DrawItems(const DrawList& list, const ViewTransform& view, Band band);
    void DrawOne(const DrawList& list, const DrawItem& item, const ViewTransform& view, int maskMode,
                 Band band);
    void BuildCoverage(const DrawList& list, const std::vector<std::uint32_t>& masks,
                       const ViewTransform& view, Band band);
    // Every triangle of the item, in screen pixels with y down.
    void RasterItem(const DrawList& list, const DrawItem& item, const ViewTransform& view, BlendMode blend,
                    int maskMode, bool coverageOnly, float alphaCutoff, Band band);
    void RasterTriangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c,
                        const Texture& tex, BlendMode blend, int maskMode, bool coverageOnly,
                        float alphaCutoff, Band band);

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::vector<std::uint8_t> coverage_;  // 1 where the active masks cover the pixel (rows per band)
};

}  // namespace platform
