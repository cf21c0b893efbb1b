#include "platform/backend/sdl/PictureQuad.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// f(k) = at + k * step, for the k-th pixel of a row.
struct Linear {
    double at, step;
};

long ToLong(double v) { return static_cast<long>(std::clamp(v, -1e9, 1e9)); }

// Narrows [lo, hi] to the pixels where 0 <= f(k) < 1.
void Within(const Linear& f, long& lo, long& hi) {
    if (f.step > 0) {
        lo = std::max(lo, ToLong(std::ceil(-f.at / f.step)));
        hi = std::min(hi, ToLong(std::ceil((1.0 - f.at) / f.step)) - 1);
    } else if (f.step < 0) {
        hi = std::min(hi, ToLong(std::floor(-f.at / f.step)));
        lo = std::max(lo, ToLong(std::floor((1.0 - f.at) / f.step)) + 1);
    } else if (f.at < 0 || f.at >= 1) {
        hi = lo - 1;
    }
}

// The two lanes 0x00FF00FF of a and b mixed t / 256 of the way to b, rounded.
inline std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, std::uint32_t t) {
    const std::uint32_t s = 256 - t;
    const std::uint32_t rb =
        (((a & 0x00FF00FFu) * s + (b & 0x00FF00FFu) * t + 0x00800080u) >> 8) & 0x00FF00FFu;
    const std::uint32_t ga =
        (((a >> 8) & 0x00FF00FFu) * s + ((b >> 8) & 0x00FF00FFu) * t + 0x00800080u) & 0xFF00FF00u;
    return rb | ga;
}

// Colour bytes times alpha / 255; alpha kept.
inline std::uint32_t Premultiply(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    std::uint32_t rb = (p & 0x00FF00FFu) * a + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    std::uint32_t g = ((p >> 8) & 0xFFu) * a + 0x80u;
    g = ((g + (g >> 8)) >> 8) & 0xFFu;
    return rb | (g << 8) | (a << 24);
}

inline std::uint32_t Unpremultiply(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    if (a == 0) return 0;
    if (a == 255) return p;
    std::uint32_t out = a << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t c = (p >> shift) & 0xFFu;
        out |= std::min<std::uint32_t>(255, (c * 255 + a / 2) / a) << shift;
    }
    return out;
}

// Weighting colours by alpha keeps transparent texels (often black) from darkening the edges.
inline std::uint32_t Bilinear(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01, std::uint32_t p11,
                              std::uint32_t tx, std::uint32_t ty) {
    const std::uint32_t a = p00 >> 24;
    if ((p10 >> 24) == a && (p01 >> 24) == a && (p11 >> 24) == a) {
        if (a == 0) return 0;
        return Lerp(Lerp(p00, p10, tx), Lerp(p01, p11, tx), ty);
    }
    return Unpremultiply(
        Lerp(Lerp(Premultiply(p00), Premultiply(p10), tx), Lerp(Premultiply(p01), Premultiply(p11), tx), ty));
}

inline std::uint32_t Tinted(std::uint32_t p, const std::uint8_t* tint) {
    std::uint32_t out = 0;
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t c = ((p >> (8 * i)) & 0xFFu) * tint[i] + 0x80u;
        out |= (((c + (c >> 8)) >> 8) & 0xFFu) << (8 * i);
    }
    return out;
}

}  // namespace

PixelBox QuadBox(const PictureQuad& q, const PixelBox& clip) {
    const float xs[4] = {q.x, q.x + q.ax, q.x + q.dx, q.x + q.ax + q.dx};
    const float ys[4] = {q.y, q.y + q.ay, q.y + q.dy, q.y + q.ay + q.dy};
    const float x0 = *std::min_element(xs, xs + 4), x1 = *std::max_element(xs, xs + 4);
    const float y0 = *std::min_element(ys, ys + 4), y1 = *std::max_element(ys, ys + 4);
    if (!(x0 <= x1) || !(y0 <= y1)) return {};
    // Pixels whose centres fall between the corners.
    const long left = std::max<long>(clip.x, ToLong(std::ceil(x0 - 0.5)));
    const long top = std::max<long>(clip.y, ToLong(std::ceil(y0 - 0.5)));
    const long right = std::min<long>(clip.x + clip.w, ToLong(std::floor(x1 - 0.5)) + 1);
    const long bottom = std::min<long>(clip.y + clip.h, ToLong(std::floor(y1 - 0.5)) + 1);
    if (right <= left || bottom <= top) return {};
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

void DrawPictureQuad(const PixelRows& picture, const PictureQuad& q, const PixelBox& box,
                     const PixelRows& out) {
    if (box.w <= 0 || box.h <= 0 || !out.pixels) return;
    const double det = static_cast<double>(q.ax) * q.dy - static_cast<double>(q.ay) * q.dx;
    const bool drawable = picture.pixels && picture.width > 0 && picture.height > 0 && std::abs(det) > 1e-9;
    const bool tinted = q.tint[0] != 255 || q.tint[1] != 255 || q.tint[2] != 255 || q.tint[3] != 255;
    // Per pixel to the right: s and t step by these; texels by the mix of both.
    const double sStep = drawable ? q.dy / det : 0, tStep = drawable ? -q.ay / det : 0;
    const double uStep = sStep * q.uA + tStep * q.uD, vStep = sStep * q.vA + tStep * q.vD;
    constexpr double kOne = 4294967296.0;  // texel positions in 32.32 fixed point
    const auto uFixedStep = static_cast<std::int64_t>(std::llround(uStep * kOne));
    const auto vFixedStep = static_cast<std::int64_t>(std::llround(vStep * kOne));
    const int w = picture.width, h = picture.height;
    const std::int64_t half = q.nearest ? 0 : (std::int64_t{1} << 31);
    for (int row = 0; row < box.h; ++row) {
        std::uint32_t* dst = out.pixels + static_cast<std::ptrdiff_t>(row) * out.pitch;
        long lo = 0, hi = box.w - 1;
        double s0 = 0, t0 = 0;
        if (drawable) {
            // s and t at the centre of the row's first pixel.
            const double px = box.x + 0.5 - q.x, py = box.y + row + 0.5 - q.y;
            s0 = (px * q.dy - py * q.dx) / det;
            t0 = (q.ax * py - q.ay * px) / det;
            Within({s0, sStep}, lo, hi);
            Within({t0, tStep}, lo, hi);
        } else {
            hi = -1;
        }
        if (hi < lo) {
            std::fill(dst, dst + box.w, 0u);
            continue;
        }
        std::fill(dst, dst + lo, 0u);
        std::fill(dst + hi + 1, dst + box.w, 0u);
        const double s = s0 + sStep * static_cast<double>(lo), t = t0 + tStep * static_cast<double>(lo);
        std::int64_t uf = std::llround((q.u + s * q.uA + t * q.uD) * kOne) - half;
        std::int64_t vf = std::llround((q.v + s * q.vA + t * q.vD) * kOne) - half;
        for (long k = lo; k <= hi; ++k, uf += uFixedStep, vf += vFixedStep) {
            const auto xi = static_cast<int>(uf >> 32), yi = static_cast<int>(vf >> 32);
            std::uint32_t p;
            if (q.nearest) {
                p = picture.pixels[static_cast<std::ptrdiff_t>(std::clamp(yi, 0, h - 1)) * picture.pitch +
                                   std::clamp(xi, 0, w - 1)];
            } else {
                const int x0 = std::clamp(xi, 0, w - 1), x1 = std::clamp(xi + 1, 0, w - 1);
                const std::uint32_t* r0 =
                    picture.pixels + static_cast<std::ptrdiff_t>(std::clamp(yi, 0, h - 1)) * picture.pitch;
                const std::uint32_t* r1 =
                    picture.pixels +
                    static_cast<std::ptrdiff_t>(std::clamp(yi + 1, 0, h - 1)) * picture.pitch;
                const auto tx = static_cast<std::uint32_t>((uf >> 24) & 0xFF);
                const auto ty = static_cast<std::uint32_t>((vf >> 24) & 0xFF);
                p = Bilinear(r0[x0], r0[x1], r1[x0], r1[x1], tx, ty);
            }
            dst[k] = tinted ? Tinted(p, q.tint) : p;
        }
    }
}

}  // namespace platform
