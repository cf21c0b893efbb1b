// PNG decoding for the asset catalogue; stb_image is compiled privately into this file.

#include "platform/assets/PictureDecoder.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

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

bool DecodePng(const std::filesystem::path& file, DecodedPicture& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return false;
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = file.string() + " is too large";
        return false;
    }
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        error = file.string() + " is not a readable PNG (" + (why ? why : "unknown") + ")";
        return false;
    }
    out.width = out.pixelWidth = w;
    out.height = out.pixelHeight = h;
    out.rgba.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
    return true;
}

std::vector<std::uint8_t> Shrink(const std::vector<std::uint8_t>& rgba, int width, int height, int toWidth,
                                 int toHeight) {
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
    if (!DecodePng(file, out, error)) return false;
    if (maxWidth <= 0 || maxHeight <= 0 || out.width <= maxWidth || out.height <= maxHeight) return true;
    const double scale =
        std::max(static_cast<double>(maxWidth) / out.width, static_cast<double>(maxHeight) / out.height);
    const int tw = std::max(1, static_cast<int>(std::lround(out.width * scale)));
    const int th = std::max(1, static_cast<int>(std::lround(out.height * scale)));
    out.rgba = Shrink(out.rgba, out.width, out.height, tw, th);
    out.pixelWidth = tw;
    out.pixelHeight = th;
    return true;
}

bool DecodePngAt(const std::filesystem::path& file, int pixelWidth, int pixelHeight,
                 std::vector<std::uint8_t>& rgba, std::string& error) {
    DecodedPicture picture;
    if (!DecodePng(file, picture, error)) return false;
    if (picture.width < pixelWidth || picture.height < pixelHeight) {
        error = file.string() + " is smaller than when it was first read";
        return false;
    }
    rgba = picture.width == pixelWidth && picture.height == pixelHeight
               ? std::move(picture.rgba)
               : Shrink(picture.rgba, picture.width, picture.height, pixelWidth, pixelHeight);
    return true;
}

}  // namespace platform::detail
