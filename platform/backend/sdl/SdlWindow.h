#pragma once
// The desktop window: SDL2 window and GPU renderer (vsync, resizable), touch, mouse, text and key
// events fed to Input, draw lists drawn with SDL_RenderGeometry. Sprite masks use render targets
// with custom blend modes; a renderer without them gets the frame drawn in software instead.

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/SoftwareRenderer.h"
#include "platform/render/Window.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// Null with `error` set to one line saying why (no display, no renderer) when the window cannot open.
std::unique_ptr<Window> CreateSdlWindow(const WindowSettings& settings, std::string& error);

class SdlWindow : public Window {
public:
    ~SdlWindow() override;

    bool PollEvents() override;
    void Present(const RenderFrame& frame) override;
    bool SaveScreenshot(const std::string& path) override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool headless() const override { return false; }
    float lastFrameSeconds() const override { return frameSeconds_; }

    // Pixels of the frame as the GPU drew it (RGBA, top row first), read before the buffer swap.
    std::vector<std::uint8_t> ReadPixels();
    // True when masks are drawn on the GPU; false when such frames fall back to software.
    bool gpuMasks() const { return gpuMasks_; }

private:
    friend std::unique_ptr<Window> CreateSdlWindow(const WindowSettings&, std::string&);
    SdlWindow() = default;
    void UpdateSize();
    SDL_Texture* Upload(Texture& texture);
    void DrawFrame(const RenderFrame& frame);
    void DrawListItems(const platform::DrawList& list, const ViewTransform& view);
    void DrawItems(const platform::DrawList& list, const std::vector<std::uint32_t>& items,
                   const ViewTransform& view, bool asMask);
    bool EnsureTargets();
    void DrawSoftware(const RenderFrame& frame);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* maskTarget_ = nullptr;
    SDL_Texture* layerTarget_ = nullptr;
    SDL_Texture* softwareFrame_ = nullptr;
    int targetW_ = 0, targetH_ = 0;
    int width_ = 0, height_ = 0;  // output pixels
    bool gpuMasks_ = true;
    int blendMultiply_ = 0, blendMultiplyInverse_ = 0, blendPremultiplied_ = 0;  // SDL_BlendMode values
    std::vector<std::weak_ptr<Texture>> uploaded_;
    SoftwareRenderer software_;
    RenderFrame last_;
    std::uint64_t lastPresentTicks_ = 0;
    float frameSeconds_ = 1.0f / 60.0f;
};

}  // namespace platform
