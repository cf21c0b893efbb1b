#pragma once
// Clips the graphics below this element to its rect, for drawing and for pointer hits (scroll
// views). Clipping works in the canvas's plane, so a rotated mask clips by its bounding box.

#include "platform/scene/Component.h"

namespace platform::ui {

class RectMask2D : public Component {};

}  // namespace platform::ui
