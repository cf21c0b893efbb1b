#pragma once
// Builds the render test scene in the current engine (camera included); see RenderTestScene.cpp.

namespace platform {
void BuildRenderTestScene();
}
