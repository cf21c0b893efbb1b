#pragma once
// Draws a RenderFrame into an RGBA8 buffer on the CPU: textured, coloured triangles with bilinear
// sampling, alpha or additive blending and sprite masks. Used headless and as the window's fallback.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"

namespace platform {

class SoftwareRenderer {
public:
    // Resizes the buffer to the frame, clears it to the background and draws both lists.
    void Render(const RenderFrame& frame);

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
    // Rows [y0, y1) of the buffer (y down); bands are drawn on separate threads.
    struct Band {
        int y0, y1;
    };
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
