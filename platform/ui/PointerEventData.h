#pragma once
// What the event system tells a handler about one pointer (a finger, or the mouse standing in for
// finger 0): where it is, where it went down, what it hit and which objects took its press and drag.

#include "platform/math/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace platform {
class Collider2D;
}

namespace platform::ui {

class Canvas;

// Data of events that are not about a pointer (selection).
struct BaseEventData {
    virtual ~BaseEventData() = default;
    bool used = false;
    void Use() { used = true; }
};

// What a pointer lies over: a UI element of a canvas, or (below every canvas) a world collider.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Canvas> canvas;        // set for UI hits
    Ref<Collider2D> collider;  // set for world hits
    Vector2 screenPosition;
    Vector3 worldPosition;  // the hit in the canvas's (or the world's) space
    bool isUI = false;
    // The UI element lies inside a canvas group that is not interactable: it blocks, but takes nothing.
    bool blockedByGroup = false;
    bool isValid() const { return static_cast<bool>(gameObject); }
};

struct PointerEventData : BaseEventData {
    int pointerId = 0;      // the touch's finger id
    Vector2 position;       // pixels from the bottom-left
    Vector2 delta;          // since the previous frame
    Vector2 pressPosition;  // where the pointer went down
    float clickTime = 0;    // real time of the last click
    int clickCount = 0;     // consecutive clicks (a double tap gives 2)
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;  // a handler of InitializePotentialDrag may switch it off

    Ref<GameObject> pointerEnter;     // the object the pointer is over
    Ref<GameObject> pointerPress;     // the object that took the press (down handler, else click handler)
    Ref<GameObject> rawPointerPress;  // the object hit by the press, handler or not
    Ref<GameObject> pointerDrag;      // the object that takes drag events
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
};

}  // namespace platform::ui
