#pragma once
// What the live textures hold, per family (the pack folder a picture came from, "glyphs", "made"):
// how many, the bytes of their CPU pixels and of their GPU copies.

#include <cstddef>
#include <map>
#include <string>

namespace platform {

struct TextureTally {
    int count = 0;
    std::size_t decodedBytes = 0;
    std::size_t gpuBytes = 0;

    void Add(const TextureTally& other) {
        count += other.count;
        decodedBytes += other.decodedBytes;
        gpuBytes += other.gpuBytes;
    }
    std::size_t bytes() const { return decodedBytes + gpuBytes; }
};

struct TextureMemory {
    std::map<std::string, TextureTally> families;
    TextureTally total;
};

// Main thread: every texture alive now.
TextureMemory MeasureTextures();

}  // namespace platform
