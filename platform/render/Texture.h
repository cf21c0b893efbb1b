#pragma once
// An RGBA8 picture in memory (top row first, as PNG files store it), shared by sprites and fonts;
// a window backend may attach its GPU copy in the handle slot.
//
// width() and height() are the picture's size in the pack's pixels, which sprite rects and texture
// coordinates are measured in. The stored pixels may be fewer (a picture decoded at the size it is drawn
// at): pixelWidth() x pixelHeight(). Once a window holds a GPU copy it may free the CPU pixels of a
// texture that allows it; anything that reads them (pixels(), GetPixel) brings them back from the texture's
// source and keeps them from then on.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

enum class FilterMode { Point, Bilinear };

class Texture {
public:
    // Where freed pixels can be read again (a pack file); true with the pixels filled.
    using PixelSource = std::function<bool(std::vector<std::uint8_t>& rgba, int pixelWidth, int pixelHeight)>;

    // Makes a texture of the given size; pixels must hold width * height * 4 bytes or be empty
    // (then the texture is transparent black). Bad sizes give a 1x1 transparent texture and a warning.
    static std::shared_ptr<Texture> Create(int width, int height, std::vector<std::uint8_t> pixels = {},
                                           std::string name = {});
    // A picture of width x height pack pixels stored as pixelWidth x pixelHeight pixels.
    static std::shared_ptr<Texture> CreateScaled(int width, int height, int pixelWidth, int pixelHeight,
                                                 std::vector<std::uint8_t> pixels, std::string name = {});
    // A picture whose pixels are made by `source` when first drawn or read (and again after a window freed
    // them), so one that is never shown holds none.
    static std::shared_ptr<Texture> CreateFromSource(int width, int height, PixelSource source,
                                                     std::string name = {});
    // A 1x1 opaque white texture, shared; used by untextured geometry (shapes, lines, strike marks).
    static const std::shared_ptr<Texture>& White();

    Texture(int width, int height, int pixelWidth, int pixelHeight, std::vector<std::uint8_t> pixels,
            std::string name);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    const std::string& name() const { return name_; }
    // The stored pixels (pixelWidth x pixelHeight); a reader keeps them in memory from then on.
    const std::vector<std::uint8_t>& pixels() const;
    // Writable pixels; call MarkDirty afterwards so a GPU copy is refreshed.
    std::vector<std::uint8_t>& MutablePixels();
    void MarkDirty() { ++version_; }
    // Grows with every MarkDirty; a backend compares it with the version it uploaded.
    std::uint64_t version() const { return version_; }
    // x from the left, y from the top, in pack pixels; clamped.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);

    FilterMode filterMode = FilterMode::Bilinear;
    // Its group in the memory report: the pack folder it came from, "glyphs", or "made" by the game.
    std::string family = "made";

    // ---- CPU pixels and their release
    // Lets a window free the CPU pixels once it holds a GPU copy; they come back from `source`.
    void AllowPixelRelease(PixelSource source);
    // Something hit-tests or edits these pixels: they are never freed.
    void KeepPixels() const { keepPixels_ = true; }
    bool mayReleasePixels() const { return source_ && !keepPixels_; }
    bool pixelsReleased() const { return released_; }
    // Frees the CPU pixels when allowed; true when they were freed.
    bool ReleasePixels();
    // The pixels for drawing them (a software renderer, an upload): brought back when freed, without
    // keeping them; empty only when they cannot be brought back.
    const std::vector<std::uint8_t>& PixelsForDrawing() const;
    // The pixels as they are now (empty while freed); no side effect, so threads may share it.
    const std::vector<std::uint8_t>& storedPixels() const { return pixels_; }
    // Bytes of CPU pixels held now, and of the GPU copy (0 without one).
    std::size_t decodedBytes() const { return pixels_.capacity(); }
    std::size_t gpuBytes() const;

    // GPU copy owned by a window backend: an opaque handle and the deleter it registered.
    struct GpuSlot {
        void* handle = nullptr;
        std::uint64_t uploadedVersion = 0;
        std::function<void(void*)> release;
    };
    GpuSlot& gpu() { return gpu_; }
    const GpuSlot& gpu() const { return gpu_; }
    // Lets the backend drop its copy now (e.g. when its renderer goes away).
    void ReleaseGpu();

    // Every texture alive now (main thread), for the memory report.
    static void ForEachLive(const std::function<void(const Texture&)>& visit);

private:
    void BringBackPixels() const;

    int width_ = 0;
    int height_ = 0;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    mutable std::vector<std::uint8_t> pixels_;
    std::string name_;
    std::uint64_t version_ = 1;
    GpuSlot gpu_;
    PixelSource source_;
    mutable bool keepPixels_ = false;
    mutable bool released_ = false;
};

}  // namespace platform
