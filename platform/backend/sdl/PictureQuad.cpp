#include "platform/backend/sdl/PictureQuad.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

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

// Colour bytes times alpha / 255; alpha kept.
[[gnu::always_inline]] inline std::uint32_t Premultiply(std::uint32_t p) {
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

// Each texel's sampling is inlined into the span loops: a call per pixel cost as much as the sampling.
using U16x8 = std::uint16_t __attribute__((vector_size(16)));
using U8x8 = std::uint8_t __attribute__((vector_size(8)));

[[gnu::always_inline]] inline U16x8 Widen(std::uint32_t a, std::uint32_t b) {
    const std::uint64_t both = a | (static_cast<std::uint64_t>(b) << 32);
    U8x8 bytes;
    std::memcpy(&bytes, &both, sizeof bytes);
    return __builtin_convertvector(bytes, U16x8);
}

// Four texels of one alpha mixed in 16-bit lanes, two texels a vector (SSE2 or NEON alike).
[[gnu::always_inline]] inline std::uint32_t LerpFour(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01,
                                                     std::uint32_t p11, std::uint32_t tx, std::uint32_t ty) {
    const auto sy = static_cast<std::uint16_t>(256 - ty), y = static_cast<std::uint16_t>(ty);
    const U16x8 column = (Widen(p00, p10) * sy + Widen(p01, p11) * y + 128) >> 8;
    const auto sx = static_cast<std::uint16_t>(256 - tx), x = static_cast<std::uint16_t>(tx);
    const U16x8 weighted = column * U16x8{sx, sx, sx, sx, x, x, x, x};
    const U16x8 mixed =
        (weighted + __builtin_shufflevector(weighted, weighted, 4, 5, 6, 7, 0, 1, 2, 3) + 128) >> 8;
    const U8x8 bytes = __builtin_convertvector(mixed, U8x8);
    std::uint32_t out;
    std::memcpy(&out, &bytes, sizeof out);
    return out;
}

// Weighting colours by alpha keeps transparent texels (often black) from darkening the edges.
[[gnu::always_inline]] inline std::uint32_t Bilinear(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01,
                                                     std::uint32_t p11, std::uint32_t tx, std::uint32_t ty) {
    const std::uint32_t a = p00 >> 24;
    if ((p10 >> 24) == a && (p01 >> 24) == a && (p11 >> 24) == a) {
        if (a == 0) return 0;
        return LerpFour(p00, p10, p01, p11, tx, ty);
    }
    return Unpremultiply(MixPixels(MixPixels(Premultiply(p00), Premultiply(p10), tx),
                                   MixPixels(Premultiply(p01), Premultiply(p11), tx), ty));
}

[[gnu::always_inline]] inline std::uint32_t Tinted(std::uint32_t p, const std::uint8_t* tint) {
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

namespace {

using Runs = std::vector<std::pair<long, long>>;

// A row's covered runs within [from, to), in order.
void SortedRuns(const CoveredRow* row, long from, long to, Runs& out) {
    out.clear();
    if (!row) return;
    for (int k = 0; k < row->count && k < static_cast<int>(row->runs.size()); ++k) {
        const long first = std::max(from, row->runs[static_cast<size_t>(k)].first);
        const long end = std::min(to, row->runs[static_cast<size_t>(k)].second);
        if (first < end) out.push_back({first, end});
    }
    std::sort(out.begin(), out.end());
}

// The pixels in both of two ordered lists of runs, into `a`.
void Intersect(Runs& a, const Runs& b, Runs& scratch) {
    scratch.clear();
    for (size_t i = 0, j = 0; i < a.size() && j < b.size();) {
        const long first = std::max(a[i].first, b[j].first), end = std::min(a[i].second, b[j].second);
        if (first < end) scratch.push_back({first, end});
        if (a[i].second < b[j].second)
            ++i;
        else
            ++j;
    }
    a.swap(scratch);
}

}  // namespace

namespace {

// Boxes of the parts of `box` that all rows of a band leave uncovered (or, with `wantCovered`, that all of
// them cover); a box as wide as one just above it in the band before grows that box.
std::vector<PixelBox> BandBoxes(const CoveredRows& covered, const PixelBox& box, bool wantCovered) {
    std::vector<PixelBox> out;
    if (box.w <= 0 || box.h <= 0) return out;
    const int bottom = box.y + box.h;
    if (!covered.rows || covered.count <= 0 || covered.top >= bottom ||
        covered.top + covered.count <= box.y) {
        if (!wantCovered) out.push_back(box);
        return out;
    }
    // Bands short enough that a turned cover's slanted edge loses few pixels.
    constexpr int kBandRows = 16;
    const long left = box.x, right = static_cast<long>(box.x) + box.w;
    Runs common, row, scratch;
    for (int y = box.y; y < bottom; y += kBandRows) {
        const int end = std::min(bottom, y + kBandRows);
        SortedRuns(covered.Row(y), left, right, common);
        for (int r = y + 1; r < end && !common.empty(); ++r) {
            SortedRuns(covered.Row(r), left, right, row);
            Intersect(common, row, scratch);
        }
        auto add = [&](long from, long to) {
            if (from >= to) return;
            const PixelBox b{static_cast<int>(from), y, static_cast<int>(to - from), end - y};
            for (PixelBox& before : out)
                if (before.x == b.x && before.w == b.w && before.y + before.h == y) {
                    before.h += b.h;
                    return;
                }
            out.push_back(b);
        };
        long at = left;
        for (const auto& [from, to] : common) {
            if (wantCovered)
                add(from, to);
            else
                add(at, from);
            at = to;
        }
        if (!wantCovered) add(at, right);
    }
    return out;
}

}  // namespace

std::vector<PixelBox> UncoveredBoxes(const CoveredRows& covered, const PixelBox& box) {
    return BandBoxes(covered, box, false);
}

std::vector<PixelBox> CoveredBoxes(const CoveredRows& covered, const PixelBox& box) {
    return BandBoxes(covered, box, true);
}

void TintPixels(const PixelRows& from, const std::uint8_t (&tint)[4], const PixelRows& to) {
    // Two pixels at a time in 16-bit lanes, rounded as Tinted rounds.
    const U16x8 t{tint[0], tint[1], tint[2], tint[3], tint[0], tint[1], tint[2], tint[3]};
    const int w = std::min(from.width, to.width);
    for (int y = 0; y < from.height && y < to.height; ++y) {
        const std::uint32_t* in = from.pixels + static_cast<std::ptrdiff_t>(y) * from.pitch;
        std::uint32_t* out = to.pixels + static_cast<std::ptrdiff_t>(y) * to.pitch;
        int x = 0;
        for (; x + 1 < w; x += 2) {
            const U16x8 c = Widen(in[x], in[x + 1]) * t + 128;
            const U8x8 bytes = __builtin_convertvector((c + (c >> 8)) >> 8, U8x8);
            std::memcpy(out + x, &bytes, sizeof bytes);
        }
        if (x < w) out[x] = Tinted(in[x], tint);
    }
}

void QuadRowSpan(const PictureQuad& q, float inset, int row, long& lo, long& hi) {
    lo = -1000000000L;
    hi = 1000000000L;
    const double det = static_cast<double>(q.ax) * q.dy - static_cast<double>(q.ay) * q.dx;
    if (!(std::abs(det) > 1e-6)) {
        hi = lo;
        return;
    }
    // s and t (the quad's own coordinates, 0 to 1 across it) at the centre of pixel 0 of the row, and
    // their steps per pixel; an inset of a pixel is this much of s and of t.
    const double py = row + 0.5 - q.y, px = 0.5 - q.x;
    const Linear s{(px * q.dy - py * q.dx) / det, q.dy / det};
    const Linear t{(q.ax * py - q.ay * px) / det, -q.ay / det};
    const double insetS = inset * std::hypot(q.dx, q.dy) / std::abs(det);
    const double insetT = inset * std::hypot(q.ax, q.ay) / std::abs(det);
    // Narrows [lo, hi] to the pixels where from <= f(k) <= to.
    auto between = [&](const Linear& f, double from, double to) {
        if (from > to) {
            hi = lo - 1;
        } else if (f.step > 0) {
            lo = std::max(lo, ToLong(std::ceil((from - f.at) / f.step)));
            hi = std::min(hi, ToLong(std::floor((to - f.at) / f.step)));
        } else if (f.step < 0) {
            lo = std::max(lo, ToLong(std::ceil((to - f.at) / f.step)));
            hi = std::min(hi, ToLong(std::floor((from - f.at) / f.step)));
        } else if (f.at < from || f.at > to) {
            hi = lo - 1;
        }
    };
    between(s, insetS, 1.0 - insetS);
    between(t, insetT, 1.0 - insetT);
    hi = hi < lo ? lo : hi + 1;
}

PixelBox OpaqueInterior(const PixelRows& picture) {
    PixelBox best;
    if (picture.width <= 0 || picture.height <= 0 || !picture.pixels) return best;
    // Row by row, each column's run of opaque texels ending at the row; the largest rectangle under
    // that histogram, found with a stack of rising heights.
    const auto w = static_cast<std::size_t>(picture.width);
    std::vector<int> heights(w + 1, 0);
    std::vector<int> rising;
    rising.reserve(w + 1);
    long bestArea = 0;
    for (int y = 0; y < picture.height; ++y) {
        const std::uint32_t* row = picture.pixels + static_cast<std::ptrdiff_t>(y) * picture.pitch;
        for (std::size_t x = 0; x < w; ++x) heights[x] = (row[x] >> 24) == 0xFFu ? heights[x] + 1 : 0;
        rising.clear();
        for (int x = 0; x <= picture.width; ++x) {
            const int h = heights[static_cast<std::size_t>(x)];  // heights[w] stays 0 and empties the stack
            while (!rising.empty() && heights[static_cast<std::size_t>(rising.back())] >= h) {
                const int top = heights[static_cast<std::size_t>(rising.back())];
                rising.pop_back();
                const int left = rising.empty() ? 0 : rising.back() + 1;
                const long area = static_cast<long>(top) * (x - left);
                if (area > bestArea) {
                    bestArea = area;
                    best = {left, y - top + 1, x - left, top};
                }
            }
            rising.push_back(x);
        }
    }
    return best;
}

PictureQuad TexelPart(const PictureQuad& q, float x0, float y0, float x1, float y1) {
    PictureQuad out = q;
    const double det = static_cast<double>(q.uA) * q.vD - static_cast<double>(q.uD) * q.vA;
    if (!(std::abs(det) > 1e-9)) {
        out.ax = out.ay = out.dx = out.dy = 0;
        return out;
    }
    // Texel (tu, tv) is corner + s * a + t * d for the s and t that make (u, v) + s * A + t * D it.
    auto at = [&](double tu, double tv, float& px, float& py) {
        const double du = tu - q.u, dv = tv - q.v;
        const double s = (du * q.vD - dv * q.uD) / det;
        const double t = (q.uA * dv - q.vA * du) / det;
        px = static_cast<float>(q.x + s * q.ax + t * q.dx);
        py = static_cast<float>(q.y + s * q.ay + t * q.dy);
    };
    float ax = 0, ay = 0, dx = 0, dy = 0;
    at(x0, y0, out.x, out.y);
    at(x1, y0, ax, ay);
    at(x0, y1, dx, dy);
    out.ax = ax - out.x;
    out.ay = ay - out.y;
    out.dx = dx - out.x;
    out.dy = dy - out.y;
    out.u = x0;
    out.v = y0;
    out.uA = x1 - x0;
    out.vA = 0;
    out.uD = 0;
    out.vD = y1 - y0;
    return out;
}

namespace {

// The texel at (x, y) and its right, lower and lower-right neighbours, clamped to the picture's edges.
struct Taps {
    std::uint32_t p00, p10, p01, p11;
};

[[gnu::always_inline]] inline Taps Around(const PixelRows& pic, int x, int y) {
    if (static_cast<unsigned>(x) < static_cast<unsigned>(pic.width - 1) &&
        static_cast<unsigned>(y) < static_cast<unsigned>(pic.height - 1)) {
        const std::uint32_t* at = pic.pixels + static_cast<std::ptrdiff_t>(y) * pic.pitch + x;
        return {at[0], at[1], at[pic.pitch], at[pic.pitch + 1]};
    }
    const int x0 = std::clamp(x, 0, pic.width - 1), x1 = std::clamp(x + 1, 0, pic.width - 1);
    const std::uint32_t* r0 =
        pic.pixels + static_cast<std::ptrdiff_t>(std::clamp(y, 0, pic.height - 1)) * pic.pitch;
    const std::uint32_t* r1 =
        pic.pixels + static_cast<std::ptrdiff_t>(std::clamp(y + 1, 0, pic.height - 1)) * pic.pitch;
    return {r0[x0], r0[x1], r1[x0], r1[x1]};
}

[[gnu::always_inline]] inline std::uint32_t Nearest(const PixelRows& pic, int x, int y) {
    return pic.pixels[static_cast<std::ptrdiff_t>(std::clamp(y, 0, pic.height - 1)) * pic.pitch +
                      std::clamp(x, 0, pic.width - 1)];
}

// One row's covered pixels; texel positions in 32.32 fixed point, already half a texel back for bilinear.
// True when every pixel came out opaque.
template <bool kNearest, bool kAlphaOnly, bool kTinted>
bool DrawSpan(const PixelRows& pic, const PictureQuad& q, std::uint32_t* dst, long count, std::int64_t uf,
              std::int64_t vf, std::int64_t du, std::int64_t dv) {
    std::uint32_t all = 0xFFFFFFFFu;
    for (long k = 0; k < count; ++k, uf += du, vf += dv) {
        const auto xi = static_cast<int>(uf >> 32), yi = static_cast<int>(vf >> 32);
        std::uint32_t p;
        if constexpr (kNearest) {
            p = Nearest(pic, xi, yi);
            if constexpr (kAlphaOnly) p |= 0x00FFFFFFu;
        } else {
            const Taps t = Around(pic, xi, yi);
            const auto tx = static_cast<std::uint32_t>((uf >> 24) & 0xFF);
            const auto ty = static_cast<std::uint32_t>((vf >> 24) & 0xFF);
            if constexpr (kAlphaOnly) {
                const std::uint32_t top = (t.p00 >> 24) * (256 - tx) + (t.p10 >> 24) * tx;
                const std::uint32_t bottom = (t.p01 >> 24) * (256 - tx) + (t.p11 >> 24) * tx;
                p = (((top * (256 - ty) + bottom * ty + 32768) >> 16) << 24) | 0x00FFFFFFu;
            } else {
                p = Bilinear(t.p00, t.p10, t.p01, t.p11, tx, ty);
            }
        }
        if constexpr (kTinted) p = Tinted(p, q.tint);
        dst[k] = p;
        all &= p;
    }
    return (all >> 24) == 0xFFu;
}

// Helper threads kept for the life of the program: starting threads for each large draw cost as much as
// a small picture's sampling, and a busy machine is slow to start them.
class BandPool {
public:
    static BandPool& Get() {
        static BandPool pool;
        return pool;
    }
    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;

    // Runs job(b) for each b in [0, bands) on this thread and the helpers; returns once all have run.
    void Run(int bands, const std::function<void(int)>& job) {
        std::lock_guard<std::mutex> one(runMutex_);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            StartHelpers(bands - 1);
            job_ = &job;
            bands_ = bands;
            next_ = 0;
            finished_ = 0;
            ++generation_;
        }
        wake_.notify_all();
        TakeBands();
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [&] { return finished_ == bands_; });
        job_ = nullptr;
    }

private:
    BandPool() = default;
    ~BandPool() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : helpers_) t.join();
    }

    // Called with mutex_ held. A thread that cannot be started leaves its bands to the others.
    void StartHelpers(int wanted) {
        while (static_cast<int>(helpers_.size()) < wanted) {
            try {
                helpers_.emplace_back([this] { Serve(); });
            } catch (const std::system_error&) {
                return;
            }
        }
    }

    void TakeBands() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (job_ && next_ < bands_) {
            const int band = next_++;
            const std::function<void(int)>& job = *job_;
            lock.unlock();
            job(band);
            lock.lock();
            if (++finished_ == bands_) done_.notify_all();
        }
    }

    void Serve() {
        std::uint64_t seen = 0;
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
                if (stop_) return;
                seen = generation_;
            }
            TakeBands();
        }
    }

    std::mutex runMutex_;  // one draw at a time uses the helpers
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::vector<std::thread> helpers_;
    const std::function<void(int)>* job_ = nullptr;
    int bands_ = 0, next_ = 0, finished_ = 0;
    std::uint64_t generation_ = 0;
    bool stop_ = false;
};

using SpanFn = bool (*)(const PixelRows&, const PictureQuad&, std::uint32_t*, long, std::int64_t,
                        std::int64_t, std::int64_t, std::int64_t);

template <bool kNearest, bool kAlphaOnly>
SpanFn PickTint(bool tinted) {
    return tinted ? &DrawSpan<kNearest, kAlphaOnly, true> : &DrawSpan<kNearest, kAlphaOnly, false>;
}

SpanFn PickSpan(const PictureQuad& q) {
    const bool tinted = q.tint[0] != 255 || q.tint[1] != 255 || q.tint[2] != 255 || q.tint[3] != 255;
    if (q.nearest) return q.alphaOnly ? PickTint<true, true>(tinted) : PickTint<true, false>(tinted);
    return q.alphaOnly ? PickTint<false, true>(tinted) : PickTint<false, false>(tinted);
}

}  // namespace

PixelBox DrawPictureQuad(const PixelRows& picture, const PictureQuad& q, const PixelBox& box,
                         const PixelRows& out, const CoveredRows& skip) {
    if (box.w <= 0 || box.h <= 0 || !out.pixels) return {};
    const double det = static_cast<double>(q.ax) * q.dy - static_cast<double>(q.ay) * q.dx;
    const bool drawable = picture.pixels && picture.width > 0 && picture.height > 0 && std::abs(det) > 1e-9;
    // Per pixel to the right: s and t step by these; texels by the mix of both.
    const double sStep = drawable ? q.dy / det : 0, tStep = drawable ? -q.ay / det : 0;
    const double uStep = sStep * q.uA + tStep * q.uD, vStep = sStep * q.vA + tStep * q.vD;
    constexpr double kOne = 4294967296.0;  // texel positions in 32.32 fixed point
    const auto uFixedStep = static_cast<std::int64_t>(std::llround(uStep * kOne));
    const auto vFixedStep = static_cast<std::int64_t>(std::llround(vStep * kOne));
    const std::int64_t half = q.nearest ? 0 : (std::int64_t{1} << 31);
    const SpanFn span = PickSpan(q);
    struct Row {
        long lo = 0, hi = -1;
        bool opaque = false;  // every pixel of [lo, hi]
    };
    std::vector<Row> drawn(static_cast<size_t>(box.h));
    auto rows = [&](int first, int end) {
        Runs runs;
        for (int row = first; row < end; ++row) {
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
            const std::int64_t uf = std::llround((q.u + s * q.uA + t * q.uD) * kOne) - half;
            const std::int64_t vf = std::llround((q.v + s * q.vA + t * q.vD) * kOne) - half;
            // The pixels between the covered runs, each sampled from where the row's steps reach it, so
            // they come out as they would with the whole row drawn.
            bool opaque = true;
            auto sample = [&](long from, long to) {  // [from, to] of the row
                if (from > to) return;
                const std::int64_t k = from - lo;
                opaque &= span(picture, q, dst + from, to - from + 1, uf + k * uFixedStep,
                               vf + k * vFixedStep, uFixedStep, vFixedStep);
            };
            SortedRuns(skip.Row(box.y + row), box.x + lo, box.x + hi + 1, runs);
            long at = lo;
            for (const auto& [first, end] : runs) {
                sample(at, first - box.x - 1);
                at = end - box.x;
            }
            sample(at, hi);
            drawn[static_cast<size_t>(row)] = {lo, hi, opaque};
        }
    };
    // A picture covering much of the screen is drawn in bands side by side.
    constexpr long kPixelsForBands = 150000;
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    const int bands = static_cast<long>(box.w) * box.h < kPixelsForBands
                          ? 1
                          : std::clamp(std::min(cores, 4), 1, std::max(1, box.h / 16));
    auto bandStart = [&](int b) { return box.h * b / bands; };
    if (bands == 1)
        rows(0, box.h);
    else
        BandPool::Get().Run(bands, [&](int b) { rows(bandStart(b), bandStart(b + 1)); });
    // The longest run of opaque rows, within the columns all of them cover.
    PixelBox solid;
    for (int first = 0; first < box.h;) {
        if (!drawn[static_cast<size_t>(first)].opaque) {
            ++first;
            continue;
        }
        long lo = drawn[static_cast<size_t>(first)].lo, hi = drawn[static_cast<size_t>(first)].hi;
        int end = first;
        while (end < box.h && drawn[static_cast<size_t>(end)].opaque) {
            lo = std::max(lo, drawn[static_cast<size_t>(end)].lo);
            hi = std::min(hi, drawn[static_cast<size_t>(end)].hi);
            ++end;
        }
        if (hi >= lo && (hi - lo + 1) * static_cast<long>(end - first) > static_cast<long>(solid.w) * solid.h)
            solid = {box.x + static_cast<int>(lo), box.y + first, static_cast<int>(hi - lo + 1), end - first};
        first = end;
    }
    return solid;
}

}  // namespace platform
