#pragma once
// Turns touches (and the mouse, which stands in as finger 0) into pointer events. Early in each
// frame every pointer is raycast: first against the canvases, top canvas first and later siblings
// above earlier ones; only where no UI element takes it, against world colliders through the
// camera's Physics2DRaycaster. The top-most hit gets the events (down, up, click, drags, enter and
// exit go to it or the nearest parent that handles them), so a UI element above consumes the touch
// and the world beneath never sees it. Game code that reads touches directly asks IsPointerOverUI.

#include <vector>

#include "platform/math/Math.h"
#include "platform/ui/PointerEventData.h"

namespace platform {
class GameObject;
}

namespace platform::ui {

namespace EventSystem {
// Whether this frame's raycast of the pointer (a touch's finger id; -1: any pointer) hit a UI element.
bool IsPointerOverUI(int pointerId = -1);
// The top-most UI element at a screen point (pixels from the bottom-left); invalid when none.
RaycastResult RaycastUI(Vector2 screenPoint);
// UI first, then world colliders: what a pointer at this point would hit.
RaycastResult Raycast(Vector2 screenPoint);
// Every UI element at the point, top-most first (groups that do not block are left out).
std::vector<RaycastResult> RaycastAllUI(Vector2 screenPoint);

// The pointer's data this frame, or null when the finger is not down (nor lifted this frame).
const PointerEventData* GetPointer(int pointerId);

// The selected object (an input field being typed into); selecting calls OnDeselect on the old one
// and OnSelect on the new one.
GameObject* currentSelectedGameObject();
void SetSelectedGameObject(GameObject* go);

// Pixels a pointer must move before a drag begins.
int pixelDragThreshold();
void SetPixelDragThreshold(int pixels);

// Off: no pointer events at all (touches still reach code that reads them directly).
bool enabled();
void SetEnabled(bool on);

// Engine use (EarlyFrame, after input) and tests: lays out the canvases and sends this frame's events.
void Process();
// Forgets every pointer and the selection (each engine start does this).
void Reset();
}  // namespace EventSystem

}  // namespace platform::ui
