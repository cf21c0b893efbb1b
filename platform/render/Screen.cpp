// Current surface size; 1280x720 until a backend says otherwise.
#include "platform/render/Screen.h"

namespace platform::Screen {

namespace {
int currentWidth = 1280;
int currentHeight = 720;
}  // namespace

int width() { return currentWidth; }
int height() { return currentHeight; }
void SetSize(int w, int h) {
    currentWidth = w < 1 ? 1 : w;
    currentHeight = h < 1 ? 1 : h;
}

}  // namespace platform::Screen
