// The strip mesh along a stroke path: two vertices across the path at every point, the texture's v
// running from 0 at both ends to 1 in the middle.

#include "games/shapes/PathMeshCreator.h"

#include <cmath>
#include <string>

#include "games/shapes/TraceableObject.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

using platform::Vector2;
using platform::Vector3;

// Turns a stroke path's points into a flat strip mesh and gives it to the renderer on the same
// object. UpdatePathMesh fetches the points and sets the material, while CreatePathMesh does the
// geometry from its arguments and roadWidth alone. The points are in the path's local space, and
// so are the vertices. It does not follow later changes, so it must be called again when the path,
// width or tiling changes.
void PathMeshCreator::UpdatePathMesh() {
    auto* stroke = GetComponent<StrokePath>();
    auto* renderer = GetComponent<platform::MeshRenderer>();
    if (!stroke || !renderer) {
        platform::Log::Warning("PathMeshCreator on " + name() + " needs a stroke path and a mesh renderer");
        return;
    }
    const std::vector<Vector2>& points = stroke->localVertices();
    renderer->mesh = CreatePathMesh(points, stroke->isClosedLoop());
    // A material already assigned is kept, and its texture scale is changed in place.
    if (!renderer->sharedMaterial) renderer->sharedMaterial = platform::Material::Create("PathMesh");
    // The repeat is a whole number, so the texture is not cut off partway. With spacing and tiling
    // at 1, 40 points give 40 * 0.05 = 2 repeats.
    const float repeat = std::nearbyint(spacing * tiling * static_cast<float>(points.size()) * 0.05f);
    renderer->sharedMaterial->mainTextureScale = Vector2(1.0f, repeat);
}

std::shared_ptr<platform::Mesh> PathMeshCreator::CreatePathMesh(const std::vector<Vector2>& points,
                                                                bool isClosed) const {
    auto mesh = std::make_shared<platform::Mesh>();
    mesh->name = "PathMesh";
    const int n = static_cast<int>(points.size());
    if (n < 2) {
        // v is measured against the span n - 1, which one point does not have.
        platform::Log::Warning("PathMeshCreator needs two points for a strip, not " + std::to_string(n));
        return mesh;
    }
    const int vertexCount = 2 * n;
    std::vector<Vector3> vertices(static_cast<size_t>(vertexCount));
    std::vector<Vector2> uvs(static_cast<size_t>(vertexCount));
    std::vector<int> triangles;
    triangles.reserve(static_cast<size_t>(isClosed ? 6 * n : 6 * (n - 1)));
    // Wraps an index in both directions, which a closed path needs at its seam: with five points,
    // at(-1) is point 4 and at(5) is point 0.
    auto at = [&](int i) { return points[static_cast<size_t>(((i % n) + n) % n)]; };
    for (int i = 0; i < n; ++i) {
        Vector2 forward;
        // The direction at a point is the sum of the steps into and out of it, so the strip turns
        // evenly at corners. The ends of an open path have just one such step.
        if (i < n - 1 || isClosed) forward = forward + (at(i + 1) - at(i));
        if (i > 0 || isClosed) forward = forward + (at(i) - at(i - 1));
        // Steps that cancel out or have no length leave a zero direction, and both vertices then
        // fall on the point itself instead of dividing by zero.
        forward = forward.Magnitude() > 0.00001f ? forward.Normalized() : Vector2();
        // A quarter turn counter-clockwise: forward (1, 0) gives left (0, 1), so a width of 1 puts
        // the vertices 0.5 above and 0.5 below the point.
        const Vector2 left(-forward.y, forward.x);
        const Vector2 p = at(i);
        const Vector2 a = p + left * (roadWidth * 0.5f);
        const Vector2 b = p - left * (roadWidth * 0.5f);
        vertices[static_cast<size_t>(2 * i)] = Vector3(a.x, a.y, 0.0f);
        vertices[static_cast<size_t>(2 * i + 1)] = Vector3(b.x, b.y, 0.0f);
        // Five points get v = 0, 0.5, 1, 0.5, 0.
        const float v = 1.0f - std::abs(2.0f * static_cast<float>(i) / static_cast<float>(n - 1) - 1.0f);
        uvs[static_cast<size_t>(2 * i)] = Vector2(0.0f, v);
        uvs[static_cast<size_t>(2 * i + 1)] = Vector2(1.0f, v);
        if (i < n - 1 || isClosed) {
            // Two triangles fill the gap to the next pair: 0, 2, 1 and 1, 2, 3 for the first
            // point. On a closed path of four points the last one gives 6, 8, 7 and 7, 8, 9, which
            // the remainder by 8 turns into 6, 0, 7 and 7, 0, 1, joining the strip to its start.
            for (int k : {2 * i, 2 * i + 2, 2 * i + 1, 2 * i + 1, 2 * i + 2, 2 * i + 3})
                triangles.push_back(k % vertexCount);
        }
    }
    mesh->vertices = std::move(vertices);
    mesh->triangles = std::move(triangles);
    mesh->uv = std::move(uvs);
    return mesh;
}
