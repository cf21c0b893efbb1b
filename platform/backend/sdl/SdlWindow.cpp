// SDL window backend. Items are batched while texture and blend stay the same; masked runs are drawn
// into a layer target, multiplied by the mask target's alpha, then composited premultiplied.
#include "platform/backend/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <thread>

#include "platform/backend/sdl/RendererChoice.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Png.h"
#include "platform/render/Screen.h"

namespace platform {

namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(Mathf::Clamp01(v) * 255.0f + 0.5f); }

KeyCode MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_TAB:
            return KeyCode::Tab;
        default:
            return KeyCode::None;
    }
}

struct Batch {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
};

void Flush(SDL_Renderer* r, Batch& b) {
    if (!b.indices.empty() && b.texture) {
        SDL_SetTextureBlendMode(b.texture, b.blend);
        SDL_RenderGeometry(r, b.texture, b.vertices.data(), static_cast<int>(b.vertices.size()),
                           b.indices.data(), static_cast<int>(b.indices.size()));
    }
    b.vertices.clear();
    b.indices.clear();
}

// SDL's software renderer (2.26) overflows a 32-bit product of a triangle's doubled area in pixels and its
// texel coordinates (or colours) near 2^29 and reads outside the texture: a full-screen background of
// 1408x792 pixels crashed it. Triangles beyond a quarter of that are cut at their longest edge.
constexpr double kSoftwareTriangleLimit = static_cast<double>(1 << 27);

SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    auto mid = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
    return {{(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f},
            {mid(a.color.r, b.color.r), mid(a.color.g, b.color.g), mid(a.color.b, b.color.b),
             mid(a.color.a, b.color.a)},
            {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f}};
}

void AddSmallTriangles(Batch& batch, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int texW,
                       int texH, int depth) {
    const double area2 =
        std::abs(static_cast<double>(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                 static_cast<double>(b.position.y - a.position.y) * (c.position.x - a.position.x));
    double reach = 256.0;  // colours run to 255
    for (const SDL_Vertex* v : {&a, &b, &c})
        reach =
            std::max({reach, std::abs(v->tex_coord.x) * texW + 1.0, std::abs(v->tex_coord.y) * texH + 1.0});
    if (area2 * reach < kSoftwareTriangleLimit || depth >= 16) {
        const int base = static_cast<int>(batch.vertices.size());
        batch.vertices.insert(batch.vertices.end(), {a, b, c});
        batch.indices.insert(batch.indices.end(), {base, base + 1, base + 2});
        return;
    }
    auto length2 = [](const SDL_Vertex& p, const SDL_Vertex& q) {
        const float dx = p.position.x - q.position.x, dy = p.position.y - q.position.y;
        return dx * dx + dy * dy;
    };
    const float ab = length2(a, b), bc = length2(b, c), ca = length2(c, a);
    if (ab >= bc && ab >= ca) {
        const SDL_Vertex m = Midpoint(a, b);
        AddSmallTriangles(batch, a, m, c, texW, texH, depth + 1);
        AddSmallTriangles(batch, m, b, c, texW, texH, depth + 1);
    } else if (bc >= ca) {
        const SDL_Vertex m = Midpoint(b, c);
        AddSmallTriangles(batch, a, b, m, texW, texH, depth + 1);
        AddSmallTriangles(batch, a, m, c, texW, texH, depth + 1);
    } else {
        const SDL_Vertex m = Midpoint(c, a);
        AddSmallTriangles(batch, a, b, m, texW, texH, depth + 1);
        AddSmallTriangles(batch, m, b, c, texW, texH, depth + 1);
    }
}

// An item made of screen-aligned quads (corners bottom-left, top-left, top-right, bottom-right, each in
// one colour, its texture rows and columns whole) as SDL_RenderCopy rectangles: the software renderer
// blits those several times faster than it fills triangles. False, with `out` unspecified, otherwise.
using CopyRect = SdlCopyRect;

bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool AsCopyRects(const std::vector<SDL_Vertex>& v, const std::uint32_t* indices, std::uint32_t indexCount,
                 int texW, int texH, std::vector<CopyRect>& out) {
    out.clear();
    if (v.size() % 4 != 0 || indexCount != v.size() / 4 * 6) return false;
    auto same = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
    auto whole = [](float t, int size, int& at) {
        const float p = t * static_cast<float>(size);
        at = static_cast<int>(std::lround(p));
        return std::abs(p - static_cast<float>(at)) < 1e-2f;
    };
    for (std::uint32_t q = 0; q < v.size() / 4; ++q) {
        const std::uint32_t b = q * 4;
        const std::uint32_t pattern[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        if (!std::equal(pattern, pattern + 6, indices + q * 6)) return false;
        const SDL_Vertex &bl = v[b], &tl = v[b + 1], &tr = v[b + 2], &br = v[b + 3];
        if (!same(bl.position.x, tl.position.x) || !same(tr.position.x, br.position.x) ||
            !same(tl.position.y, tr.position.y) || !same(bl.position.y, br.position.y))
            return false;
        if (!same(bl.tex_coord.x, tl.tex_coord.x) || !same(tr.tex_coord.x, br.tex_coord.x) ||
            !same(tl.tex_coord.y, tr.tex_coord.y) || !same(bl.tex_coord.y, br.tex_coord.y))
            return false;
        if (!SameColor(bl.color, tl.color) || !SameColor(bl.color, tr.color) ||
            !SameColor(bl.color, br.color))
            return false;
        int u0, u1, v0, v1;
        if (!whole(tl.tex_coord.x, texW, u0) || !whole(tr.tex_coord.x, texW, u1) ||
            !whole(tl.tex_coord.y, texH, v0) || !whole(bl.tex_coord.y, texH, v1))
            return false;
        const float x0 = tl.position.x, x1 = tr.position.x, y0 = tl.position.y, y1 = bl.position.y;
        if (x0 == x1 || y0 == y1) continue;      // covers nothing
        if (u0 == u1 || v0 == v1) return false;  // one texel stretched: left to the triangles
        int flip = SDL_FLIP_NONE;
        if ((x1 > x0) != (u1 > u0)) flip |= SDL_FLIP_HORIZONTAL;
        if ((y1 > y0) != (v1 > v0)) flip |= SDL_FLIP_VERTICAL;
        const SDL_Rect source{std::min(u0, u1), std::min(v0, v1), std::abs(u1 - u0), std::abs(v1 - v0)};
        if (source.x < 0 || source.y < 0 || source.x + source.w > texW || source.y + source.h > texH)
            return false;
        // Whole pixels whose centres are inside, as the triangles fill them (SDL would cut the fractions
        // off).
        const float left = std::round(std::min(x0, x1)), right = std::round(std::max(x0, x1));
        const float top = std::round(std::min(y0, y1)), bottom = std::round(std::max(y0, y1));
        if (right <= left || bottom <= top) continue;
        out.push_back(
            {source, {left, top, right - left, bottom - top}, static_cast<SDL_RendererFlip>(flip), bl.color});
    }
    return true;
}

// Two triangles (0, 1, 2) and (0, 2, 3) in one colour whose corners make a parallelogram both on the
// screen and in the picture: a picture turned, scaled, mirrored or sheared, as texels.
bool AsPictureQuad(const std::vector<SDL_Vertex>& v, const std::uint32_t* indices, std::uint32_t indexCount,
                   int texW, int texH, PictureQuad& out) {
    if (v.size() != 4 || indexCount != 6) return false;
    const std::uint32_t pattern[6] = {0, 1, 2, 0, 2, 3};
    if (!std::equal(pattern, pattern + 6, indices)) return false;
    for (const SDL_Vertex& p : v)
        if (!SameColor(p.color, v[0].color)) return false;
    // Opposite corners of a parallelogram share their middle.
    auto closes = [&](auto get, float tolerance) {
        return std::abs(get(v[0]) + get(v[2]) - get(v[1]) - get(v[3])) <= tolerance;
    };
    const float fw = static_cast<float>(texW), fh = static_cast<float>(texH);
    if (!closes([](const SDL_Vertex& p) { return p.position.x; }, 0.05f) ||
        !closes([](const SDL_Vertex& p) { return p.position.y; }, 0.05f) ||
        !closes([&](const SDL_Vertex& p) { return p.tex_coord.x * fw; }, 0.01f) ||
        !closes([&](const SDL_Vertex& p) { return p.tex_coord.y * fh; }, 0.01f))
        return false;
    out.x = v[0].position.x;
    out.y = v[0].position.y;
    out.ax = v[1].position.x - v[0].position.x;
    out.ay = v[1].position.y - v[0].position.y;
    out.dx = v[3].position.x - v[0].position.x;
    out.dy = v[3].position.y - v[0].position.y;
    out.u = v[0].tex_coord.x * fw;
    out.v = v[0].tex_coord.y * fh;
    out.uA = (v[1].tex_coord.x - v[0].tex_coord.x) * fw;
    out.vA = (v[1].tex_coord.y - v[0].tex_coord.y) * fh;
    out.uD = (v[3].tex_coord.x - v[0].tex_coord.x) * fw;
    out.vD = (v[3].tex_coord.y - v[0].tex_coord.y) * fh;
    return true;
}

// The picture's rectangle of a copy, as a quad.
PictureQuad QuadOf(const SdlCopyRect& c) {
    PictureQuad q;
    q.x = c.target.x;
    q.y = c.target.y;
    q.ax = c.target.w;
    q.dy = c.target.h;
    const bool acrossFlipped = (c.flip & SDL_FLIP_HORIZONTAL) != 0,
               downFlipped = (c.flip & SDL_FLIP_VERTICAL) != 0;
    q.u = static_cast<float>(acrossFlipped ? c.source.x + c.source.w : c.source.x);
    q.uA = static_cast<float>(acrossFlipped ? -c.source.w : c.source.w);
    q.v = static_cast<float>(downFlipped ? c.source.y + c.source.h : c.source.y);
    q.vD = static_cast<float>(downFlipped ? -c.source.h : c.source.h);
    return q;
}

// Tint bytes in the pixels' own order: alpha on top, red at the bottom only in ABGR.
void SetTint(PictureQuad& quad, SDL_Color color, Uint32 format) {
    const bool redLow = format == SDL_PIXELFORMAT_ABGR8888;
    quad.tint[0] = redLow ? color.r : color.b;
    quad.tint[1] = color.g;
    quad.tint[2] = redLow ? color.b : color.r;
    quad.tint[3] = color.a;
}

// An item of one quad (a parallelogram) in one opaque colour, as a quad on the screen (pixels, y down).
bool OpaqueScreenQuad(const DrawList& list, const DrawItem& item, const ViewTransform& view, int height,
                      PictureQuad& out) {
    if (item.isMask || item.blend != BlendMode::Alpha || item.vertexCount != 4 || item.indexCount != 6)
        return false;
    const std::uint32_t* idx = list.indices().data() + item.firstIndex;
    const std::uint32_t pattern[6] = {0, 1, 2, 0, 2, 3};
    if (!std::equal(pattern, pattern + 6, idx)) return false;
    Vector2 p[4];
    for (std::uint32_t i = 0; i < 4; ++i) {
        const DrawVertex& v = list.vertices()[item.firstVertex + i];
        if (Byte(v.color.a) != 255) return false;
        p[i] = view.Apply({v.position.x, v.position.y});
        p[i].y = static_cast<float>(height) - p[i].y;
    }
    if (std::abs(p[0].x + p[2].x - p[1].x - p[3].x) > 0.05f ||
        std::abs(p[0].y + p[2].y - p[1].y - p[3].y) > 0.05f)
        return false;
    out = {};
    out.x = p[0].x;
    out.y = p[0].y;
    out.ax = p[1].x - p[0].x;
    out.ay = p[1].y - p[0].y;
    out.dx = p[3].x - p[0].x;
    out.dy = p[3].y - p[0].y;
    return true;
}

// 64-bit FNV-1a over what an item shows.
struct Signature {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    template <typename T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
};

std::uint64_t ItemSignature(const DrawList& list, const DrawItem& it) {
    Signature s;
    s.Value(static_cast<const void*>(it.texture.get()));
    s.Value(it.texture ? it.texture->version() : 0);
    s.Value(it.vertexCount);
    s.Value(it.indexCount);
    s.Value(static_cast<int>(it.maskInteraction));
    s.Value(static_cast<int>(it.blend));
    s.Value(it.isMask);
    s.Value(it.alphaCutoff);
    s.Value(it.maskRange.custom);
    s.Value(it.maskRange.front);
    s.Value(it.maskRange.back);
    s.Value(it.sortingLayer);
    s.Value(it.sortingOrder);
    s.Bytes(list.vertices().data() + it.firstVertex, it.vertexCount * sizeof(DrawVertex));
    s.Bytes(list.indices().data() + it.firstIndex, it.indexCount * sizeof(std::uint32_t));
    return s.h;
}

// Pixel box (y down, clipped to the output) of one item; empty when it draws nowhere.
SDL_Rect ItemRect(const DrawList& list, const DrawItem& item, const ViewTransform& view, int width,
                  int height) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (std::uint32_t i = 0; i < item.vertexCount; ++i) {
        const DrawVertex& v = list.vertices()[item.firstVertex + i];
        const Vector2 p = view.Apply({v.position.x, v.position.y});
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, static_cast<float>(height) - p.y);
        y1 = std::max(y1, static_cast<float>(height) - p.y);
    }
    if (!(x0 <= x1) || !(y0 <= y1)) return {0, 0, 0, 0};
    // One pixel more on each side for filtering and rounding.
    const int left = static_cast<int>(std::clamp(std::floor(x0) - 1.0f, 0.0f, static_cast<float>(width)));
    const int top = static_cast<int>(std::clamp(std::floor(y0) - 1.0f, 0.0f, static_cast<float>(height)));
    const int right = static_cast<int>(std::clamp(std::ceil(x1) + 1.0f, 0.0f, static_cast<float>(width)));
    const int bottom = static_cast<int>(std::clamp(std::ceil(y1) + 1.0f, 0.0f, static_cast<float>(height)));
    if (right <= left || bottom <= top) return {0, 0, 0, 0};
    return {left, top, right - left, bottom - top};
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    if (b.w <= 0 || b.h <= 0) return a;
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

long long Area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

PixelBox ToBox(const SDL_Rect& r) { return {r.x, r.y, r.w, r.h}; }
SDL_Rect ToRect(const PixelBox& b) { return {b.x, b.y, b.w, b.h}; }

// Adds a region to redraw, merging it with any it touches so no pixel is drawn twice in a frame.
void AddDamage(std::vector<SDL_Rect>& damage, SDL_Rect r) {
    if (r.w <= 0 || r.h <= 0) return;
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < damage.size(); ++i) {
            SDL_Rect both;
            const SDL_Rect u = Union(damage[i], r);
            if (SDL_IntersectRect(&damage[i], &r, &both) || Area(u) <= Area(damage[i]) + Area(r)) {
                r = u;
                damage.erase(damage.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
        }
    }
    damage.push_back(r);
    // Many small regions cost more in passes over the lists than one box around them.
    if (damage.size() > 12) {
        SDL_Rect all = damage.front();
        for (const SDL_Rect& d : damage) all = Union(all, d);
        damage.assign(1, all);
    }
}

// SDL's software blits blend 32-bit pictures into a window of the same colour order with its vector code,
// and any other pair pixel by pixel.
SDL_PixelFormatEnum SoftwarePixelFormat(Uint32 window) {
    switch (window) {
        case SDL_PIXELFORMAT_RGB888:
        case SDL_PIXELFORMAT_ARGB8888:
            return SDL_PIXELFORMAT_ARGB8888;
        case SDL_PIXELFORMAT_BGR888:
        case SDL_PIXELFORMAT_ABGR8888:
            return SDL_PIXELFORMAT_ABGR8888;
        default:
            return SDL_PIXELFORMAT_RGBA32;
    }
}

int DriverIndex(const char* name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && std::strcmp(info.name, name) == 0)
            return i;
    }
    return -1;
}

// GL_RENDERER of the context a GL-based SDL renderer just made current; empty for other renderers.
std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
    const std::string name = info.name;
    if (name.rfind("opengl", 0) != 0) return name;  // direct3d, metal: drivers of a real GPU
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : name;
}

}  // namespace

bool GpuDevicePresent() {
#if defined(__linux__) && !defined(__ANDROID__)
    // Mesa reaches a GPU through a DRM node; NVIDIA's own driver through its device files.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return std::filesystem::exists("/dev/nvidia0", ec);
#else
    return true;
#endif
}

std::unique_ptr<Window> CreateSdlWindow(const WindowSettings& settings, std::string& error) {
    // SDL's own driver hint names the renderer outright; "software" there is the same choice as ours.
    const char* driverHint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool hintSoftware = driverHint && std::strcmp(driverHint, "software") == 0;
    std::optional<RendererDecision> decision =
        hintSoftware ? RendererDecision{true, "SDL_RENDER_DRIVER asks for software"}
                     : DecideBeforeGl(settings.renderer, GpuDevicePresent());
    // The software renderer draws straight into the window's shared-memory image, not through GL.
    if (decision && decision->software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("No display available (") + SDL_GetError() + "); run with --headless";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // SDL falls back to its invisible drivers when no display answers; only an explicit choice counts.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const std::string current = driver ? driver : "";
    if ((current == "offscreen" || current == "dummy") && !(asked && current == asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        error = "No display available (set DISPLAY or WAYLAND_DISPLAY); run with --headless";
        return nullptr;
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (settings.resizable ? SDL_WINDOW_RESIZABLE : 0);
    w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(settings.width, 64), std::max(settings.height, 64), flags);
    if (!w->window_) {
        error = std::string("No display available (") + SDL_GetError() + "); run with --headless";
        return nullptr;
    }
    const Uint32 vsync = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (!decision) {
        w->renderer_ =
            SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
        const std::string glError = w->renderer_ ? "" : SDL_GetError();
        decision =
            DecideAfterGl(settings.renderer, w->renderer_ ? GlRendererName(w->renderer_) : "", glError);
        if (decision->software && w->renderer_) {
            SDL_DestroyRenderer(w->renderer_);
            w->renderer_ = nullptr;
        }
    }
    if (!w->renderer_) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        w->renderer_ = SDL_CreateRenderer(w->window_, DriverIndex("software"),
                                          SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!w->renderer_) {
        error = std::string("No renderer for the window (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(w->renderer_, &info);
    w->software_ = info.name && std::strcmp(info.name, "software") == 0;
    if (w->software_) w->pixelFormat_ = SoftwarePixelFormat(SDL_GetWindowPixelFormat(w->window_));
    // SDL's software renderer reports vsync but never waits for the display.
    w->vsync_ = !w->software_ && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    w->pace_ = settings.vsync;
    w->UpdateSize();
    w->gpuMasks_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    std::string line = std::string("Window renderer: ") + w->rendererName() + " (" +
                       (info.name ? info.name : "?") + "; " + decision->reason + ")";
    if (!w->gpuMasks_) line += "; sprite masks drawn on the CPU";
    Log::Info(line);
    w->lastPresentTicks_ = SDL_GetPerformanceCounter();
    return w;
}

SdlWindow::~SdlWindow() {
    for (auto& weak : uploaded_)
        if (auto t = weak.lock()) t->ReleaseGpu();
    for (SDL_Texture* t :
         {frameTarget_, maskTarget_, layerTarget_, shapeTarget_, softwareFrame_, scratch_, stillTarget_})
        if (t) SDL_DestroyTexture(t);
    for (const Scaled& s : scaled_) SDL_DestroyTexture(s.texture);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::UpdateSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    width_ = std::max(w, 1);
    height_ = std::max(h, 1);
    Screen::SetSize(width_, height_);
    redraw_ = true;
}

// Made on the first frame with masks, so a window that never masks never holds them.
bool SdlWindow::EnsureTargets() {
    if (frameTarget_ && targetW_ == width_ && targetH_ == height_) return true;
    for (SDL_Texture** t : {&frameTarget_, &maskTarget_, &layerTarget_, &shapeTarget_}) {
        if (*t) SDL_DestroyTexture(*t);
        *t = nullptr;
        // The software renderer mixes masked runs on the CPU, with no mask target.
        if (t != &maskTarget_ || !software_)
            *t = SDL_CreateTexture(renderer_, pixelFormat_, SDL_TEXTUREACCESS_TARGET, width_, height_);
    }
    targetW_ = width_;
    targetH_ = height_;
    if (frameTarget_ && (maskTarget_ || software_) && layerTarget_ && shapeTarget_) return true;
    Log::Warning(std::string("Render targets could not be made (") + SDL_GetError() +
                 "); sprite masks drawn on the CPU");
    for (SDL_Texture** t : {&frameTarget_, &maskTarget_, &layerTarget_, &shapeTarget_}) {
        if (*t) SDL_DestroyTexture(*t);
        *t = nullptr;
    }
    return false;
}

bool SdlWindow::PollEvents() {
    bool keepRunning = true;
    int winW = 1, winH = 1;
    SDL_GetWindowSize(window_, &winW, &winH);
    const float sx = static_cast<float>(width_) / static_cast<float>(std::max(winW, 1));
    const float sy = static_cast<float>(height_) / static_cast<float>(std::max(winH, 1));
    auto mousePoint = [&](int x, int y) {
        return Vector2{static_cast<float>(x) * sx, static_cast<float>(height_) - static_cast<float>(y) * sy};
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        InputEvent in;
        switch (e.type) {
            case SDL_QUIT:
                keepRunning = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED)
                    redraw_ = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive as finger events
                in.type =
                    e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
                in.button =
                    e.button.button == SDL_BUTTON_LEFT ? 0 : (e.button.button == SDL_BUTTON_RIGHT ? 1 : 2);
                in.position = mousePoint(e.button.x, e.button.y);
                Input::Feed(in);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                in.type = InputEvent::Type::MouseMove;
                in.position = mousePoint(e.motion.x, e.motion.y);
                Input::Feed(in);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                in.type = e.type == SDL_FINGERDOWN ? InputEvent::Type::FingerDown
                          : e.type == SDL_FINGERUP ? InputEvent::Type::FingerUp
                                                   : InputEvent::Type::FingerMove;
                in.finger = static_cast<long long>(e.tfinger.fingerId);
                in.position = {e.tfinger.x * static_cast<float>(width_),
                               (1.0f - e.tfinger.y) * static_cast<float>(height_)};
                Input::Feed(in);
                break;
            case SDL_TEXTINPUT:
                in.type = InputEvent::Type::Text;
                in.text = e.text.text;
                Input::Feed(in);
                break;
            case SDL_KEYDOWN:
                in.type = InputEvent::Type::KeyDown;
                in.key = MapKey(e.key.keysym.sym);
                if (in.key != KeyCode::None) Input::Feed(in);
                break;
            default:
                break;
        }
    }
    return keepRunning;
}

SDL_Texture* SdlWindow::Upload(Texture& tex) {
    auto& slot = tex.gpu();
    if (slot.handle && slot.uploadedVersion == tex.version()) return static_cast<SDL_Texture*>(slot.handle);
    if (!slot.handle) {
        // Streaming on the software renderer, so turned and scaled pictures can be read to be drawn.
        SDL_Texture* t = SDL_CreateTexture(renderer_, pixelFormat_,
                                           software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                           tex.pixelWidth(), tex.pixelHeight());
        if (!t) {
            Log::Warning("Texture could not be uploaded (" + std::string(SDL_GetError()) +
                         "): " + tex.name());
            return nullptr;
        }
        SDL_SetTextureScaleMode(
            t, tex.filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        slot.handle = t;
        slot.release = [](void* h) { SDL_DestroyTexture(static_cast<SDL_Texture*>(h)); };
    }
    const auto& pixels = tex.PixelsForDrawing();
    const int pitch = tex.pixelWidth() * 4;
    if (pixelFormat_ == SDL_PIXELFORMAT_RGBA32 || pixels.empty()) {
        SDL_UpdateTexture(static_cast<SDL_Texture*>(slot.handle), nullptr, pixels.data(), pitch);
    } else {
        std::vector<std::uint8_t> ordered(pixels.size());
        SDL_ConvertPixels(tex.pixelWidth(), tex.pixelHeight(), SDL_PIXELFORMAT_RGBA32, pixels.data(), pitch,
                          pixelFormat_, ordered.data(), pitch);
        SDL_UpdateTexture(static_cast<SDL_Texture*>(slot.handle), nullptr, ordered.data(), pitch);
    }
    slot.uploadedVersion = tex.version();
    // The renderer's copy is what the window draws (in GPU memory, or a surface of SDL's software
    // renderer); only the CPU fallback for masks reads the pixels again.
    if (gpuMasks_) tex.ReleasePixels();
    return static_cast<SDL_Texture*>(slot.handle);
}

void SdlWindow::CopyPart(const DrawItem& item, SDL_Texture* tex, const CopyRect& c, int blendMode) {
    const auto blend = static_cast<SDL_BlendMode>(blendMode);
    auto modulated = [&](SDL_Texture* t, const SDL_Rect* from, const SDL_FRect& to, int flip) {
        SDL_SetTextureBlendMode(t, blend);
        SDL_SetTextureColorMod(t, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(t, c.color.a);
        SDL_RenderCopyExF(renderer_, t, from, &to, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    };
    const SDL_Rect to{static_cast<int>(c.target.x), static_cast<int>(c.target.y),
                      static_cast<int>(c.target.w), static_cast<int>(c.target.h)};
    if (item.texture == Texture::White()) {  // a plain rectangle: filled, exact under any clip
        SDL_SetRenderDrawBlendMode(renderer_, blend);
        SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
        for (const SDL_Rect& part : Unskipped(to)) SDL_RenderFillRect(renderer_, &part);
        return;
    }
    // Nothing shows of a transparent copy.
    if (c.color.a == 0 && (blend == SDL_BLENDMODE_BLEND || blend == SDL_BLENDMODE_ADD)) return;
    SDL_Rect inside;
    const bool whole = SDL_IntersectRect(&to, &region_, &inside) && inside.w == to.w && inside.h == to.h;
    const bool sameSize = c.source.w == to.w && c.source.h == to.h;
    const bool plain = c.color.r == 255 && c.color.g == 255 && c.color.b == 255 && c.color.a == 255;
    const bool nearest = item.texture->filterMode == FilterMode::Point;
    if (sameSize && plain && c.flip == SDL_FLIP_NONE) {
        // Texel for pixel: any part is copied exactly as the whole would put it.
        for (const SDL_Rect& part : Unskipped(to)) {
            const SDL_Rect from{c.source.x + part.x - to.x, c.source.y + part.y - to.y, part.w, part.h};
            modulated(tex, &from,
                      {static_cast<float>(part.x), static_cast<float>(part.y), static_cast<float>(part.w),
                       static_cast<float>(part.h)},
                      SDL_FLIP_NONE);
        }
        return;
    }
    if ((sameSize && plain) || (whole && nearest && plain)) {
        modulated(tex, &c.source, c.target, c.flip);
        return;
    }
    // Only the part on the screen is kept (a background wider than the window, a picture sliding in).
    const SDL_Rect screen{0, 0, width_, height_};
    SDL_Rect visible;
    if (!SDL_IntersectRect(&to, &screen, &visible)) return;
    const SDL_Rect part{visible.x - to.x, visible.y - to.y, visible.w, visible.h};
    bool unsteady = false;
    PictureQuad quad = QuadOf(c);
    quad.nearest = nearest || sameSize;  // one to one, texel centres fall on pixel centres
    SDL_Texture* copy =
        ScaledCopy(item, tex, c.source, to.w, to.h, part, c.flip, c.color, quad, visible, unsteady);
    const SDL_FRect at{static_cast<float>(visible.x), static_cast<float>(visible.y),
                       static_cast<float>(visible.w), static_cast<float>(visible.h)};
    if (!copy && unsteady && !plain) {
        // A fade or a colour change where nothing moves: the copy as it is, tinted as it is blended,
        // costs a fraction of sampling the picture anew each frame.
        bool plainUnsteady = false;
        if (SDL_Texture* untinted = ScaledCopy(item, tex, c.source, to.w, to.h, part, c.flip,
                                               {255, 255, 255, 255}, quad, visible, plainUnsteady)) {
            if (!BlendTinted(untinted, visible, c.color, blend))
                modulated(untinted, nullptr, at, SDL_FLIP_NONE);
            return;
        }
    }
    if (!copy) {
        // A picture that changes every frame, or past the budget: sampled where it shows, exactly where
        // the whole picture would put it.
        if (DrawByCpu(tex, quad, c.color, blend)) return;
        // Past the budget a cut picture has the frame drawn whole again, where nothing is cut.
        if (!unsteady && !whole) scaledOverBudget_ = true;
        modulated(tex, &c.source, c.target, c.flip);
        return;
    }
    SDL_SetTextureBlendMode(copy, blend);
    for (const SDL_Rect& part : Unskipped(visible)) {
        const SDL_Rect from{part.x - visible.x, part.y - visible.y, part.w, part.h};
        SDL_RenderCopy(renderer_, copy, &from, &part);
    }
}

void SdlWindow::PoisonScratch(void* pixels, int pitch, int w, int h) {
    if (!poison_) return;
    SDL_PixelFormat* format = SDL_AllocFormat(pixelFormat_);
    if (!format) return;
    const Uint32 loud = SDL_MapRGBA(format, poison_->r, poison_->g, poison_->b, poison_->a);
    SDL_FreeFormat(format);
    for (int y = 0; y < h; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch);
        std::fill(row, row + w, loud);
    }
}

CoveredRows SdlWindow::MaskWhole(const DrawList& list, const DrawItem& mask, const ViewTransform& view,
                                 const SDL_Rect& box, std::vector<SDL_Rect>& rects) {
    rects.clear();
    PictureQuad whole;
    if (box.w <= 0 || box.h <= 0 || !MaskInterior(list, mask, view, whole)) return {};
    maskWhole_.assign(static_cast<size_t>(box.h), CoveredRow{});
    for (int y = box.y; y < box.y + box.h; ++y) {
        long lo = 0, hi = 0;
        QuadRowSpan(whole, 2.0f, y, lo, hi);
        lo = std::max<long>(lo, box.x);
        hi = std::min<long>(hi, static_cast<long>(box.x) + box.w);
        if (lo >= hi) continue;
        CoveredRow& row = maskWhole_[static_cast<size_t>(y - box.y)];
        row.runs[0] = {lo, hi};
        row.count = 1;
        // Rows of the same span make one rectangle.
        const SDL_Rect span{static_cast<int>(lo), y, static_cast<int>(hi - lo), 1};
        if (!rects.empty() && rects.back().x == span.x && rects.back().w == span.w &&
            rects.back().y + rects.back().h == y)
            ++rects.back().h;
        else
            rects.push_back(span);
    }
    return {maskWhole_.data(), box.y, box.h};
}

std::vector<SDL_Rect> SdlWindow::Unskipped(const SDL_Rect& box) const {
    std::vector<SDL_Rect> parts;
    for (const PixelBox& b : UncoveredBoxes(skip_, ToBox(box))) parts.push_back(ToRect(b));
    return parts;
}

// SDL tints a copy as it blends it pixel by pixel in generic code: the copy is tinted here into the
// scratch texture, which is blended with SDL's fast blits. False when the copy cannot be read.
bool SdlWindow::BlendTinted(SDL_Texture* copy, const SDL_Rect& at, SDL_Color color, int blendMode) {
    int w = 0, h = 0;
    Uint32 format = 0;
    if (SDL_QueryTexture(copy, &format, nullptr, &w, &h) != 0 || format != pixelFormat_ || w != at.w ||
        h != at.h)
        return false;
    if (!scratch_ || scratchW_ < w || scratchH_ < h) {
        if (scratch_) SDL_DestroyTexture(scratch_);
        scratchW_ = std::max(scratchW_, w);
        scratchH_ = std::max(scratchH_, h);
        scratch_ =
            SDL_CreateTexture(renderer_, pixelFormat_, SDL_TEXTUREACCESS_STREAMING, scratchW_, scratchH_);
        if (!scratch_) {
            scratchW_ = scratchH_ = 0;
            return false;
        }
    }
    PictureQuad tint;
    SetTint(tint, color, pixelFormat_);
    void* from = nullptr;
    void* to = nullptr;
    int fromPitch = 0, toPitch = 0;
    const SDL_Rect part{0, 0, w, h};
    if (SDL_LockTexture(copy, nullptr, &from, &fromPitch) != 0) return false;
    if (SDL_LockTexture(scratch_, &part, &to, &toPitch) != 0) {
        SDL_UnlockTexture(copy);
        return false;
    }
    PoisonScratch(to, toPitch, w, h);
    const std::vector<SDL_Rect> parts = Unskipped(at);
    for (const SDL_Rect& p : parts) {
        const std::ptrdiff_t x = p.x - at.x, y = p.y - at.y;
        TintPixels({static_cast<std::uint32_t*>(from) + y * (fromPitch / 4) + x, p.w, p.h, fromPitch / 4},
                   tint.tint,
                   {static_cast<std::uint32_t*>(to) + y * (toPitch / 4) + x, p.w, p.h, toPitch / 4});
    }
    SDL_UnlockTexture(scratch_);
    SDL_UnlockTexture(copy);
    SDL_SetTextureBlendMode(scratch_, static_cast<SDL_BlendMode>(blendMode));
    for (const SDL_Rect& p : parts) {
        const SDL_Rect in{p.x - at.x, p.y - at.y, p.w, p.h};
        SDL_RenderCopy(renderer_, scratch_, &in, &p);
    }
    scratchUsed_ = framesDrawn_;
    return true;
}

// A picture is read straight from the renderer's copy (a streaming texture on the software renderer, so
// it can be locked) and sampled only where it shows in the clip; the box it fills is then blended one to
// one, where SDL would turn or scale the whole picture through temporary surfaces at every copy.
bool SdlWindow::DrawByCpu(SDL_Texture* tex, PictureQuad quad, SDL_Color color, int blendMode) {
    const auto blend = static_cast<SDL_BlendMode>(blendMode);
    if (color.a == 0 && (blend == SDL_BLENDMODE_BLEND || blend == SDL_BLENDMODE_ADD)) return true;
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    if (SDL_RectEmpty(&clip)) clip = {0, 0, width_, height_};
    const PixelBox box = QuadBox(quad, {clip.x, clip.y, clip.w, clip.h});
    if (box.w <= 0 || box.h <= 0) return true;
    int texW = 0, texH = 0;
    Uint32 format = 0;
    if (SDL_QueryTexture(tex, &format, nullptr, &texW, &texH) != 0 || format != pixelFormat_) return false;
    if (!scratch_ || scratchW_ < box.w || scratchH_ < box.h) {
        if (scratch_) SDL_DestroyTexture(scratch_);
        scratchW_ = std::max(scratchW_, box.w);
        scratchH_ = std::max(scratchH_, box.h);
        scratch_ =
            SDL_CreateTexture(renderer_, pixelFormat_, SDL_TEXTUREACCESS_STREAMING, scratchW_, scratchH_);
        if (!scratch_) {
            scratchW_ = scratchH_ = 0;
            return false;
        }
    }
    SetTint(quad, color, pixelFormat_);
    void* from = nullptr;
    void* to = nullptr;
    int fromPitch = 0, toPitch = 0;
    const SDL_Rect part{0, 0, box.w, box.h};
    if (SDL_LockTexture(tex, nullptr, &from, &fromPitch) != 0) return false;
    if (SDL_LockTexture(scratch_, &part, &to, &toPitch) != 0) {
        SDL_UnlockTexture(tex);
        return false;
    }
    PoisonScratch(to, toPitch, box.w, box.h);
    PixelBox solid =
        DrawPictureQuad({static_cast<std::uint32_t*>(from), texW, texH, fromPitch / 4}, quad, box,
                        {static_cast<std::uint32_t*>(to), box.w, box.h, toPitch / 4}, skip_);
    SDL_UnlockTexture(scratch_);
    SDL_UnlockTexture(tex);
    // Where every pixel is opaque a blend is a copy: that part is copied, the rest blended around it.
    if (blend != SDL_BLENDMODE_BLEND) solid = {};
    auto copy = [&](int x, int y, int w, int h, SDL_BlendMode mode) {
        if (w <= 0 || h <= 0) return;
        const SDL_Rect from{x - box.x, y - box.y, w, h}, at{x, y, w, h};
        SDL_SetTextureBlendMode(scratch_, mode);
        SDL_RenderCopy(renderer_, scratch_, &from, &at);
    };
    const SDL_Rect solidRect = ToRect(solid);
    for (const SDL_Rect& part : Unskipped(ToRect(box))) {
        SDL_Rect in;
        if (SDL_RectEmpty(&solidRect) || !SDL_IntersectRect(&part, &solidRect, &in)) {
            copy(part.x, part.y, part.w, part.h, blend);
            continue;
        }
        copy(in.x, in.y, in.w, in.h, SDL_BLENDMODE_NONE);
        copy(part.x, part.y, part.w, in.y - part.y, blend);
        copy(part.x, in.y + in.h, part.w, part.y + part.h - in.y - in.h, blend);
        copy(part.x, in.y, in.x - part.x, in.h, blend);
        copy(in.x + in.w, in.y, part.x + part.w - in.x - in.w, in.h, blend);
    }
    scratchUsed_ = framesDrawn_;
    return true;
}

// SDL's software renderer scales a picture through temporary surfaces at every copy, and tints it pixel by
// pixel in generic code; a region cutting a scaled picture would scale only the cut part, from whole
// texels, shifting its pixels against the rest. So a picture is scaled whole and tinted once, kept while it
// is drawn so, and copied pixel for pixel with the renderer's fast blends. The copy holds `part` of the
// picture scaled to w x h. A picture whose size or tint changes every frame (a zoom, a fade) would be copied
// for one use: a copy is made only for one drawn the same way the frame before, else null with `unsteady`
// set. Null past the budget.
SDL_Texture* SdlWindow::SampledCopy(SDL_Texture* tex, PictureQuad quad, SDL_Color color,
                                    const SDL_Rect& box) {
    int texW = 0, texH = 0;
    Uint32 format = 0;
    if (SDL_QueryTexture(tex, &format, nullptr, &texW, &texH) != 0 || format != pixelFormat_) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, pixelFormat_, SDL_TEXTUREACCESS_STREAMING, box.w, box.h);
    if (!t) return nullptr;
    SetTint(quad, color, pixelFormat_);
    void* from = nullptr;
    void* to = nullptr;
    int fromPitch = 0, toPitch = 0;
    if (SDL_LockTexture(tex, nullptr, &from, &fromPitch) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    if (SDL_LockTexture(t, nullptr, &to, &toPitch) != 0) {
        SDL_UnlockTexture(tex);
        SDL_DestroyTexture(t);
        return nullptr;
    }
    DrawPictureQuad({static_cast<std::uint32_t*>(from), texW, texH, fromPitch / 4}, quad,
                    {box.x, box.y, box.w, box.h},
                    {static_cast<std::uint32_t*>(to), box.w, box.h, toPitch / 4});
    SDL_UnlockTexture(t);
    SDL_UnlockTexture(tex);
    return t;
}

SDL_Texture* SdlWindow::ScaledCopy(const DrawItem& item, SDL_Texture* tex, const SDL_Rect& source, int w,
                                   int h, const SDL_Rect& part, int flip, SDL_Color color,
                                   const PictureQuad& quad, const SDL_Rect& visible, bool& unsteady) {
    const std::uint64_t version = item.texture->version();
    for (Scaled& s : scaled_)
        if (s.from == tex && s.version == version && s.w == w && s.h == h && SDL_RectEquals(&s.part, &part) &&
            s.flip == flip && SDL_RectEquals(&s.source, &source) && SameColor(s.color, color) &&
            s.picture.lock() == item.texture) {
            s.used = framesDrawn_;
            return s.texture;
        }
    Signature key;
    key.Value(static_cast<const void*>(tex));
    key.Value(version);
    key.Value(source);
    key.Value(w);
    key.Value(h);
    key.Value(part);
    key.Value(flip);
    key.Value(color);
    auto [at, added] = drawnLastFrame_.try_emplace(key.h, framesDrawn_);
    if (added || at->second < framesDrawn_ - 1) {
        at->second = framesDrawn_;
        unsteady = true;
        return nullptr;
    }
    const std::size_t bytes = static_cast<std::size_t>(part.w) * static_cast<std::size_t>(part.h) * 4;
    if (part.w <= 0 || part.h <= 0 || !MakeRoomForScaled(bytes)) return nullptr;
    // Sampled straight into the copy, only its part: SDL would scale the whole picture through a
    // temporary surface as large as it is drawn (a backdrop zoomed past the screen: over 10 MiB at once).
    if (SDL_Texture* sampled = SampledCopy(tex, quad, color, visible)) {
        scaled_.push_back(
            {tex, item.texture, version, source, w, h, part, flip, color, sampled, framesDrawn_});
        scaledBytes_ += bytes;
        return sampled;
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, pixelFormat_, SDL_TEXTUREACCESS_TARGET, part.w, part.h);
    if (!t) return nullptr;
    SDL_Texture* back = SDL_GetRenderTarget(renderer_);
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    SDL_SetRenderTarget(renderer_, t);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Blending nothing, the tint goes into the copy's colours and its alpha into the copy's alpha; the copy
    // then blends (or adds) as the tinted picture would.
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(tex, color.a);
    const SDL_FRect all{static_cast<float>(-part.x), static_cast<float>(-part.y), static_cast<float>(w),
                        static_cast<float>(h)};
    SDL_RenderCopyExF(renderer_, tex, &source, &all, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetRenderTarget(renderer_, back);
    SDL_RenderSetClipRect(renderer_, SDL_RectEmpty(&clip) ? nullptr : &clip);
    scaled_.push_back({tex, item.texture, version, source, w, h, part, flip, color, t, framesDrawn_});
    scaledBytes_ += bytes;
    return t;
}

// Drops scaled copies whose pictures are gone, then the least recently drawn ones not drawn this frame,
// until `bytes` more fit the budget; false when they cannot.
bool SdlWindow::MakeRoomForScaled(std::size_t bytes) {
    auto drop = [&](const Scaled& s) {
        SDL_DestroyTexture(s.texture);
        scaledBytes_ -= static_cast<std::size_t>(s.part.w) * static_cast<std::size_t>(s.part.h) * 4;
    };
    std::erase_if(scaled_, [&](const Scaled& s) {
        if (!s.picture.expired()) return false;
        drop(s);
        return true;
    });
    if (bytes > kScaledBudget) return false;
    while (scaledBytes_ + bytes > kScaledBudget) {
        auto oldest = std::min_element(scaled_.begin(), scaled_.end(),
                                       [](const Scaled& a, const Scaled& b) { return a.used < b.used; });
        if (oldest == scaled_.end() || oldest->used >= framesDrawn_) return false;
        drop(*oldest);
        scaled_.erase(oldest);
    }
    return true;
}

SDL_Texture* SdlWindow::UploadItem(const DrawItem& item) {
    if (!item.texture) return nullptr;
    if (!item.texture->gpu().handle) {
        if (uploaded_.size() > 4096) std::erase_if(uploaded_, [](const auto& w) { return w.expired(); });
        uploaded_.push_back(item.texture);
    }
    return Upload(*item.texture);
}

SdlWindow::OpaqueBox SdlWindow::OpaqueTexels(const std::shared_ptr<Texture>& texture, SDL_Texture* tex) {
    if (texture == Texture::White()) {
        const int w = texture->pixelWidth(), h = texture->pixelHeight();
        return {texture, texture->version(), {0, 0, w, h}, w, h};
    }
    auto at = opaqueTexels_.find(texture.get());
    if (at != opaqueTexels_.end() && at->second.version == texture->version() &&
        at->second.picture.lock() == texture)
        return at->second;
    if (opaqueTexels_.size() > 1024)
        std::erase_if(opaqueTexels_, [](const auto& entry) { return entry.second.picture.expired(); });
    // Read from the renderer's copy: the software renderer's pictures are streaming textures.
    OpaqueBox box{texture, texture->version(), {}, 0, 0};
    Uint32 format = 0;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_QueryTexture(tex, &format, nullptr, &box.width, &box.height) == 0 && format == pixelFormat_ &&
        SDL_LockTexture(tex, nullptr, &pixels, &pitch) == 0) {
        if (pitch % 4 == 0)
            box.texels =
                OpaqueInterior({static_cast<std::uint32_t*>(pixels), box.width, box.height, pitch / 4});
        SDL_UnlockTexture(tex);
    }
    opaqueTexels_[texture.get()] = box;
    return box;
}

bool SdlWindow::OpaquePicture(const std::shared_ptr<Texture>& texture, SDL_Texture* tex) {
    const OpaqueBox box = OpaqueTexels(texture, tex);
    return box.texels.w > 0 && box.texels.w == box.width && box.texels.h == box.height;
}

bool SdlWindow::MaskInterior(const DrawList& list, const DrawItem& mask, const ViewTransform& view,
                             PictureQuad& out) {
    if (!mask.isMask || !mask.texture || mask.vertexCount != 4 || mask.indexCount != 6) return false;
    SDL_Texture* tex = UploadItem(mask);
    if (!tex) return false;
    const std::shared_ptr<Texture>& texture = mask.texture;
    const int w = texture->pixelWidth(), h = texture->pixelHeight();
    const OpaqueBox box = OpaqueTexels(texture, tex);
    if (box.width != w || box.height != h) return false;
    const PixelBox& texels = box.texels;
    // A texel in: filtered samples near the box's edge take in the texels past it.
    if (texels.w <= 2 || texels.h <= 2) return false;
    std::vector<SDL_Vertex> quad;
    const float height = static_cast<float>(height_);
    for (std::uint32_t i = 0; i < 4; ++i) {
        const DrawVertex& v = list.vertices()[mask.firstVertex + i];
        const Vector2 p = view.Apply({v.position.x, v.position.y});
        SDL_Vertex sv;
        sv.position = {p.x, height - p.y};
        sv.tex_coord = {v.uv.x, v.uv.y};
        sv.color = {255, 255, 255, 255};
        quad.push_back(sv);
    }
    PictureQuad whole;
    if (!AsPictureQuad(quad, list.indices().data() + mask.firstIndex, mask.indexCount, w, h, whole))
        return false;
    out = TexelPart(whole, static_cast<float>(texels.x + 1), static_cast<float>(texels.y + 1),
                    static_cast<float>(texels.x + texels.w - 1), static_cast<float>(texels.y + texels.h - 1));
    return true;
}

void SdlWindow::AddCover(std::vector<CoveredRow>& covered, const PictureQuad& quad, float inset,
                         const PictureQuad* within, float withinInset) {
    const float ys[4] = {quad.y, quad.y + quad.ay, quad.y + quad.dy, quad.y + quad.ay + quad.dy};
    const int top = std::max(region_.y, static_cast<int>(std::floor(*std::min_element(ys, ys + 4))));
    const int bottom =
        std::min(region_.y + region_.h, static_cast<int>(std::ceil(*std::max_element(ys, ys + 4))));
    for (int y = top; y < bottom; ++y) {
        long lo = 0, hi = 0;
        QuadRowSpan(quad, inset, y, lo, hi);
        if (within) {
            long from = 0, to = 0;
            QuadRowSpan(*within, withinInset, y, from, to);
            lo = std::max(lo, from);
            hi = std::min(hi, to);
        }
        lo = std::max<long>(lo, region_.x);
        hi = std::min<long>(hi, region_.x + region_.w);
        if (lo >= hi) continue;
        CoveredRow& spans = covered[static_cast<size_t>(y)];
        // Joined with every run it touches; past the runs a row keeps, the shortest goes.
        int kept = 0;
        for (int k = 0; k < spans.count; ++k) {
            const auto [first, end] = spans.runs[static_cast<size_t>(k)];
            if (first <= hi && lo <= end) {
                lo = std::min(lo, first);
                hi = std::max(hi, end);
            } else {
                spans.runs[static_cast<size_t>(kept++)] = {first, end};
            }
        }
        spans.count = kept;
        if (kept == static_cast<int>(spans.runs.size())) {
            auto shortest = std::min_element(
                spans.runs.begin(), spans.runs.end(),
                [](const auto& a, const auto& b) { return a.second - a.first < b.second - b.first; });
            if (shortest->second - shortest->first >= hi - lo) continue;
            *shortest = {lo, hi};
        } else {
            spans.runs[static_cast<size_t>(spans.count++)] = {lo, hi};
        }
    }
}

bool SdlWindow::Covered(const std::vector<CoveredRow>& covered, const SDL_Rect& box) {
    if (box.w <= 0 || box.h <= 0 || box.y < 0 || box.y + box.h > static_cast<int>(covered.size()))
        return false;
    for (int y = box.y; y < box.y + box.h; ++y) {
        const CoveredRow& spans = covered[static_cast<size_t>(y)];
        bool inside = false;
        for (int k = 0; k < spans.count && !inside; ++k)
            inside = spans.runs[static_cast<size_t>(k)].first <= box.x &&
                     box.x + box.w <= spans.runs[static_cast<size_t>(k)].second;
        if (!inside) return false;
    }
    return true;
}

SdlWindow::KeptRows SdlWindow::Keep(const std::vector<CoveredRow>& covered, const SDL_Rect& box) {
    auto meets = [&](int y) {
        const CoveredRow& row = covered[static_cast<size_t>(y)];
        for (int k = 0; k < row.count; ++k)
            if (row.runs[static_cast<size_t>(k)].first < box.x + box.w &&
                box.x < row.runs[static_cast<size_t>(k)].second)
                return true;
        return false;
    };
    int top = std::max(box.y, 0), bottom = std::min(box.y + box.h, static_cast<int>(covered.size()));
    while (top < bottom && !meets(top)) ++top;
    while (bottom > top && !meets(bottom - 1)) --bottom;
    if (top >= bottom) return {};
    const KeptRows kept{top, bottom - top, coverPool_.size()};
    coverPool_.insert(coverPool_.end(), covered.begin() + top, covered.begin() + bottom);
    return kept;
}

CoveredRows SdlWindow::Rows(const KeptRows& kept) const {
    if (kept.count <= 0 || kept.at + static_cast<size_t>(kept.count) > coverPool_.size()) return {};
    return {coverPool_.data() + kept.at, kept.top, kept.count};
}

// From the last item drawn to the first: an item no pixel of which shows past the opaque pictures after
// it is hidden; an opaque picture shown, drawn without a mask, covers what comes before it. What is
// covered where a larger item or masked run is drawn is kept for drawing it.
void SdlWindow::FindHidden(const RenderFrame& frame) {
    covered_.assign(static_cast<size_t>(height_), CoveredRow{});
    coverPool_.clear();
    // Small items save little by leaving pixels out.
    constexpr long long kKeptArea = 64 * 64;
    auto walk = [&](const DrawList* list, const ViewTransform& view, const std::vector<SDL_Rect>& rects,
                    std::vector<char>& hidden, std::vector<Skips>& skips, bool world) {
        hidden.assign(list ? list->items().size() : 0, 0);
        skips.assign(list ? list->items().size() : 0, Skips{});
        if (!list) return;
        std::vector<std::uint32_t> masks;
        for (std::uint32_t i = 0; i < list->items().size(); ++i)
            if (list->items()[i].isMask) masks.push_back(i);
        auto masksFor = [&](const DrawItem& item) {
            std::vector<std::uint32_t> m;
            for (std::uint32_t k : masks)
                if (list->items()[k].maskRange.Affects(item.key())) m.push_back(k);
            return m;
        };
        // A masked run is drawn over a copy of the frame before the masks cut it: within the run an opaque
        // picture covers what the run drew before it, whatever the masks. The run is the one DrawListItems
        // makes: masked items of one kind and set of masks, hidden ones between them left out.
        bool inRun = false;
        SpriteMaskInteraction runHow = SpriteMaskInteraction::None;
        std::vector<std::uint32_t> runMasks;
        std::vector<PictureQuad> runInteriors;  // where each of the run's masks is surely whole
        std::uint32_t runFirst = 0, runLast = 0;
        SDL_Rect runBox{0, 0, 0, 0};
        auto endRun = [&] {
            if (!inRun) return;
            inRun = false;
            if (Area(runBox) < kKeptArea) return;
            Skips& kept = skips[runFirst];
            kept.runLast = runLast;
            kept.mix = Keep(runStart_, runBox);
            kept.layer = Keep(runCovered_, runBox);
            if (runHow == SpriteMaskInteraction::VisibleInsideMask) kept.whole = Keep(runWhole_, runBox);
        };
        const auto& order = list->order();
        for (auto at = order.rbegin(); at != order.rend(); ++at) {
            const std::uint32_t idx = *at;
            const DrawItem& item = list->items()[idx];
            if (item.isMask || idx >= rects.size()) continue;
            if (!Drawn(world, static_cast<std::size_t>(order.rend() - at) - 1)) {
                hidden[idx] = 1;
                continue;
            }
            const bool masked = item.maskInteraction != SpriteMaskInteraction::None;
            SDL_Rect shown;
            if (!SDL_IntersectRect(&rects[idx], &region_, &shown)) {
                hidden[idx] = 1;
                continue;
            }
            std::vector<std::uint32_t> wanted;
            if (masked) wanted = masksFor(item);
            const bool newRun = masked && (!inRun || item.maskInteraction != runHow || wanted != runMasks);
            // The last item of a masked run shows over the frame as the items after the run leave it; what
            // another run's pictures cover in its own layer is not covered here.
            if (Covered(masked && !newRun ? runCovered_ : covered_, shown)) {
                hidden[idx] = 1;
                continue;
            }
            if (!masked || newRun) endRun();
            if (newRun) {
                inRun = true;
                runHow = item.maskInteraction;
                runMasks = std::move(wanted);
                runCovered_ = covered_;
                runStart_ = covered_;
                runLast = idx;
                runBox = {0, 0, 0, 0};
                // Where its masks' silhouette is whole, a run shown outside them leaves the frame as it
                // is: its own pictures, the frame copied under them and the mix are not needed there. A
                // run shown inside them is copied there as it is.
                const bool outside = runHow == SpriteMaskInteraction::VisibleOutsideMask;
                if (!outside) runWhole_.assign(static_cast<size_t>(height_), CoveredRow{});
                runInteriors.clear();
                for (std::uint32_t k : runMasks) {
                    PictureQuad whole;
                    if (MaskInterior(*list, list->items()[k], view, whole)) runInteriors.push_back(whole);
                }
                for (const PictureQuad& whole : runInteriors) {
                    AddCover(outside ? runCovered_ : runWhole_, whole, 2.0f);
                    if (outside) AddCover(runStart_, whole, 2.0f);
                }
            }
            if (masked) {
                runFirst = idx;
                runBox = Union(runBox, shown);
            }
            if (Area(shown) >= kKeptArea) skips[idx].item = Keep(masked ? runCovered_ : covered_, shown);
            // Small pictures hide little and would cost a look at their texels.
            constexpr int kCoverSide = 32;
            PictureQuad quad;
            if (shown.w < kCoverSide || shown.h < kCoverSide ||
                !OpaqueScreenQuad(*list, item, view, height_, quad))
                continue;
            SDL_Texture* tex = UploadItem(item);
            if (!tex || !OpaquePicture(item.texture, tex)) continue;
            // The window samples turned pictures itself, exactly at the pixels whose centres they cover;
            // SDL's upright copies and fills round their edges their own way, so a pixel in from them.
            const bool sampled = std::abs(quad.ay) > 0.01f || std::abs(quad.dx) > 0.01f;
            AddCover(masked ? runCovered_ : covered_, quad, sampled ? 0.01f : 1.0f);
            // Where the masks' silhouette is whole, an inside run shows its layer alone: an opaque
            // picture of the run covers what the frame drew before the run there. Two pixels in from
            // the silhouette's whole part, for how SDL rounds a scaled mask's edges.
            if (masked && runHow == SpriteMaskInteraction::VisibleInsideMask)
                for (const PictureQuad& whole : runInteriors)
                    AddCover(covered_, quad, sampled ? 0.01f : 1.0f, &whole, 2.0f);
        }
        endRun();
    };
    walk(frame.screen, ViewTransform::Identity(), screenRects_, hiddenScreen_, skipsScreen_, false);
    walk(frame.world, frame.view, worldRects_, hiddenWorld_, skipsWorld_, true);
}

void SdlWindow::DrawItems(const platform::DrawList& list, const std::vector<std::uint32_t>& items,
                          const ViewTransform& view, bool asMask) {
    Batch batch;
    std::vector<SDL_Vertex> quad;
    std::vector<CopyRect> copies;
    const float h = static_cast<float>(height_);
    for (std::uint32_t idx : items) {
        const DrawItem& item = list.items()[idx];
        SDL_Rect inRegion;
        if (rects_ && idx < rects_->size() && !SDL_IntersectRect(&(*rects_)[idx], &region_, &inRegion))
            continue;
        SDL_Texture* tex = UploadItem(item);
        if (!tex) continue;
        skip_ = !asMask && skips_ && idx < skips_->size() ? Rows((*skips_)[idx].item) : CoveredRows{};
        // A mask's silhouette is filled where it is surely whole, and sampled only around that.
        std::vector<SDL_Rect> wholeRects;
        if (asMask && skips_) skip_ = MaskWhole(list, item, view, inRegion, wholeRects);
        auto fillWhole = [&] {
            if (wholeRects.empty()) return;
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
            SDL_RenderFillRects(renderer_, wholeRects.data(), static_cast<int>(wholeRects.size()));
        };
        const SDL_BlendMode blend =
            (!asMask && item.blend == BlendMode::Additive) ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        if (tex != batch.texture || blend != batch.blend) {
            Flush(renderer_, batch);
            batch.texture = tex;
            batch.blend = blend;
        }
        auto vertex = [&](std::uint32_t i) {
            const DrawVertex& v = list.vertices()[item.firstVertex + i];
            const Vector2 p = view.Apply({v.position.x, v.position.y});
            SDL_Vertex sv;
            sv.position = {p.x, h - p.y};
            sv.tex_coord = {v.uv.x, v.uv.y};
            sv.color = asMask ? SDL_Color{255, 255, 255, 255}
                              : SDL_Color{Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)};
            return sv;
        };
        if (software_) {
            const std::uint32_t* idx = list.indices().data() + item.firstIndex;
            quad.clear();
            for (std::uint32_t i = 0; i < item.vertexCount; ++i) quad.push_back(vertex(i));
            if (AsCopyRects(quad, idx, item.indexCount, item.texture->pixelWidth(),
                            item.texture->pixelHeight(), copies)) {
                Flush(renderer_, batch);
                for (const CopyRect& c : copies) CopyPart(item, tex, c, blend);
                fillWhole();
                continue;
            }
            PictureQuad picture;
            if (AsPictureQuad(quad, idx, item.indexCount, item.texture->pixelWidth(),
                              item.texture->pixelHeight(), picture)) {
                Flush(renderer_, batch);
                picture.nearest = item.texture->filterMode == FilterMode::Point;
                picture.alphaOnly = asMask;
                if (DrawByCpu(tex, picture, quad.front().color, blend)) {
                    fillWhole();
                    continue;
                }
            }
            for (std::uint32_t i = 0; i + 2 < item.indexCount; i += 3)
                AddSmallTriangles(batch, vertex(idx[i]), vertex(idx[i + 1]), vertex(idx[i + 2]),
                                  item.texture->pixelWidth(), item.texture->pixelHeight(), 0);
            continue;
        }
        const int base = static_cast<int>(batch.vertices.size());
        for (std::uint32_t i = 0; i < item.vertexCount; ++i) batch.vertices.push_back(vertex(i));
        for (std::uint32_t i = 0; i < item.indexCount; ++i)
            batch.indices.push_back(base + static_cast<int>(list.indices()[item.firstIndex + i]));
    }
    skip_ = {};
    Flush(renderer_, batch);
}

// A masked run, composed within the box it draws in with blend modes every SDL renderer has:
//   layer = the frame under the box, with the run drawn over it;
//   mask  = white, its alpha the masks' coverage (the masks blended over clear white, then white added),
//           drawn once in the shape target for the region and each set of masks, and copied from there;
//   inside:  mask *= layer (colour only), drawn over the frame: the run shows where the masks cover;
//   outside: mask *= frame, drawn over the layer, which goes back to the frame: the run shows elsewhere.
void SdlWindow::DrawMaskedRun(const platform::DrawList& list, const std::vector<std::uint32_t>& run,
                              const std::vector<std::uint32_t>& masks, const ViewTransform& view,
                              bool inside) {
    SDL_Rect box{0, 0, 0, 0};
    for (std::uint32_t idx : run) box = Union(box, (*rects_)[idx]);
    if (inside) {
        SDL_Rect maskBox{0, 0, 0, 0};
        for (std::uint32_t idx : masks) maskBox = Union(maskBox, (*rects_)[idx]);
        if (!SDL_IntersectRect(&box, &maskBox, &box)) return;  // nothing of the run is inside
    }
    if (!SDL_IntersectRect(&box, &region_, &box)) return;
    auto target = [&](SDL_Texture* t) {
        SDL_SetRenderTarget(renderer_, t);
        SDL_RenderSetClipRect(renderer_, &box);
    };
    auto copy = [&](SDL_Texture* from, SDL_BlendMode blend) {
        SDL_SetTextureBlendMode(from, blend);
        SDL_RenderCopy(renderer_, from, &box, &box);
    };
    // What the items after the run cover need not be mixed, nor what the run's own opaque pictures cover
    // as well be copied under it.
    const Skips* kept = skips_ && run.front() < skips_->size() && (*skips_)[run.front()].runLast == run.back()
                            ? &(*skips_)[run.front()]
                            : nullptr;
    const CoveredRows mixSkip = kept ? Rows(kept->mix) : CoveredRows{};
    target(layerTarget_);
    SDL_SetTextureBlendMode(frameTarget_, SDL_BLENDMODE_NONE);
    for (const PixelBox& part : UncoveredBoxes(kept ? Rows(kept->layer) : CoveredRows{}, ToBox(box))) {
        const SDL_Rect r = ToRect(part);
        SDL_RenderCopy(renderer_, frameTarget_, &r, &r);
    }
    DrawItems(list, run, view, false);
    if (shapeList_ != &list || shapeMasks_ != masks) {
        // Outside the masks the shape stays clear, so any box of the region can be copied from it.
        shapeList_ = &list;
        shapeMasks_ = masks;
        Target(shapeTarget_, region_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 0);
        SDL_RenderFillRect(renderer_, &region_);
        DrawItems(list, masks, view, true);
        SDL_Rect covered{0, 0, 0, 0};
        for (std::uint32_t idx : masks) covered = Union(covered, (*rects_)[idx]);
        if (SDL_IntersectRect(&covered, &region_, &covered)) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_ADD);
            SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
            SDL_RenderFillRect(renderer_, &covered);
        }
    }
    if (software_ && ComposeOnCpu(box, inside, mixSkip, kept && inside ? Rows(kept->whole) : CoveredRows{}))
        return;
    if (!maskTarget_)  // the software renderer's, made only once its pixels could not be read back
        maskTarget_ = SDL_CreateTexture(renderer_, pixelFormat_, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!maskTarget_) return;
    target(maskTarget_);
    copy(shapeTarget_, SDL_BLENDMODE_NONE);
    if (inside) {
        copy(layerTarget_, SDL_BLENDMODE_MOD);
        target(frameTarget_);
        copy(maskTarget_, SDL_BLENDMODE_BLEND);
    } else {
        copy(frameTarget_, SDL_BLENDMODE_MOD);
        target(layerTarget_);
        copy(maskTarget_, SDL_BLENDMODE_BLEND);
        target(frameTarget_);
        copy(layerTarget_, SDL_BLENDMODE_NONE);
    }
}

// The software renderer modulates pixel by pixel in generic code; read back, the layer, the frame and the
// silhouette are mixed on the CPU a band of rows at a time: inside, the layer over the frame where the
// masks cover; outside, the frame over the layer there.
bool SdlWindow::ComposeOnCpu(const SDL_Rect& all, bool inside, const CoveredRows& skip,
                             const CoveredRows& whole) {
    constexpr int kRows = 32;
    bool mixed = false;  // some of the run is in the frame already
    // Where the silhouette is whole the layer is the frame: copied after the rest is mixed.
    std::vector<PixelBox> mix, copy;
    for (const PixelBox& part : UncoveredBoxes(skip, ToBox(all))) {
        for (const PixelBox& b : UncoveredBoxes(whole, part)) mix.push_back(b);
        for (const PixelBox& b : CoveredBoxes(whole, part)) copy.push_back(b);
    }
    for (const PixelBox& part : mix) {
        const SDL_Rect box = ToRect(part);
        const std::size_t band =
            static_cast<std::size_t>(box.w) * static_cast<std::size_t>(std::min(box.h, kRows));
        composeRows_.resize(std::max(composeRows_.size(), band * 3));
        std::uint32_t* layer = composeRows_.data();
        std::uint32_t* frame = layer + band;
        std::uint32_t* shape = frame + band;
        const int pitch = box.w * 4;
        for (int y = box.y; y < box.y + box.h; y += kRows) {
            const SDL_Rect rows{box.x, y, box.w, std::min(kRows, box.y + box.h - y)};
            auto read = [&](SDL_Texture* from, std::uint32_t* to) {
                SDL_SetRenderTarget(renderer_, from);
                return SDL_RenderReadPixels(renderer_, &rows, pixelFormat_, to, pitch) == 0;
            };
            if (!read(layerTarget_, layer) || !read(frameTarget_, frame) || !read(shapeTarget_, shape)) {
                if (!mixed) return false;  // nothing changed yet: the renderer composes it instead
                Log::Warning(std::string("A masked picture could not be read back: ") + SDL_GetError());
                return true;
            }
            const std::uint32_t* over = inside ? layer : frame;
            std::uint32_t* under = inside ? frame : layer;
            const std::size_t count = static_cast<std::size_t>(rows.w) * static_cast<std::size_t>(rows.h);
            for (std::size_t i = 0; i < count; ++i) {
                const std::uint32_t m = shape[i] >> 24;
                under[i] = m == 0     ? under[i]
                           : m == 255 ? over[i]
                                      : MixPixels(under[i], over[i], m + (m >> 7));
            }
            SDL_UpdateTexture(frameTarget_, &rows, under, pitch);
            mixed = true;
        }
    }
    if (copy.empty()) return true;
    SDL_SetRenderTarget(renderer_, frameTarget_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetTextureBlendMode(layerTarget_, SDL_BLENDMODE_NONE);
    for (const PixelBox& b : copy) {
        const SDL_Rect r = ToRect(b);
        SDL_RenderCopy(renderer_, layerTarget_, &r, &r);
    }
    return true;
}

void SdlWindow::Target(SDL_Texture* texture, const SDL_Rect& clip) {
    SDL_SetRenderTarget(renderer_, texture);
    SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlWindow::DrawListItems(const platform::DrawList& list, const ViewTransform& view,
                              const std::vector<SDL_Rect>& rects) {
    rects_ = &rects;
    std::vector<std::uint32_t> masks;
    for (std::uint32_t i = 0; i < list.items().size(); ++i)
        if (list.items()[i].isMask) masks.push_back(i);
    std::vector<std::uint32_t> run;
    const auto& order = list.order();
    // Hidden items are left out, so the runs on either side of one are drawn as one.
    auto skipped = [&](std::uint32_t idx) {
        return list.items()[idx].isMask || (hidden_ && idx < hidden_->size() && (*hidden_)[idx]);
    };
    size_t i = 0;
    while (i < order.size()) {
        const DrawItem& first = list.items()[order[i]];
        if (skipped(order[i])) {
            ++i;
            continue;
        }
        run.clear();
        if (first.maskInteraction == SpriteMaskInteraction::None) {
            for (; i < order.size(); ++i) {
                if (skipped(order[i])) continue;
                if (list.items()[order[i]].maskInteraction != SpriteMaskInteraction::None) break;
                run.push_back(order[i]);
            }
            DrawItems(list, run, view, false);
            continue;
        }
        auto masksFor = [&](const DrawItem& item) {
            std::vector<std::uint32_t> m;
            for (std::uint32_t k : masks)
                if (list.items()[k].maskRange.Affects(item.key())) m.push_back(k);
            return m;
        };
        const std::vector<std::uint32_t> wanted = masksFor(first);
        const SpriteMaskInteraction how = first.maskInteraction;
        while (i < order.size()) {
            const DrawItem& it = list.items()[order[i]];
            if (skipped(order[i])) {
                ++i;
                continue;
            }
            if (it.maskInteraction != how || masksFor(it) != wanted) break;
            run.push_back(order[i++]);
        }
        const bool inside = how == SpriteMaskInteraction::VisibleInsideMask;
        if (wanted.empty()) {
            // No mask covers them: inside shows nothing, outside shows all.
            if (!inside) DrawItems(list, run, view, false);
            continue;
        }
        DrawMaskedRun(list, run, wanted, view, inside);
        Target(canvas_, region_);
    }
    rects_ = nullptr;
}

void SdlWindow::DrawSoftware(const RenderFrame& frame) {
    RenderFrame f = frame;
    f.width = width_;
    f.height = height_;
    cpu_.Render(f);
    if (softwareFrame_) {
        int w = 0, h = 0;
        SDL_QueryTexture(softwareFrame_, nullptr, nullptr, &w, &h);
        if (w != width_ || h != height_) {
            SDL_DestroyTexture(softwareFrame_);
            softwareFrame_ = nullptr;
        }
    }
    if (!softwareFrame_)
        softwareFrame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                           width_, height_);
    if (!softwareFrame_) return;
    SDL_UpdateTexture(softwareFrame_, nullptr, cpu_.pixels().data(), width_ * 4);
    SDL_SetTextureBlendMode(softwareFrame_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, softwareFrame_, nullptr, nullptr);
}

static bool HasMasked(const DrawList* l) {
    if (!l) return false;
    for (const auto& it : l->items())
        if (it.maskInteraction != SpriteMaskInteraction::None) return true;
    return false;
}

std::vector<SDL_Rect> SdlWindow::Damage(const RenderFrame& frame) {
    std::vector<std::pair<std::uint64_t, SDL_Rect>> marks;
    auto mark = [&](const DrawList* list, const ViewTransform& view, std::vector<SDL_Rect>& rects,
                    std::uint64_t salt) {
        rects.clear();
        if (!list) return;
        rects.resize(list->size());
        // Each item's signature takes in the one drawn before it, so a change of order is a change.
        std::uint64_t before = salt;
        for (std::uint32_t idx : list->order()) {
            const DrawItem& item = list->items()[idx];
            rects[idx] = ItemRect(*list, item, view, width_, height_);
            const std::uint64_t own = ItemSignature(*list, item);
            marks.push_back({own * 31 + before, rects[idx]});
            before = own;
        }
    };
    mark(frame.world, frame.view, worldRects_, 1);
    mark(frame.screen, ViewTransform::Identity(), screenRects_, 2);
    Signature key;
    key.Value(width_);
    key.Value(height_);
    key.Value(frame.background);
    key.Value(frame.view);
    const bool masked = HasMasked(frame.world) || HasMasked(frame.screen);
    std::vector<SDL_Rect> damage;
    const SDL_Rect all{0, 0, width_, height_};
    if (redraw_ || key.h != lastFrameKey_ || masked != lastMasked_) {
        damage.push_back(all);
    } else {
        // Items found in only one of the two frames: where they were and where they are now.
        auto byMark = [](const auto& a, const auto& b) { return a.first < b.first; };
        std::vector<std::pair<std::uint64_t, SDL_Rect>> now = marks, before = marks_;
        std::sort(now.begin(), now.end(), byMark);
        std::sort(before.begin(), before.end(), byMark);
        size_t i = 0, j = 0;
        while (i < now.size() || j < before.size()) {
            if (j == before.size() || (i < now.size() && now[i].first < before[j].first)) {
                AddDamage(damage, now[i++].second);
            } else if (i == now.size() || before[j].first < now[i].first) {
                AddDamage(damage, before[j++].second);
            } else {
                ++i;
                ++j;
            }
        }
    }
    marks_ = std::move(marks);
    lastFrameKey_ = key.h;
    lastMasked_ = masked;
    // GL's back buffer is not kept between presents: any change redraws all of it.
    if (!software_ && !damage.empty()) damage.assign(1, all);
    return damage;
}

void SdlWindow::DrawFrame(const RenderFrame& frame, const std::vector<SDL_Rect>& damage) {
    const bool masked = HasMasked(frame.world) || HasMasked(frame.screen);
    if (masked && gpuMasks_ && !EnsureTargets()) gpuMasks_ = false;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (masked && !gpuMasks_) {
        DrawSoftware(frame);
        return;
    }
    if (poison_) {
        DropStill();  // made again over the poison, as it would be at its first frame
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, poison_->r, poison_->g, poison_->b, poison_->a);
        for (SDL_Texture* t :
             {static_cast<SDL_Texture*>(nullptr), frameTarget_, layerTarget_, shapeTarget_}) {
            SDL_SetRenderTarget(renderer_, t);
            SDL_RenderFillRect(renderer_, nullptr);
        }
        SDL_SetRenderTarget(renderer_, nullptr);
    }
    // A frame with masks is drawn in a target the mask passes can read back; the window gets it at the end.
    canvas_ = masked ? frameTarget_ : nullptr;
    scaledOverBudget_ = false;
    if (!PrepareStill(frame, damage)) drawFrom_ = {};
    std::vector<SDL_Rect> drawn = damage;
    for (const SDL_Rect& region : damage) DrawRegion(frame, region);
    if (scaledOverBudget_) {
        drawn.assign(1, SDL_Rect{0, 0, width_, height_});
        DrawRegion(frame, drawn.front());
    }
    if (canvas_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
        for (const SDL_Rect& region : drawn) SDL_RenderCopy(renderer_, canvas_, &region, &region);
        canvas_ = nullptr;
    }
    drawFrom_ = {};
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlWindow::DrawRegion(const RenderFrame& frame, const SDL_Rect& region) {
    region_ = region;
    shapeList_ = nullptr;
    // Only the software renderer's time goes with the pixels it draws; GL draws the frame anew anyway.
    if (software_) FindHidden(frame);
    Target(canvas_, region);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Byte(frame.background.r), Byte(frame.background.g),
                           Byte(frame.background.b), 255);
    const bool leaveOut = software_ && leaveOutCovered_;
    const CoveredRows all =
        leaveOut ? CoveredRows{covered_.data(), 0, static_cast<int>(covered_.size())} : CoveredRows{};
    for (const PixelBox& part : UncoveredBoxes(all, ToBox(region))) {
        const SDL_Rect r = ToRect(part);
        if (!CopyStill(r)) SDL_RenderFillRect(renderer_, &r);
    }
    // The frame was built for Screen's size, which follows this window's output size.
    hidden_ = software_ ? &hiddenWorld_ : nullptr;
    skips_ = leaveOut ? &skipsWorld_ : nullptr;
    if (frame.world) DrawListItems(*frame.world, frame.view, worldRects_);
    hidden_ = software_ ? &hiddenScreen_ : nullptr;
    skips_ = leaveOut ? &skipsScreen_ : nullptr;
    if (frame.screen) DrawListItems(*frame.screen, ViewTransform::Identity(), screenRects_);
    hidden_ = nullptr;
    skips_ = nullptr;
}

void SdlWindow::KeepPace() {
    // Without vsync nothing waits for the display: sleep to the next 60 Hz tick. The ticks run on a fixed
    // timeline, so a sleep that wakes late (on a busy machine) is made up by the next frame's shorter one.
    const auto period = static_cast<std::uint64_t>(SDL_GetPerformanceFrequency() / 60);
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (nextTick_ == 0 || now > nextTick_ + period) {
        nextTick_ = now + period;  // a frame or more behind: the timeline starts again from here
        return;
    }
    if (now < nextTick_)
        std::this_thread::sleep_for(std::chrono::duration<double>(
            static_cast<double>(nextTick_ - now) / static_cast<double>(SDL_GetPerformanceFrequency())));
    nextTick_ += period;
}

void SdlWindow::Present(const RenderFrame& frame) {
    const auto t0 = std::chrono::steady_clock::now();
    last_ = frame;
    if (poison_) redraw_ = true;
    const std::vector<SDL_Rect> damage = Damage(frame);
    const bool changed = !damage.empty();
    if (changed) {
        DrawFrame(frame, damage);
        redraw_ = false;
        ++framesDrawn_;
        std::erase_if(drawnLastFrame_, [&](const auto& asked) { return asked.second + 1 < framesDrawn_; });
        // A copy not drawn for a second of drawn frames goes, so pictures no longer shown are not held.
        std::erase_if(scaled_, [&](const Scaled& c) {
            if (!c.picture.expired() && c.used + 60 >= framesDrawn_) return false;
            SDL_DestroyTexture(c.texture);
            scaledBytes_ -= static_cast<std::size_t>(c.part.w) * static_cast<std::size_t>(c.part.h) * 4;
            return true;
        });
        if (stillTarget_ && stillUsed_ + 60 < framesDrawn_) DropStill();
        if (scratch_ && scratchUsed_ + 60 < framesDrawn_) {
            SDL_DestroyTexture(scratch_);
            scratch_ = nullptr;
            scratchW_ = scratchH_ = 0;
        }
    }
    RenderSystem::stats().presentMs =
        std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - t0).count();
    // An unchanged frame leaves the window's pixels as they are and only keeps the pace.
    if (changed) SDL_RenderPresent(renderer_);
    if (pace_ && (!changed || !vsync_)) KeepPace();
    const Uint64 now = SDL_GetPerformanceCounter();
    frameSeconds_ = static_cast<float>(static_cast<double>(now - lastPresentTicks_) /
                                       static_cast<double>(SDL_GetPerformanceFrequency()));
    lastPresentTicks_ = now;
}

std::vector<std::uint8_t> SdlWindow::ReadPixels() {
    // The software renderer's window keeps what it presented, region by region; GL draws the frame anew.
    const bool drawAgain = !software_ || redraw_;
    if (drawAgain) {
        redraw_ = true;
        DrawFrame(last_, Damage(last_));
    }
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width_) * height_ * 4);
    SDL_SetRenderTarget(renderer_, nullptr);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width_ * 4) != 0) {
        Log::Warning(std::string("Window pixels could not be read: ") + SDL_GetError());
        pixels.clear();
    }
    // What was drawn to read is not what the window shows until the next present.
    if (drawAgain) redraw_ = true;
    return pixels;
}

bool SdlWindow::SaveScreenshot(const std::string& path) {
    // The window's own picture, so the pictures it freed stay freed.
    const std::vector<std::uint8_t> pixels = ReadPixels();
    if (pixels.empty() || !Png::Write(path, width_, height_, pixels)) {
        Log::Warning("Screenshot could not be written: " + path);
        return false;
    }
    Log::Info("Screenshot written: " + path);
    return true;
}

}  // namespace platform
