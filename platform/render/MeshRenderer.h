#pragma once
// Draws a procedural mesh at its object's transform, tinted, with a texture (its own, else the
// material's main texture, else plain white).

#include <memory>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace platform {

class MeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> mesh;
    Color color = Color::White();
    std::shared_ptr<Texture> texture;

    Bounds bounds() const override;
    void Draw(DrawList& list, const DrawItemDesc& base) override;

private:
    const Mesh* warnedFor_ = nullptr;
};

}  // namespace platform
