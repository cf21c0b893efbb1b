// PNG reading and writing through stb; the stb functions are kept private to this file so other
// folders may build their own copies.
#include "platform/render/Png.h"

#include "platform/log/Log.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace platform::Png {

// The length check comes first because stb is given no buffer size and would read past the end of
// a short one. A 2x3 image needs exactly 24 bytes.
bool Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        Log::Warning("PNG not written, pixel buffer does not match its size: " + path);
        return false;
    }
    // The last argument is the row stride in bytes, so rows must be packed with no padding.
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log::Warning("PNG could not be written: " + path);
        return false;
    }
    return true;
}

// Takes over the stb buffer: the pixels are copied out, then the buffer is freed here. Null data
// gives the empty Image that callers see on failure.
static Image FromStb(unsigned char* data, int w, int h) {
    Image img;
    if (!data) return img;
    img.width = w;
    img.height = h;
    img.pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return img;
}

Image Read(const std::string& path) {
    int w = 0, h = 0, n = 0;
    // The final 4 makes stb expand grey, RGB or palette files to RGBA. n receives the file's own
    // channel count and is not used.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) Log::Warning("PNG could not be read: " + path);
    return FromStb(data, w, h);
}

Image Decode(const std::uint8_t* bytes, size_t size) {
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &n, 4);
    if (!data) Log::Warning("PNG data could not be decoded");
    return FromStb(data, w, h);
}

}  // namespace platform::Png
