#pragma once
// Procedural geometry: vertices, texture coordinates (u right, v down the texture rows, as
// Sprite::UvAt gives them), optional per-vertex colours and triangles as vertex index triples.

#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;     // empty: every vertex samples (0, 0)
    std::vector<Color> colors;   // empty: white
    std::vector<int> triangles;  // three indices per triangle

    void Clear() {
        vertices.clear();
        uv.clear();
        colors.clear();
        triangles.clear();
    }
    // Local-space box of the vertices.
    Bounds bounds() const {
        if (vertices.empty()) return {};
        Bounds b{vertices[0], {}};
        for (const auto& v : vertices) b.Encapsulate(v);
        return b;
    }
};

}  // namespace platform
