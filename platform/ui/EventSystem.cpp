// Pointer processing: per touch, raycast (UI, then world), then press, drag, release, enter and exit.
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <map>

#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2DRaycaster.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

namespace {

// Turns the frame's touches into handler calls on scene objects. Process keeps one Pointer per
// finger id in the shared State, raycasts at the touch position and passes the result to
// ProcessPress, ProcessDrag or ProcessRelease according to the touch phase. The press stores which
// objects take the press and the drag, and the later steps work from those, so a drag keeps its
// receiver when the finger slides off it. A lifted pointer stays in the map until the next
// Process. Handlers may destroy objects, so stored references are read again between calls.
constexpr float kDoubleClickSeconds = 0.3f;

struct Pointer {
    PointerEventData data;
    Ref<GameObject> lastPress;
    bool released = false;  // lifted this frame; forgotten at the next Process
};

struct State {
    std::map<int, Pointer> pointers;
    Ref<GameObject> selected;
    bool selecting = false;
    int dragThreshold = 10;
    bool enabled = true;
};

State& S() {
    static State s;
    return s;
}

EngineModule eventModule("ui events", [](Engine& engine) {
    EventSystem::Reset();
    engine.AddFrameHook(
        FramePhase::EarlyFrame, [] { EventSystem::Process(); }, -50);
});

// The object that takes the events of a hit: none inside a group that is not interactable.
GameObject* Target(const RaycastResult& r) { return r.blockedByGroup ? nullptr : r.gameObject.get(); }

// The main camera is tried first, then the others in allCameras order. The first camera whose
// raycaster finds a collider decides, so camera order outranks the distance of hits seen by
// different cameras.
RaycastResult RaycastWorld(Vector2 screen) {
    std::vector<Camera*> cameras;
    if (Camera* main = Camera::main()) cameras.push_back(main);
    for (Camera* c : Camera::allCameras())
        if (c != Camera::main()) cameras.push_back(c);
    for (Camera* cam : cameras) {
        if (!cam || !cam->isActiveAndEnabled()) continue;
        const auto* raycaster = cam->GetComponent<Physics2DRaycaster>();
        if (!raycaster || !raycaster->isActiveAndEnabled()) continue;
        if (Collider2D* hit = raycaster->RaycastScreen(screen)) {
            RaycastResult r;
            r.gameObject = hit->gameObject();
            r.collider = hit;
            r.screenPosition = screen;
            r.worldPosition = cam->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
            return r;
        }
    }
    return {};
}

// Cheap test against the rect's world box first: inverting every element's matrix is what costs.
bool NearRect(const Graphic* g, const Vector3& world) {
    const auto* rt = dynamic_cast<const RectTransform*>(g->transform());
    if (!rt) return false;
    Vector3 c[4];
    rt->GetWorldCorners(c);
    // A rotated rect has its corners in no fixed order along x and y, so the box takes the
    // extremes of the four. It covers at least the rect; the exact test follows in
    // IsRaycastLocationValid.
    const float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}),
                x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
                y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    // Rounding must not drop a point on the edge, so the box grows by a thousandth of its longer
    // side, at least 0.001: a 200 by 50 box gets 0.2.
    const float slack = 1e-3f * std::max(1.0f, std::max(x1 - x0, y1 - y0));
    return world.x >= x0 - slack && world.x <= x1 + slack && world.y >= y0 - slack && world.y <= y1 + slack;
}

// Moves the pointer from the object it was over to `entered`; either may be null. From A/B/C to
// A/D the common parent is A, so C and B get the exit, D gets the enter and A hears nothing. With
// one side null there is no common parent, and the other side's whole chain is told.
void HandleEnterExit(PointerEventData& data, GameObject* entered) {
    GameObject* old = data.pointerEnter.get();
    if (old == entered) return;
    // Objects both chains share keep the pointer: only the parts below the common parent change.
    const Transform* common = nullptr;
    if (old && entered)
        for (const Transform* t = old->transform(); t && !common; t = t->parent())
            if (entered->transform() == t || entered->transform()->IsChildOf(t)) common = t;
    if (old) {
        // The chain is gathered before the first call, because a handler may destroy or reparent
        // objects and break the walk up the parents.
        std::vector<Ref<GameObject>> chain;
        for (const Transform* t = old->transform(); t && t != common; t = t->parent())
            chain.emplace_back(t->gameObject());
        for (const Ref<GameObject>& g : chain)
            if (g) ExecuteEvents::Execute(g.get(), data, &IPointerExitHandler::OnPointerExit);
    }
    // Set between the two rounds: exit handlers still read the old object here, enter handlers the
    // new one.
    data.pointerEnter = entered;
    if (entered) {
        std::vector<Ref<GameObject>> chain;
        for (const Transform* t = entered->transform(); t && t != common; t = t->parent())
            chain.emplace_back(t->gameObject());
        for (const Ref<GameObject>& g : chain)
            if (g) ExecuteEvents::Execute(g.get(), data, &IPointerEnterHandler::OnPointerEnter);
    }
}

void ProcessPress(Pointer& p) {
    PointerEventData& data = p.data;
    data.eligibleForClick = true;
    data.delta = {};
    data.dragging = false;
    // Restored on each press, so a handler that turns the threshold off in
    // OnInitializePotentialDrag does so for this press alone.
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    GameObject* hit = Target(data.pointerCurrentRaycast);
    HandleEnterExit(data, hit);

    // Null when neither the hit nor a parent handles selection, so pressing elsewhere clears the
    // selection.
    GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(hit);
    EventSystem::SetSelectedGameObject(selectable);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy(hit, data, &IPointerDownHandler::OnPointerDown);
    // An object that handles clicks but not downs must still count as pressed, or ProcessRelease
    // would have nothing to match its click handler against.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    const float now = Time::unscaledTime();
    if (pressed && p.lastPress.get() == pressed && now - data.clickTime < kDoubleClickSeconds)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.clickTime = now;
    p.lastPress = pressed;
    data.pointerPress = pressed;
    data.rawPointerPress = hit;
    // Looked up apart from the pressed object: a button inside a scroll row can take the press
    // while the row takes the drag.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    if (GameObject* drag = data.pointerDrag.get())
        ExecuteEvents::Execute(drag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.get();
    if (!drag || !data.IsPointerMoving()) return;
    if (!data.dragging) {
        const float threshold = static_cast<float>(S().dragThreshold);
        const Vector2 moved = data.position - data.pressPosition;
        // Squares are compared, which spares a root: with a threshold of 10, a move of (6, 8)
        // gives 100 and starts the drag, while (6, 7) gives 85 and does not.
        if (!data.useDragThreshold || moved.SqrMagnitude() >= threshold * threshold) {
            ExecuteEvents::Execute(drag, data, &IBeginDragHandler::OnBeginDrag);
            data.dragging = true;
        }
    }
    if (!data.dragging) return;
    // A drag takes the pointer from the pressed object: it never gets its click.
    if (GameObject* pressed = data.pointerPress.get(); pressed && pressed != data.pointerDrag.get()) {
        // Up is sent here, and clearing pointerPress keeps ProcessRelease from sending it again.
        // An object that is both pressed and dragged skips this block and stays eligible for a
        // click.
        ExecuteEvents::Execute(pressed, data, &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    if (GameObject* d = data.pointerDrag.get()) ExecuteEvents::Execute(d, data, &IDragHandler::OnDrag);
}

void ProcessRelease(PointerEventData& data) {
    if (GameObject* pressed = data.pointerPress.get())
        ExecuteEvents::Execute(pressed, data, &IPointerUpHandler::OnPointerUp);
    // Looked up under the release point, so sliding off the pressed object before lifting gives no
    // click.
    GameObject* clickHandler =
        ExecuteEvents::GetEventHandler<IPointerClickHandler>(Target(data.pointerCurrentRaycast));
    if (GameObject* pressed = data.pointerPress.get();
        pressed && pressed == clickHandler && data.eligibleForClick)
        ExecuteEvents::Execute(pressed, data, &IPointerClickHandler::OnPointerClick);
    if (GameObject* drag = data.pointerDrag.get(); drag && data.dragging)
        ExecuteEvents::Execute(drag, data, &IEndDragHandler::OnEndDrag);
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
    data.dragging = false;
    HandleEnterExit(data, nullptr);
}

}  // namespace

namespace EventSystem {

std::vector<RaycastResult> RaycastAllUI(Vector2 screen) {
    std::vector<RaycastResult> out;
    std::vector<Canvas*> canvases = Canvas::RootCanvases();
    std::vector<CanvasElement> elements;
    // Both lists are walked backwards so that the result runs from top to bottom; RaycastUI relies
    // on this when it takes the front.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        if (canvas->renderMode == RenderMode::WorldSpace && !canvas->eventCamera()) continue;
        const Vector3 world = canvas->ScreenToWorld(screen);
        elements.clear();
        canvas->CollectElements(elements);
        for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
            const Graphic* g = e->graphic;
            if (!g->raycastTarget || !e->blocksRaycasts) continue;
            if (e->clipped && !e->clip.Contains({world.x, world.y})) continue;
            if (!NearRect(g, world)) continue;
            const Vector3 local = g->transform()->InverseTransformPoint(world);
            if (!g->IsRaycastLocationValid({local.x, local.y})) continue;
            RaycastResult r;
            r.gameObject = g->gameObject();
            r.canvas = canvas;
            r.screenPosition = screen;
            r.worldPosition = world;
            r.isUI = true;
            // The hit is kept even when its group is not interactable: Target then yields no
            // receiver, yet the element still hides the ones below it.
            r.blockedByGroup = !e->interactable;
            out.push_back(r);
        }
    }
    return out;
}

RaycastResult RaycastUI(Vector2 screen) {
    std::vector<RaycastResult> all = RaycastAllUI(screen);
    return all.empty() ? RaycastResult{} : all.front();
}

RaycastResult Raycast(Vector2 screen) {
    RaycastResult ui = RaycastUI(screen);
    return ui.isValid() ? ui : RaycastWorld(screen);
}

bool IsPointerOverUI(int pointerId) {
    for (const auto& [id, p] : S().pointers)
        if ((pointerId < 0 || id == pointerId) && p.data.pointerCurrentRaycast.isUI) return true;
    return false;
}

const PointerEventData* GetPointer(int pointerId) {
    auto it = S().pointers.find(pointerId);
    return it == S().pointers.end() ? nullptr : &it->second.data;
}

GameObject* currentSelectedGameObject() { return S().selected.get(); }

void SetSelectedGameObject(GameObject* go) {
    State& s = S();
    // A select or deselect handler that calls back in here is ignored; otherwise two objects could
    // keep taking the selection from each other without end.
    if (s.selecting || s.selected.get() == go) return;
    s.selecting = true;
    BaseEventData data;
    const Ref<GameObject> old = s.selected;
    s.selected = go;
    if (GameObject* o = old.get()) ExecuteEvents::Execute(o, data, &IDeselectHandler::OnDeselect);
    if (go) ExecuteEvents::Execute(go, data, &ISelectHandler::OnSelect);
    s.selecting = false;
}

int pixelDragThreshold() { return S().dragThreshold; }
// The drag test squares this value, so without the clamp -10 would act like 10.
void SetPixelDragThreshold(int pixels) { S().dragThreshold = std::max(0, pixels); }

bool enabled() { return S().enabled; }
void SetEnabled(bool on) { S().enabled = on; }

void Process() {
    State& s = S();
    // Done first, so that GetPointer can serve a lifted finger's final data until now and a reused
    // finger id starts as a new pointer.
    std::erase_if(s.pointers, [](const auto& kv) { return kv.second.released; });
    if (!s.enabled) {
        // Switching off lets go of the fingers still down once, and the next call erases them. If
        // one is still held when the system is switched on again, it counts as new and starts with
        // a press.
        for (auto& [id, p] : s.pointers) {
            ProcessRelease(p.data);
            p.released = true;
        }
        return;
    }
    // Layout comes before the raycasts, which test against the rects it produces.
    Canvas::UpdateAll();
    const std::vector<Touch>& touches = Input::touches();
    for (const Touch& touch : touches) {
        auto [it, isNew] = s.pointers.try_emplace(touch.fingerId);
        Pointer& p = it->second;
        PointerEventData& data = p.data;
        data.pointerId = touch.fingerId;
        // Must be taken before position is overwritten. A new pointer has no earlier position, so
        // its delta is zero.
        data.delta = isNew ? Vector2{} : touch.position - data.position;
        data.position = touch.position;
        data.used = false;
        data.pointerCurrentRaycast = Raycast(touch.position);
        switch (touch.phase) {
            case TouchPhase::Began:
                ProcessPress(p);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (isNew) {  // a finger the system never saw go down: start it here
                    ProcessPress(p);
                    break;
                }
                HandleEnterExit(data, Target(data.pointerCurrentRaycast));
                ProcessDrag(data);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                // The last movement is delivered before the release, so the drag ends where the
                // finger did. A finger first seen at its end was not pressed, and the release
                // finds nothing to send.
                if (!isNew) ProcessDrag(data);
                ProcessRelease(data);
                p.released = true;
                break;
        }
    }
    // Fingers that vanished without an end (input reset) are let go.
    for (auto& [id, p] : s.pointers) {
        if (p.released) continue;
        const bool present = std::any_of(touches.begin(), touches.end(),
                                         [id = id](const Touch& t) { return t.fingerId == id; });
        if (!present) {
            ProcessRelease(p.data);
            p.released = true;
        }
    }
}

void Reset() {
    State& s = S();
    // Unlike SetEnabled(false), this drops pointers and selection without sending any up, exit or
    // deselect calls.
    s.pointers.clear();
    s.selected.Reset();
    s.selecting = false;
    s.dragThreshold = 10;
    s.enabled = true;
}

}  // namespace EventSystem

}  // namespace platform::ui
