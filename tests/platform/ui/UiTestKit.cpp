// UI test helpers: canvas, rects and a finger on the input queue.
#include "platform/ui/UiTestKit.h"

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"

namespace platform::ui::testkit {

// Builds minimal UI trees and plays finger gestures by feeding events into the input queue. Down,
// MoveTo and Up each step one frame, so the UI handles every event separately, and Tap and Drag
// are put together from them. The finger remembers its last position for the release.
Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::CreateWithTransform<RectTransform>(name);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    // Gives the canvas its size at once, so children can be measured before the first frame.
    canvas->UpdateLayout();
    return canvas;
}

RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 size, Vector2 anchoredPosition,
                        Vector2 anchor) {
    auto* rt = static_cast<RectTransform*>(
        GameObject::CreateWithTransform<RectTransform>(name, parent)->transform());
    // Both anchors are the same point, so the size delta is the actual size.
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(anchoredPosition);
    return rt;
}

void Finger::Down(Vector2 p) {
    at_ = p;
    InputEvent e;
    e.type = InputEvent::Type::FingerDown;
    e.finger = id_;
    e.position = p;
    Input::Feed(e);
    engine_.Step();
}

void Finger::MoveTo(Vector2 p) {
    at_ = p;
    InputEvent e;
    e.type = InputEvent::Type::FingerMove;
    e.finger = id_;
    e.position = p;
    Input::Feed(e);
    engine_.Step();
}

void Finger::Up() {
    InputEvent e;
    e.type = InputEvent::Type::FingerUp;
    e.finger = id_;
    // A release has no position of its own and uses the one from the last Down or MoveTo.
    e.position = at_;
    Input::Feed(e);
    engine_.Step();
}

void Finger::Tap(Vector2 p) {
    Down(p);
    engine_.Step();
    Up();
}

void Finger::Drag(const std::vector<Vector2>& points) {
    if (points.empty()) return;
    Down(points.front());
    for (size_t i = 1; i < points.size(); ++i) MoveTo(points[i]);
    Up();
}

std::vector<Vector2> Finger::Line(Vector2 from, Vector2 to, int steps) {
    std::vector<Vector2> out;
    // Both ends are included, so 10 steps give 11 points.
    for (int i = 0; i <= steps; ++i)
        out.push_back(Vector2::LerpUnclamped(from, to, static_cast<float>(i) / steps));
    return out;
}

}  // namespace platform::ui::testkit
