// Screen-to-rect conversions through the rect's root canvas.
#include "platform/ui/RectTransformUtility.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui::RectTransformUtility {

namespace {
// Converts between screen points and a UI rect by finding a canvas at or above the rect and
// letting its root canvas do the mapping. The hit test builds on the point conversion, so it fails
// wherever that does, while the world-to-screen direction falls back to a plain copy. A null rect
// counts as having no canvas.
const Canvas* RootCanvasOf(const RectTransform* rect) {
    const Canvas* c = rect ? rect->gameObject()->GetComponentInParent<Canvas>(true) : nullptr;
    return c ? c->rootCanvas() : nullptr;
}
}  // namespace

bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen, Vector2& local) {
    const Canvas* canvas = RootCanvasOf(rect);
    if (!canvas) return false;
    if (canvas->renderMode == RenderMode::WorldSpace && !canvas->eventCamera()) return false;
    const Vector3 p = rect->InverseTransformPoint(canvas->ScreenToWorld(screen));
    local = {p.x, p.y};
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screen, local) && rect->rect().Contains(local);
}

Vector2 WorldToScreenPoint(const RectTransform* rect, Vector3 world) {
    const Canvas* canvas = RootCanvasOf(rect);
    // With no canvas, world x and y are returned unchanged.
    return canvas ? canvas->WorldToScreen(world) : Vector2{world.x, world.y};
}

}  // namespace platform::ui::RectTransformUtility
