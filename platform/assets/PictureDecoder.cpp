// PNG decoding for the asset catalogue; stb_image is compiled privately into this file.

#include "platform/assets/PictureDecoder.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace platform::detail {

namespace {

// Decoding holds the file, the inflated rows and the picture at once (about twice the picture), and a
// shrunk picture its copy too: large pictures decode one at a time, so workers decoding a screen's
// backdrops side by side do not stack those peaks. Smaller ones go on beside it.
constexpr std::size_t kLargePicture = 2u << 20;  // bytes of RGBA pixels

std::mutex& LargeDecodes() {
    static std::mutex m;
    return m;
}

struct StbFree {
    void operator()(unsigned char* p) const { stbi_image_free(p); }
};
using StbPixels = std::unique_ptr<unsigned char, StbFree>;

// The decoded file, its size, and the lock a large one holds until its pixels are freed.
struct Raw {
    std::unique_lock<std::mutex> large;  // before the pixels: freed first, then unlocked
    StbPixels pixels;
    int width = 0;
    int height = 0;
};

// The whole file: in one read when its size is known, else (a pipe) in pieces.
bool ReadWhole(const std::filesystem::path& file, std::vector<unsigned char>& bytes, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return false;
    }
    std::error_code ec;
    const auto size = std::filesystem::is_regular_file(file, ec) ? std::filesystem::file_size(file, ec) : 0;
    if (!ec && size > 0) bytes.reserve(static_cast<std::size_t>(size));
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.insert(bytes.end(), chunk, chunk + in.gcount());
        if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
            error = file.string() + " is too large";
            return false;
        }
    }
    return true;
}

// `oneLargeAtATime` for the workers' decodes; a picture read again after its pixels were freed may be read
// on the main thread, which must not wait for a worker's decode.
bool DecodeRaw(const std::filesystem::path& file, Raw& raw, std::string& error, bool oneLargeAtATime = true) {
    std::vector<unsigned char> bytes;
    if (!ReadWhole(file, bytes, error)) return false;
    int w = 0, h = 0, n = 0;
    if (oneLargeAtATime && stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n) &&
        static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4 >= kLargePicture)
        raw.large = std::unique_lock(LargeDecodes());
    raw.pixels.reset(stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4));
    if (!raw.pixels) {
        const char* why = stbi_failure_reason();
        error = file.string() + " is not a readable PNG (" + (why ? why : "unknown") + ")";
        return false;
    }
    raw.width = w;
    raw.height = h;
    return true;
}

std::size_t Bytes(int w, int h) { return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4; }

}  // namespace

bool DecodePng(const std::filesystem::path& file, DecodedPicture& out, std::string& error) {
    Raw raw;
    if (!DecodeRaw(file, raw, error)) return false;
    out.width = out.pixelWidth = raw.width;
    out.height = out.pixelHeight = raw.height;
    out.rgba.assign(raw.pixels.get(), raw.pixels.get() + Bytes(raw.width, raw.height));
    return true;
}

std::vector<std::uint8_t> Shrink(const std::vector<std::uint8_t>& rgba, int width, int height, int toWidth,
                                 int toHeight) {
    if (rgba.size() < Bytes(width, height)) return std::vector<std::uint8_t>(Bytes(toWidth, toHeight), 0);
    return Shrink(rgba.data(), width, height, toWidth, toHeight);
}

std::vector<std::uint8_t> Shrink(const std::uint8_t* rgba, int width, int height, int toWidth, int toHeight) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(toWidth) * static_cast<std::size_t>(toHeight) * 4);
    const double sx = static_cast<double>(width) / toWidth;
    const double sy = static_cast<double>(height) / toHeight;
    for (int y = 0; y < toHeight; ++y) {
        const double y0 = y * sy, y1 = (y + 1) * sy;
        for (int x = 0; x < toWidth; ++x) {
            const double x0 = x * sx, x1 = (x + 1) * sx;
            double r = 0, g = 0, b = 0, a = 0, area = 0;
            // Every source pixel the target pixel covers, weighted by the covered part.
            for (int py = static_cast<int>(y0); py < std::min(height, static_cast<int>(std::ceil(y1)));
                 ++py) {
                const double wy = std::min<double>(py + 1, y1) - std::max<double>(py, y0);
                for (int px = static_cast<int>(x0); px < std::min(width, static_cast<int>(std::ceil(x1)));
                     ++px) {
                    const double wgt = wy * (std::min<double>(px + 1, x1) - std::max<double>(px, x0));
                    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(py) * width + px) * 4];
                    const double pa = p[3] * wgt;
                    r += p[0] * pa;
                    g += p[1] * pa;
                    b += p[2] * pa;
                    a += pa;
                    area += wgt;
                }
            }
            std::uint8_t* d = &out[(static_cast<std::size_t>(y) * toWidth + x) * 4];
            if (a > 0) {
                d[0] = static_cast<std::uint8_t>(std::lround(std::clamp(r / a, 0.0, 255.0)));
                d[1] = static_cast<std::uint8_t>(std::lround(std::clamp(g / a, 0.0, 255.0)));
                d[2] = static_cast<std::uint8_t>(std::lround(std::clamp(b / a, 0.0, 255.0)));
            }
            d[3] = area > 0 ? static_cast<std::uint8_t>(std::lround(std::clamp(a / area, 0.0, 255.0))) : 0;
        }
    }
    return out;
}

bool DecodePngCovering(const std::filesystem::path& file, int maxWidth, int maxHeight, DecodedPicture& out,
                       std::string& error) {
    Raw raw;
    if (!DecodeRaw(file, raw, error)) return false;
    out.width = out.pixelWidth = raw.width;
    out.height = out.pixelHeight = raw.height;
    if (maxWidth <= 0 || maxHeight <= 0 || out.width <= maxWidth || out.height <= maxHeight) {
        out.rgba.assign(raw.pixels.get(), raw.pixels.get() + Bytes(raw.width, raw.height));
        return true;
    }
    const double scale =
        std::max(static_cast<double>(maxWidth) / out.width, static_cast<double>(maxHeight) / out.height);
    const int tw = std::max(1, static_cast<int>(std::lround(out.width * scale)));
    const int th = std::max(1, static_cast<int>(std::lround(out.height * scale)));
    // Shrunk straight from the decoder's pixels: the whole picture is never copied.
    out.rgba = Shrink(raw.pixels.get(), out.width, out.height, tw, th);
    out.pixelWidth = tw;
    out.pixelHeight = th;
    return true;
}

bool DecodePngAt(const std::filesystem::path& file, int pixelWidth, int pixelHeight,
                 std::vector<std::uint8_t>& rgba, std::string& error) {
    Raw raw;
    if (!DecodeRaw(file, raw, error, false)) return false;
    if (raw.width < pixelWidth || raw.height < pixelHeight) {
        error = file.string() + " is smaller than when it was first read";
        return false;
    }
    if (raw.width == pixelWidth && raw.height == pixelHeight)
        rgba.assign(raw.pixels.get(), raw.pixels.get() + Bytes(raw.width, raw.height));
    else
        rgba = Shrink(raw.pixels.get(), raw.width, raw.height, pixelWidth, pixelHeight);
    return true;
}

}  // namespace platform::detail
