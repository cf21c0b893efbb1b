#pragma once
// Screen points (pixels from the bottom-left) against UI rects, through the rect's canvas: pixels
// for overlay canvases, the canvas camera otherwise.

#include "platform/math/Math.h"

namespace platform::ui {

class RectTransform;

namespace RectTransformUtility {
// The screen point in the rect's local units; false when the rect has no canvas that maps screen points.
bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, Vector2& localPoint);
bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint);
// Where a point of the rect's world space shows on the screen.
Vector2 WorldToScreenPoint(const RectTransform* rect, Vector3 worldPoint);
}  // namespace RectTransformUtility

}  // namespace platform::ui
