#pragma once
// An RGBA8 picture in memory (top row first, as PNG files store it), shared by sprites and fonts;
// a window backend may attach its GPU copy in the handle slot.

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
    // Makes a texture of the given size; pixels must hold width * height * 4 bytes or be empty
    // (then the texture is transparent black). Bad sizes give a 1x1 transparent texture and a warning.
    static std::shared_ptr<Texture> Create(int width, int height, std::vector<std::uint8_t> pixels = {},
                                           std::string name = {});
    // A 1x1 opaque white texture, shared; used by untextured geometry (shapes, lines, strike marks).
    static const std::shared_ptr<Texture>& White();

    Texture(int width, int height, std::vector<std::uint8_t> pixels, std::string name);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Writable pixels; call MarkDirty afterwards so a GPU copy is refreshed.
    std::vector<std::uint8_t>& MutablePixels() { return pixels_; }
    void MarkDirty() { ++version_; }
    // Grows with every MarkDirty; a backend compares it with the version it uploaded.
    std::uint64_t version() const { return version_; }
    Color GetPixel(int x, int y) const;  // x from the left, y from the top; clamped
    void SetPixel(int x, int y, Color c);

    FilterMode filterMode = FilterMode::Bilinear;

    // GPU copy owned by a window backend: an opaque handle and the deleter it registered.
    struct GpuSlot {
        void* handle = nullptr;
        std::uint64_t uploadedVersion = 0;
        std::function<void(void*)> release;
    };
    GpuSlot& gpu() { return gpu_; }
    // Lets the backend drop its copy now (e.g. when its renderer goes away).
    void ReleaseGpu();

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::string name_;
    std::uint64_t version_ = 1;
    GpuSlot gpu_;
};

}  // namespace platform
