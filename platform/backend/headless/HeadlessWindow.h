#pragma once
// The window stand-in for --headless runs and tests: Screen gets the configured size, frames are kept
// (not drawn) so a screenshot renders the last one with the software renderer.

#include "platform/render/SoftwareRenderer.h"
#include "platform/render/Window.h"

namespace platform {

class HeadlessWindow : public Window {
public:
    explicit HeadlessWindow(const WindowSettings& settings);

    bool PollEvents() override { return true; }
    void Present(const RenderFrame& frame) override;
    bool SaveScreenshot(const std::string& path) override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool headless() const override { return true; }

    // Draws the last presented frame and returns the renderer holding the pixels.
    const SoftwareRenderer& RenderLastFrame();

private:
    int width_;
    int height_;
    RenderFrame last_;
    bool havePresented_ = false;
    SoftwareRenderer renderer_;
};

}  // namespace platform
