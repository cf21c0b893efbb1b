// Graphic base: rect lookup, the tint fade and mesh helpers.
#include "platform/ui/Graphic.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

// Collects quads into parts that share a texture, and gives graphics their rect lookup, hit test
// and tint fade. CrossFadeColor stores start, goal and time, and tint() works out the present
// colour from the clock when asked, so a fade needs no update step.
UIMesh::Part& UIMesh::PartFor(const std::shared_ptr<Texture>& texture) {
    // Comparing with the last part alone keeps the drawing order: textures A, B, A give three
    // parts.
    if (parts.empty() || parts.back().texture != texture) {
        parts.emplace_back();
        parts.back().texture = texture;
    }
    return parts.back();
}

void UIMesh::AddQuad(const std::shared_ptr<Texture>& texture, const Vector2 (&pos)[4], const Vector2 (&uv)[4],
                     Color color) {
    Part& p = PartFor(texture);
    // Taken before the new vertices go in: a second quad in the part starts at 4 and gets the
    // indices 4, 5, 6, 4, 6, 7.
    const auto base = static_cast<std::uint32_t>(p.vertices.size());
    for (int i = 0; i < 4; ++i) p.vertices.push_back({{pos[i].x, pos[i].y, 0}, uv[i], color});
    for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) p.indices.push_back(base + k);
}

void UIMesh::AddRect(const std::shared_ptr<Texture>& texture, const Rect& r, Vector2 uvMin, Vector2 uvMax,
                     Color color) {
    const Vector2 pos[4] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    // uvMin is the top-left of the picture; v grows downwards.
    const Vector2 uv[4] = {{uvMin.x, uvMax.y}, {uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}};
    AddQuad(texture, pos, uv, color);
}

RectTransform* Graphic::rectTransform() const {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt && !warnedNoRect_) {
        warnedNoRect_ = true;
        Log::Warning("UI element without a RectTransform is not drawn: " + ToString());
    }
    return rt;
}

Canvas* Graphic::canvas() const {
    return gameObject() ? gameObject()->GetComponentInParent<Canvas>(true) : nullptr;
}

void Graphic::CrossFadeColor(Color target, float duration) {
    // Repeating the same target must not restart a running fade.
    if (target == tintTo_) return;
    // Read before the fields below change, so an interrupted fade goes on from the colour now
    // showing.
    tintFrom_ = tint();
    tintTo_ = target;
    tintStart_ = Time::unscaledTime();
    tintDuration_ = std::max(0.0f, duration);
}

Color Graphic::tint() const {
    // Also keeps the division below from having a zero divisor.
    if (tintDuration_ <= 0) return tintTo_;
    const float t = (Time::unscaledTime() - tintStart_) / tintDuration_;
    return t >= 1 ? tintTo_ : Color::Lerp(tintFrom_, tintTo_, t);
}

bool Graphic::IsRaycastLocationValid(Vector2 localPoint) const {
    const RectTransform* rt = dynamic_cast<const RectTransform*>(transform());
    return rt && rt->rect().Contains(localPoint);
}

}  // namespace platform::ui
