#pragma once
// Builds each frame's draw lists in the Render phase: the world list from every active renderer in
// hierarchy order, then the screen list (UI canvas) from the registered screen hooks. Backends read
// CurrentFrame() after the engine step.

#include <cstdint>
#include <functional>

#include "platform/render/DrawList.h"

namespace platform {

struct FrameStats {
    std::int64_t frame = 0;
    int worldItems = 0;
    int screenItems = 0;
    int vertices = 0;
    float buildMs = 0;    // filling and sorting both lists
    float presentMs = 0;  // set by the backend
};

namespace RenderSystem {
// Fills and sorts both lists (runs in the Render phase; tests may call it directly).
void BuildFrame();
DrawList& worldList();
DrawList& screenList();
// Size from Screen, view and background from the main camera (black with no camera).
RenderFrame CurrentFrame();
// Screen-space drawing (pixels, y up), run after the world list in ascending order.
int AddScreenHook(std::function<void(DrawList&)> fn, int order = 0);
void RemoveScreenHook(int id);
FrameStats& stats();
}  // namespace RenderSystem

}  // namespace platform
