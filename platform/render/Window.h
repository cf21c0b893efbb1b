#pragma once
// What app/main.cpp drives each frame, the same for the SDL window and the headless backend:
//   window->PollEvents();  engine.Step(dt);  window->Present(RenderSystem::CurrentFrame());
// PollEvents feeds input and keeps Screen's size; it returns false once the user asked to quit.

#include <memory>
#include <string>

#include "platform/render/DrawList.h"
#include "platform/render/RenderSystem.h"

namespace platform {

// Which renderer a window draws with; `Auto` takes GL only where a GPU is behind it.
enum class RendererPreference { Auto, Gl, Software };

struct WindowSettings {
    std::string title = "Learning game";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool vsync = true;
    RendererPreference renderer = RendererPreference::Auto;
};

class Window {
public:
    virtual ~Window() = default;
    virtual bool PollEvents() = 0;
    virtual void Present(const RenderFrame& frame) = 0;
    // Renders the last presented frame in software and writes it as PNG; false with a warning on failure.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual bool headless() const = 0;
    // Seconds between the last two presents (the window's real frame time; the headless one reports 0).
    virtual float lastFrameSeconds() const { return 0.0f; }
    // What draws the frames: "gl", "software" or "none" (headless).
    virtual const char* rendererName() const { return "none"; }
};

// The offscreen backend: no events, no drawing unless a screenshot is asked for.
std::unique_ptr<Window> CreateHeadlessWindow(const WindowSettings& settings);

}  // namespace platform
