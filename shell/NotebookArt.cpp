// The notebook pictures: the cover squashed towards the spine, then its inside swinging out to the left.

#include "shell/NotebookArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>

#include "platform/Engine.h"
#include "platform/assets/AssetCatalogue.h"
#include "platform/log/Log.h"
#include "platform/render/Texture.h"

namespace notebookart {
namespace {

constexpr float kPi = 3.14159265f;

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // top row first

    Image(int w, int h)
        : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}
    std::uint8_t* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

// The sprite's pixels as their own image (the rect of its texture).
Image Cut(const platform::Sprite& sprite) {
    const auto& texture = sprite.texture();
    const platform::Rect r = sprite.rect();
    Image out(std::max(1, static_cast<int>(r.width)), std::max(1, static_cast<int>(r.height)));
    if (!texture) return out;
    const int top = texture->height() - static_cast<int>(r.y + r.height);
    // Read for drawing, not kept: the cover is shown too, and a window may free its pixels once uploaded.
    const std::vector<std::uint8_t>& px = texture->PixelsForDrawing();
    const int tw = texture->width(), th = texture->height();
    const int pw = texture->pixelWidth(), ph = texture->pixelHeight();
    if (px.size() < static_cast<size_t>(pw) * static_cast<size_t>(ph) * 4 || tw <= 0 || th <= 0) return out;
    // Pack pixels to stored pixels: the texture may hold fewer than its size (a picture decoded smaller).
    for (int y = 0; y < out.height; ++y) {
        const int py = std::clamp(top + y, 0, th - 1);
        const int sy = static_cast<int>(static_cast<long long>(py) * ph / th);
        for (int x = 0; x < out.width; ++x) {
            const int pxl = std::clamp(static_cast<int>(r.x) + x, 0, tw - 1);
            const int sx = static_cast<int>(static_cast<long long>(pxl) * pw / tw);
            const std::uint8_t* s = &px[(static_cast<size_t>(sy) * pw + sx) * 4];
            std::copy(s, s + 4, out.At(x, y));
        }
    }
    return out;
}

// Draws `src` squeezed into columns [x0, x0 + width) (mirrored when `mirror`), rows [y0, y0 + h), shaded.
void Blit(Image& dst, const Image& src, int x0, int width, int y0, int h, bool mirror, float shade) {
    if (width <= 0 || h <= 0) return;
    for (int dx = 0; dx < width; ++dx) {
        const int x = x0 + dx;
        if (x < 0 || x >= dst.width) continue;
        int sx = dx * src.width / width;
        if (mirror) sx = src.width - 1 - sx;
        for (int dy = 0; dy < h; ++dy) {
            const int y = y0 + dy;
            if (y < 0 || y >= dst.height) continue;
            const int sy = dy * src.height / h;
            const std::uint8_t* s = &src.pixels[(static_cast<size_t>(sy) * src.width + sx) * 4];
            std::uint8_t* d = dst.At(x, y);
            for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>(static_cast<float>(s[c]) * shade);
            d[3] = s[3];
        }
    }
}

std::shared_ptr<platform::Sprite> ToSprite(Image image, float pixelsPerUnit, platform::Vector2 pivot,
                                           const std::string& name) {
    const int w = image.width, h = image.height;
    auto texture = platform::Texture::Create(w, h, std::move(image.pixels), name);
    return platform::Sprite::Create(texture, pivot, pixelsPerUnit, name);
}

// A frame composed from the cover and the page when it is first drawn: a notebook that is never opened
// holds no flip-book, and a window frees each frame's pixels once it holds its own copy.
std::shared_ptr<platform::Sprite> Drawn(int w, int h, std::function<void(Image&)> draw, float pixelsPerUnit,
                                        platform::Vector2 pivot, const std::string& name) {
    auto texture = platform::Texture::CreateFromSource(
        w, h,
        [w, h, draw = std::move(draw)](std::vector<std::uint8_t>& rgba, int pixelWidth, int pixelHeight) {
            if (pixelWidth != w || pixelHeight != h) return false;
            Image frame(w, h);
            draw(frame);
            rgba = std::move(frame.pixels);
            return true;
        },
        name);
    return platform::Sprite::Create(texture, pivot, pixelsPerUnit, name);
}

}  // namespace

Pictures Compose(const platform::Sprite& coverSprite, const platform::Sprite& pageSprite) {
    // Cut once; the frames are drawn from these when shown.
    const auto cover = std::make_shared<const Image>(Cut(coverSprite));
    const auto page = std::make_shared<const Image>(Cut(pageSprite));
    const int w = cover->width, h = cover->height;
    const float ppu = static_cast<float>(w) / kPageWidth;

    Pictures out;
    out.main = platform::Sprite::Create(coverSprite.texture(), coverSprite.rect(), {0.5f, 0.5f}, ppu, {},
                                        "notebook_main");
    // Squashed: a little lower, standing on the same ground.
    Image down(w, h);
    const int downH = h * 90 / 100;
    Blit(down, *cover, 0, w, h - downH, downH, false, 1.0f);
    out.down = ToSprite(std::move(down), ppu, {0.5f, 0.5f}, "notebook_down");

    // Cover positions: closing in on the spine from the right, then opening out to the left.
    const int last = kFlipFrames - 1;
    for (int i = 0; i < kFlipFrames; ++i) {
        const float p = static_cast<float>(i) / static_cast<float>(last);
        const float c = std::cos(kPi * p);
        const int width = static_cast<int>(std::lround(static_cast<float>(w) * std::fabs(c)));
        // Each frame holds only the columns the cover covers, its pivot on the spine, so it draws where a
        // spread-sized frame would without the empty half (three notebooks' frames were some 60 MB).
        const int shown = std::max(1, width);
        auto draw = [cover, page, width, h, c, p](Image& frame) {
            if (c >= 0.0f) {
                Blit(frame, *cover, 0, width, 0, h, false, 1.0f - 0.35f * p);
            } else {
                Blit(frame, *page, 0, width, 0, h, true, 0.75f + 0.25f * p);
            }
        };
        const float spine = c >= 0.0f ? 0.0f : 1.0f;  // the spine is the frame's left or right edge
        out.flip.push_back(
            Drawn(shown, h, std::move(draw), ppu, {spine, 0.5f}, "notebook_flip_" + std::to_string(i)));
    }
    out.flip.push_back(Drawn(
        w, h, [page, w, h](Image& back) { Blit(back, *page, 0, w, 0, h, false, 1.0f); }, ppu, {0.0f, 0.5f},
        "notebook_back"));
    return out;
}

namespace {

// The pictures made for each cover, held only by the notebooks that show them (the flip-books of three
// notebooks take some 20 MB): made again when every holder has gone.
struct Made {
    std::weak_ptr<platform::Sprite> main;
    std::weak_ptr<platform::Sprite> down;
    std::vector<std::weak_ptr<platform::Sprite>> flip;

    explicit Made(const Pictures& p) : main(p.main), down(p.down), flip(p.flip.begin(), p.flip.end()) {}
    // The pictures when all are still held somewhere.
    std::optional<Pictures> Alive() const {
        Pictures p{main.lock(), down.lock(), {}};
        if (!p.main || !p.down) return std::nullopt;
        for (const auto& f : flip) {
            p.flip.push_back(f.lock());
            if (!p.flip.back()) return std::nullopt;
        }
        return p;
    }
};

// One cover's state: what was made, what is being made and who waits for it, and the pictures made ahead
// that no notebook has taken yet (held here until one does).
struct CoverState {
    std::optional<Made> made;
    bool making = false;
    std::vector<std::function<void(const Pictures&)>> waiting;
    std::optional<Pictures> ahead;
};

std::map<std::string, CoverState>& Covers() {
    static std::map<std::string, CoverState> covers;
    return covers;
}

// Pictures and loads belong to the engine that made them: each engine starts and ends with none.
const platform::EngineModule kNotebookArtModule("notebook art", [](platform::Engine& engine) {
    Covers().clear();
    engine.AddShutdownHook([] { Covers().clear(); });
});

std::optional<Pictures> AliveFor(const CoverState& state) {
    if (state.ahead) return state.ahead;
    return state.made ? state.made->Alive() : std::nullopt;
}

// Loads the cover and the page and makes the pictures once both have come; every waiter is handed them.
void Make(const std::string& coverKey) {
    CoverState& state = Covers()[coverKey];
    if (state.making) return;
    platform::AssetCatalogue& catalogue = platform::AssetCatalogue::Main();
    for (const std::string& key : {coverKey, std::string(kPageKey)}) {
        if (catalogue.isInitialized() && !catalogue.Contains(key, platform::AssetType::Picture)) {
            platform::Log::Warning("Asset does not exist " + key);
            state.waiting.clear();
            return;
        }
    }
    state.making = true;
    // A missing picture leaves the notebook as it is; nothing waits for it any more.
    auto giveUp = [coverKey] {
        CoverState& s = Covers()[coverKey];
        s.making = false;
        s.waiting.clear();
    };
    catalogue.LoadSprite(coverKey, [coverKey, giveUp](std::shared_ptr<platform::Sprite> cover) {
        if (!cover) return giveUp();
        platform::AssetCatalogue::Main().LoadSprite(
            kPageKey, [coverKey, cover, giveUp](std::shared_ptr<platform::Sprite> page) {
                if (!page) return giveUp();
                CoverState& s = Covers()[coverKey];
                s.making = false;
                std::optional<Pictures> pictures = AliveFor(s);
                if (!pictures) {
                    pictures = Compose(*cover, *page);
                    s.made.emplace(*pictures);
                }
                auto waiting = std::move(s.waiting);
                s.waiting.clear();
                if (waiting.empty()) {
                    s.ahead = pictures;  // made ahead: kept until a notebook takes them
                    return;
                }
                for (auto& done : waiting) done(*pictures);
            });
    });
}

}  // namespace

void Prepare(const std::string& coverKey) {
    CoverState& state = Covers()[coverKey];
    if (state.ahead || state.making) return;
    if (std::optional<Pictures> alive = AliveFor(state)) {
        state.ahead = std::move(alive);
        return;
    }
    Make(coverKey);
}

bool Prepared(const std::string& coverKey) {
    auto it = Covers().find(coverKey);
    return it != Covers().end() && it->second.ahead.has_value();
}

void Load(const std::string& coverKey, std::function<void(const Pictures&)> done) {
    CoverState& state = Covers()[coverKey];
    if (std::optional<Pictures> alive = AliveFor(state)) {
        state.ahead.reset();  // from now on only the notebooks hold them
        done(*alive);
        return;
    }
    state.waiting.push_back(std::move(done));
    Make(coverKey);
}

}  // namespace notebookart
