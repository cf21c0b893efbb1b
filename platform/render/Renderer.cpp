// Renderer base: sorting layer lookup, per-renderer material copies; installs the frame build.
#include "platform/render/Renderer.h"

#include "platform/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"

namespace platform {

namespace {
// Draw lists are rebuilt late in the Render phase so other Render hooks (e.g. immediate lines) go first.
EngineModule renderModule("render", [](Engine& engine) {
    engine.AddFrameHook(
        FramePhase::Render, [] { RenderSystem::BuildFrame(); }, 1000);
});
}  // namespace

void Renderer::SetSortingLayerName(const std::string& name) {
    if (name == sortingLayerName_) return;
    sortingLayerName_ = name;
    sortingLayerIndex_ = SortingLayer::NameToIndex(name);
}

Material* Renderer::material() {
    if (!sharedMaterial) {
        sharedMaterial = Material::Create(name() + " (Instance)");
        ownMaterial_ = true;
    } else if (!ownMaterial_) {
        sharedMaterial = sharedMaterial->Clone();
        sharedMaterial->name += " (Instance)";
        ownMaterial_ = true;
    }
    return sharedMaterial.get();
}

Bounds Renderer::bounds() const {
    Bounds b;
    if (transform()) b.center = transform()->position();
    return b;
}

bool Renderer::isVisible() const { return isActiveAndEnabled(); }

}  // namespace platform
