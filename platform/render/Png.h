#pragma once
// PNG files to and from RGBA8 pixel buffers (top row first).

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // RGBA8, top row first
    bool empty() const { return pixels.empty(); }
};

namespace Png {
// Writes the pixels; false (with a warning) when the file cannot be written.
bool Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
// Reads any PNG as RGBA8; an empty image (with a warning) when the file is missing or broken.
Image Read(const std::string& path);
Image Decode(const std::uint8_t* data, size_t size);
}  // namespace Png

}  // namespace platform
