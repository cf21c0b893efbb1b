// Headless window: sizes the screen, keeps the last frame for screenshots.
#include "platform/backend/headless/HeadlessWindow.h"

#include "platform/log/Log.h"
#include "platform/render/Screen.h"

namespace platform {

std::unique_ptr<Window> CreateHeadlessWindow(const WindowSettings& settings) {
    return std::make_unique<HeadlessWindow>(settings);
}

HeadlessWindow::HeadlessWindow(const WindowSettings& settings)
    : width_(settings.width > 0 ? settings.width : 1280),
      height_(settings.height > 0 ? settings.height : 720) {
    Screen::SetSize(width_, height_);
}

void HeadlessWindow::Present(const RenderFrame& frame) {
    // The lists live in the render system until the next frame build; only the view is copied.
    last_ = frame;
    havePresented_ = true;
    RenderSystem::stats().presentMs = 0;
}

const SoftwareRenderer& HeadlessWindow::RenderLastFrame() {
    RenderFrame f = havePresented_ ? last_ : RenderSystem::CurrentFrame();
    f.width = width_;
    f.height = height_;
    renderer_.Render(f);
    return renderer_;
}

bool HeadlessWindow::SaveScreenshot(const std::string& path) {
    const SoftwareRenderer& r = RenderLastFrame();
    if (!r.SavePng(path)) return false;
    Log::Info("Screenshot written: " + path);
    return true;
}

}  // namespace platform
