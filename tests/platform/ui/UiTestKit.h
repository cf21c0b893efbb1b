#pragma once
// Shared pieces of the UI tests: a screen of a given size, an overlay canvas, rect objects and
// fingers fed straight into the input queue (one event per frame, so every phase is seen).

#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/RectTransform.h"
#include "support/TestEngine.h"

namespace platform::ui::testkit {

// Keeps the screen size for the test and puts the old one back.
class ScreenSize {
public:
    ScreenSize(int w, int h) : oldW_(Screen::width()), oldH_(Screen::height()) { Screen::SetSize(w, h); }
    ~ScreenSize() { Screen::SetSize(oldW_, oldH_); }
    ScreenSize(const ScreenSize&) = delete;
    ScreenSize& operator=(const ScreenSize&) = delete;

private:
    int oldW_, oldH_;
};

Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0);
// A rect under `parent` with anchors at `anchor`, the pivot in the middle, this size and position.
RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 size,
                        Vector2 anchoredPosition = {}, Vector2 anchor = {0.5f, 0.5f});
template <class T>
T* Add(RectTransform* rt) {
    return rt->gameObject()->AddComponent<T>();
}

// A finger that goes down, moves and lifts, one engine frame per call.
class Finger {
public:
    Finger(testing_support::TestEngine& engine, long long id = 1) : engine_(engine), id_(id) {}
    void Down(Vector2 p);
    void MoveTo(Vector2 p);
    void Up();
    // Down, held one frame, up.
    void Tap(Vector2 p);
    // Down at the first point, moves through the others one frame each, up at the last.
    void Drag(const std::vector<Vector2>& points);
    // Straight line in `steps` moves.
    static std::vector<Vector2> Line(Vector2 from, Vector2 to, int steps);

private:
    testing_support::TestEngine& engine_;
    long long id_;
    Vector2 at_;
};

// Counts every pointer event it gets.
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
public:
    int downs = 0, ups = 0, clicks = 0, beginDrags = 0, drags = 0, endDrags = 0;
    std::vector<std::string> order;
    void OnPointerDown(PointerEventData&) override {
        ++downs;
        order.push_back("down");
    }
    void OnPointerUp(PointerEventData&) override {
        ++ups;
        order.push_back("up");
    }
    void OnPointerClick(PointerEventData&) override {
        ++clicks;
        order.push_back("click");
    }
    void OnBeginDrag(PointerEventData&) override {
        ++beginDrags;
        order.push_back("begin");
    }
    void OnDrag(PointerEventData&) override { ++drags; }
    void OnEndDrag(PointerEventData&) override {
        ++endDrags;
        order.push_back("end");
    }
};

}  // namespace platform::ui::testkit
