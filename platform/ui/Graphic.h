#pragma once
// Base of everything a canvas draws (images, texts): colour, raycast target and the mesh it builds
// in its rect's local space each frame. The canvas multiplies the colour, the selectable tint and
// the canvas groups' alpha into the vertices.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/DrawList.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"

namespace platform::ui {

class Canvas;
class RectTransform;

// Triangles in a graphic's local space, one part per texture.
struct UIMesh {
    struct Part {
        std::shared_ptr<Texture> texture;  // null draws white
        std::vector<DrawVertex> vertices;
        std::vector<std::uint32_t> indices;  // relative to the part's vertices
    };
    std::vector<Part> parts;

    Part& PartFor(const std::shared_ptr<Texture>& texture);
    // Corners bottom-left, top-left, top-right, bottom-right; uvs likewise (v down the rows).
    void AddQuad(const std::shared_ptr<Texture>& texture, const Vector2 (&pos)[4], const Vector2 (&uv)[4],
                 Color color = Color::White());
    void AddRect(const std::shared_ptr<Texture>& texture, const Rect& r, Vector2 uvMin, Vector2 uvMax,
                 Color color = Color::White());
    void Clear() { parts.clear(); }
};

class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }

    // Takes pointer hits (the event system's top-most target).
    bool raycastTarget = true;

    // Null (with one warning) when the object was created with a plain transform.
    RectTransform* rectTransform() const;
    // The nearest canvas on this object or above it.
    Canvas* canvas() const;

    // Tint laid over the colour by button states; fades to `target` over `duration` of real time.
    void CrossFadeColor(Color target, float duration);
    Color tint() const;

    // The mesh in local units (the rect around the pivot).
    virtual void PopulateMesh(UIMesh& mesh) = 0;
    // Whether a point in local units takes the hit; the rect by default.
    virtual bool IsRaycastLocationValid(Vector2 localPoint) const;

private:
    Color color_ = Color::White();
    Color tintFrom_ = Color::White();
    Color tintTo_ = Color::White();
    float tintStart_ = 0;
    float tintDuration_ = 0;
    mutable bool warnedNoRect_ = false;
};

}  // namespace platform::ui
