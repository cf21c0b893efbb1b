#pragma once
// Authoring aid: turns the stroke path on the same object into a textured strip mesh (a road along the
// path) for the mesh renderer beside it. Nothing calls it while the game runs.

#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

class PathMeshCreator : public platform::Component {
public:
    float spacing = 1.0f;
    float roadWidth = 1.0f;
    float tiling = 1.0f;

    // Rebuilds the renderer's mesh from the path and sets the texture's repeat along the strip.
    void UpdatePathMesh();
    // 2n vertices and texture coordinates, 6(n - 1) triangle indices (6n when closed). Fewer than two
    // points make no strip: an empty mesh, with a warning.
    std::shared_ptr<platform::Mesh> CreatePathMesh(const std::vector<platform::Vector2>& points,
                                                   bool isClosed) const;
};
