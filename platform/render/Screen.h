#pragma once
// Size of the drawing surface in pixels; the window or headless backend sets it.

namespace platform {

namespace Screen {
int width();
int height();
// Called by the backend at start and on every resize; sizes below 1 are clamped to 1.
void SetSize(int width, int height);
}  // namespace Screen

}  // namespace platform
