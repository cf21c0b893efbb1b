#pragma once
// Where a finger aims at an object on screen: the middle of a UI element's rect through its canvas, else
// the middle of its collider (or its position) through the main camera. Taps and drags made from these
// points go through the real input path, as a child's would.

#include <optional>
#include <string>

#include "platform/math/Math.h"
#include "platform/scene/GameObject.h"

namespace testing_support {

// Screen pixels (y up) of the object's middle; nullopt for a UI element with no canvas above it or a
// world object with no main camera.
std::optional<platform::Vector2> ScreenPointOf(const platform::GameObject* object);
// Whether the point lies inside the screen, `margin` pixels in from every edge.
bool OnScreen(platform::Vector2 screen, float margin = 0.0f);
// A tap on the object's middle, landing on the next frame; false (and nothing tapped) when the object is
// missing, inactive or has no screen point.
bool TapOn(const platform::GameObject* object, int holdFrames = 2);
// Text typed on the keyboard, as the focused input field reads it on the next frame.
void TypeText(const std::string& text);

}  // namespace testing_support
