// Mesh drawing; triangles with indices out of range are skipped, with one warning per mesh.
#include "platform/render/MeshRenderer.h"

#include "platform/log/Log.h"
#include "platform/scene/Transform.h"

namespace platform {

// Draws a mesh by moving its vertices to world space and passing on the triangles whose indices
// are valid. Both bounds and Draw read the mesh and transform anew on each call, so edits to
// either show up without any notification.
Bounds MeshRenderer::bounds() const {
    if (!mesh || mesh->vertices.empty() || !transform()) return Renderer::bounds();
    const Matrix4x4& m = transform()->localToWorldMatrix();
    Bounds b{m.MultiplyPoint(mesh->vertices[0]), {}};
    // Transforming each vertex, not just the corners of the local box, keeps the box tight when
    // the object is rotated.
    for (const auto& v : mesh->vertices) b.Encapsulate(m.MultiplyPoint(v));
    return b;
}

void MeshRenderer::Draw(DrawList& list, const DrawItemDesc& base) {
    if (!mesh || mesh->vertices.empty() || mesh->triangles.size() < 3 || !transform()) return;
    const Color tint = color * MaterialColor();
    // Vertex colours are multiplied by the tint, so zero alpha here hides the whole mesh.
    if (tint.a <= 0) return;
    const Matrix4x4& m = transform()->localToWorldMatrix();
    static std::vector<DrawVertex> verts;  // scratch, main thread only
    static std::vector<std::uint32_t> indices;
    verts.resize(mesh->vertices.size());
    for (size_t i = 0; i < verts.size(); ++i) {
        // The uv and colour lists may be shorter than the vertex list.
        const Vector2 uv = i < mesh->uv.size() ? mesh->uv[i] : Vector2{};
        const Color c = i < mesh->colors.size() ? mesh->colors[i] * tint : tint;
        verts[i] = {m.MultiplyPoint(mesh->vertices[i]), uv, c};
    }
    indices.clear();
    // One or two leftover indices at the end are ignored.
    for (size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
        const int a = mesh->triangles[i], b = mesh->triangles[i + 1], c = mesh->triangles[i + 2];
        const int n = static_cast<int>(verts.size());
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
            // Only the last mesh warned about is remembered.
            if (warnedFor_ != mesh.get()) {
                Log::Warning("Mesh triangle index out of range, triangle skipped: " + mesh->name);
                warnedFor_ = mesh.get();
            }
            continue;
        }
        indices.insert(indices.end(), {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b),
                                       static_cast<std::uint32_t>(c)});
    }
    DrawItemDesc d = base;
    d.texture = texture ? texture : (sharedMaterial ? sharedMaterial->mainTexture : nullptr);
    list.Add(d, verts, indices);
}

}  // namespace platform
