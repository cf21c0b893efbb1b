// SDL window backend. Items are batched while texture and blend stay the same; masked runs are drawn
// into a layer target, multiplied by the mask target's alpha, then composited premultiplied.
#include "platform/backend/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "platform/input/Input.h"
#include "platform/log/Log.h"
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

}  // namespace

std::unique_ptr<Window> CreateSdlWindow(const WindowSettings& settings, std::string& error) {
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
    Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                    (settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, rflags);
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) {
        error = std::string("No renderer for the window (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(w->renderer_, &info);
    w->blendMultiply_ =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    w->blendMultiplyInverse_ = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    w->blendPremultiplied_ = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
        SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    w->UpdateSize();
    w->gpuMasks_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) && w->EnsureTargets();
    Log::Info(std::string("Window renderer: ") + (info.name ? info.name : "?") +
              (w->gpuMasks_ ? "" : " (sprite masks drawn in software)"));
    w->lastPresentTicks_ = SDL_GetPerformanceCounter();
    return w;
}

SdlWindow::~SdlWindow() {
    for (auto& weak : uploaded_)
        if (auto t = weak.lock()) t->ReleaseGpu();
    if (maskTarget_) SDL_DestroyTexture(maskTarget_);
    if (layerTarget_) SDL_DestroyTexture(layerTarget_);
    if (softwareFrame_) SDL_DestroyTexture(softwareFrame_);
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
}

bool SdlWindow::EnsureTargets() {
    if (maskTarget_ && targetW_ == width_ && targetH_ == height_) return true;
    if (maskTarget_) SDL_DestroyTexture(maskTarget_);
    if (layerTarget_) SDL_DestroyTexture(layerTarget_);
    maskTarget_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_, height_);
    layerTarget_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_, height_);
    targetW_ = width_;
    targetH_ = height_;
    if (!maskTarget_ || !layerTarget_) return false;
    return SDL_SetTextureBlendMode(maskTarget_, static_cast<SDL_BlendMode>(blendMultiply_)) == 0 &&
           SDL_SetTextureBlendMode(maskTarget_, static_cast<SDL_BlendMode>(blendMultiplyInverse_)) == 0 &&
           SDL_SetTextureBlendMode(layerTarget_, static_cast<SDL_BlendMode>(blendPremultiplied_)) == 0;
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
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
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
    SDL_UpdateTexture(static_cast<SDL_Texture*>(slot.handle), nullptr, pixels.data(), tex.pixelWidth() * 4);
    slot.uploadedVersion = tex.version();
    // The GPU copy is what the window draws; a software fallback brings the pixels back when it needs them.
    if (gpuMasks_) tex.ReleasePixels();
    return static_cast<SDL_Texture*>(slot.handle);
}

void SdlWindow::DrawItems(const platform::DrawList& list, const std::vector<std::uint32_t>& items,
                          const ViewTransform& view, bool asMask) {
    Batch batch;
    const float h = static_cast<float>(height_);
    for (std::uint32_t idx : items) {
        const DrawItem& item = list.items()[idx];
        if (item.texture && !item.texture->gpu().handle) {
            if (uploaded_.size() > 4096) std::erase_if(uploaded_, [](const auto& w) { return w.expired(); });
            uploaded_.push_back(item.texture);
        }
        SDL_Texture* tex = item.texture ? Upload(*item.texture) : nullptr;
        if (!tex) continue;
        const SDL_BlendMode blend =
            (!asMask && item.blend == BlendMode::Additive) ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        if (tex != batch.texture || blend != batch.blend) {
            Flush(renderer_, batch);
            batch.texture = tex;
            batch.blend = blend;
        }
        const int base = static_cast<int>(batch.vertices.size());
        for (std::uint32_t i = 0; i < item.vertexCount; ++i) {
            const DrawVertex& v = list.vertices()[item.firstVertex + i];
            const Vector2 p = view.Apply({v.position.x, v.position.y});
            SDL_Vertex sv;
            sv.position = {p.x, h - p.y};
            sv.tex_coord = {v.uv.x, v.uv.y};
            sv.color = asMask ? SDL_Color{255, 255, 255, 255}
                              : SDL_Color{Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)};
            batch.vertices.push_back(sv);
        }
        for (std::uint32_t i = 0; i < item.indexCount; ++i)
            batch.indices.push_back(base + static_cast<int>(list.indices()[item.firstIndex + i]));
    }
    Flush(renderer_, batch);
}

void SdlWindow::DrawListItems(const platform::DrawList& list, const ViewTransform& view) {
    std::vector<std::uint32_t> masks;
    for (std::uint32_t i = 0; i < list.items().size(); ++i)
        if (list.items()[i].isMask) masks.push_back(i);
    std::vector<std::uint32_t> activeMasks;
    bool maskReady = false;
    std::vector<std::uint32_t> run;
    const auto& order = list.order();
    size_t i = 0;
    while (i < order.size()) {
        const DrawItem& first = list.items()[order[i]];
        if (first.isMask) {
            ++i;
            continue;
        }
        run.clear();
        if (first.maskInteraction == SpriteMaskInteraction::None) {
            while (i < order.size() && !list.items()[order[i]].isMask &&
                   list.items()[order[i]].maskInteraction == SpriteMaskInteraction::None)
                run.push_back(order[i++]);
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
            if (it.isMask) {
                ++i;
                continue;
            }
            if (it.maskInteraction != how || masksFor(it) != wanted) break;
            run.push_back(order[i++]);
        }
        if (!maskReady || wanted != activeMasks) {
            SDL_SetRenderTarget(renderer_, maskTarget_);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
            SDL_RenderClear(renderer_);
            DrawItems(list, wanted, view, true);
            activeMasks = wanted;
            maskReady = true;
        }
        SDL_SetRenderTarget(renderer_, layerTarget_);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        DrawItems(list, run, view, false);
        SDL_SetTextureBlendMode(maskTarget_,
                                static_cast<SDL_BlendMode>(how == SpriteMaskInteraction::VisibleInsideMask
                                                               ? blendMultiply_
                                                               : blendMultiplyInverse_));
        SDL_RenderCopy(renderer_, maskTarget_, nullptr, nullptr);
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetTextureBlendMode(layerTarget_, static_cast<SDL_BlendMode>(blendPremultiplied_));
        SDL_RenderCopy(renderer_, layerTarget_, nullptr, nullptr);
    }
}

void SdlWindow::DrawSoftware(const RenderFrame& frame) {
    RenderFrame f = frame;
    f.width = width_;
    f.height = height_;
    software_.Render(f);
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
    SDL_UpdateTexture(softwareFrame_, nullptr, software_.pixels().data(), width_ * 4);
    SDL_SetTextureBlendMode(softwareFrame_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, softwareFrame_, nullptr, nullptr);
}

void SdlWindow::DrawFrame(const RenderFrame& frame) {
    auto hasMasked = [](const platform::DrawList* l) {
        if (!l) return false;
        for (const auto& it : l->items())
            if (it.maskInteraction != SpriteMaskInteraction::None) return true;
        return false;
    };
    const bool masked = hasMasked(frame.world) || hasMasked(frame.screen);
    if (masked && gpuMasks_ && !EnsureTargets()) gpuMasks_ = false;
    if (masked && !gpuMasks_) {
        DrawSoftware(frame);
        return;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, Byte(frame.background.r), Byte(frame.background.g),
                           Byte(frame.background.b), 255);
    SDL_RenderClear(renderer_);
    // The frame was built for Screen's size, which follows this window's output size.
    if (frame.world) DrawListItems(*frame.world, frame.view);
    if (frame.screen) DrawListItems(*frame.screen, ViewTransform::Identity());
}

void SdlWindow::Present(const RenderFrame& frame) {
    const auto t0 = std::chrono::steady_clock::now();
    last_ = frame;
    DrawFrame(frame);
    SDL_RenderPresent(renderer_);
    const Uint64 now = SDL_GetPerformanceCounter();
    frameSeconds_ = static_cast<float>(static_cast<double>(now - lastPresentTicks_) /
                                       static_cast<double>(SDL_GetPerformanceFrequency()));
    lastPresentTicks_ = now;
    RenderSystem::stats().presentMs =
        std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

std::vector<std::uint8_t> SdlWindow::ReadPixels() {
    DrawFrame(last_);
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width_) * height_ * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width_ * 4) != 0) {
        Log::Warning(std::string("Window pixels could not be read: ") + SDL_GetError());
        pixels.clear();
    }
    return pixels;
}

bool SdlWindow::SaveScreenshot(const std::string& path) {
    RenderFrame f = last_;
    f.width = width_;
    f.height = height_;
    software_.Render(f);
    // The picture was drawn from CPU pixels brought back for it; the GPU copies stay what the window draws.
    if (gpuMasks_)
        for (auto& weak : uploaded_)
            if (auto t = weak.lock(); t && t->gpu().handle && t->gpu().uploadedVersion == t->version())
                t->ReleasePixels();
    if (!software_.SavePng(path)) return false;
    Log::Info("Screenshot written: " + path);
    return true;
}

}  // namespace platform
