// RGBA8 texture storage and the shared white texture.
#include "platform/render/Texture.h"

#include "platform/log/Log.h"

namespace platform {

std::shared_ptr<Texture> Texture::Create(int width, int height, std::vector<std::uint8_t> pixels,
                                         std::string name) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        Log::Warning("Texture has a bad size " + std::to_string(width) + "x" + std::to_string(height) +
                     ", using 1x1: " + name);
        width = height = 1;
        pixels.clear();
    }
    const size_t need = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (pixels.size() != need) {
        if (!pixels.empty()) Log::Warning("Texture pixel data does not match its size, cleared: " + name);
        pixels.assign(need, 0);
    }
    return std::make_shared<Texture>(width, height, std::move(pixels), std::move(name));
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = Create(1, 1, {255, 255, 255, 255}, "white");
    return white;
}

Texture::Texture(int width, int height, std::vector<std::uint8_t> pixels, std::string name)
    : width_(width), height_(height), pixels_(std::move(pixels)), name_(std::move(name)) {}

Texture::~Texture() { ReleaseGpu(); }

void Texture::ReleaseGpu() {
    if (gpu_.handle && gpu_.release) gpu_.release(gpu_.handle);
    gpu_.handle = nullptr;
    gpu_.uploadedVersion = 0;
    gpu_.release = nullptr;
}

Color Texture::GetPixel(int x, int y) const {
    x = Mathf::Clamp(x, 0, width_ - 1);
    y = Mathf::Clamp(y, 0, height_ - 1);
    const std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    auto byte = [](float v) { return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    p[0] = byte(c.r);
    p[1] = byte(c.g);
    p[2] = byte(c.b);
    p[3] = byte(c.a);
}

}  // namespace platform
