#pragma once
// One frame's triangles, each item tagged with where it sorts (layer, order, depth, hierarchy) and how
// it meets sprite masks. Renderers fill it during the Render phase; a backend draws it sorted.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/Texture.h"

namespace platform {

struct DrawVertex {
    Vector3 position;  // world units (world list) or pixels, y up (screen list)
    Vector2 uv;        // u right, v down the texture rows
    Color color;
};

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

enum class BlendMode { Alpha, Additive };

// Which renderers a mask affects: all of them, or those sorting after `back` up to and including `front`.
struct MaskRange {
    bool custom = false;
    SortingKey front;
    SortingKey back;
    bool Affects(SortingKey key) const { return !custom || (back < key && key <= front); }
};

struct DrawItem {
    std::shared_ptr<Texture> texture;  // never null once added (white stands in)
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
    std::uint32_t firstIndex = 0;  // into DrawList::indices(); values are relative to firstVertex
    std::uint32_t indexCount = 0;
    int sortingLayer = 0;  // draw-order index (SortingLayer::NameToIndex)
    int sortingOrder = 0;
    float z = 0.0f;  // larger z is further back
    std::uint64_t hierarchyOrder = 0;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
    BlendMode blend = BlendMode::Alpha;
    // A mask item draws nothing; its texture alpha above alphaCutoff marks the area its range sees.
    bool isMask = false;
    float alphaCutoff = 0.2f;
    MaskRange maskRange;

    SortingKey key() const { return {sortingLayer, sortingOrder}; }
};

// What a renderer fills in for each item it adds.
struct DrawItemDesc {
    std::shared_ptr<Texture> texture;
    int sortingLayer = 0;
    int sortingOrder = 0;
    float z = 0.0f;
    std::uint64_t hierarchyOrder = 0;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
    BlendMode blend = BlendMode::Alpha;
    bool isMask = false;
    float alphaCutoff = 0.2f;
    MaskRange maskRange;
};

class DrawList {
public:
    void Clear();
    // Adds triangles; indices are relative to the first of the given vertices. Bad indices drop the item.
    // Returns the item's index, or -1 when nothing was added.
    int Add(const DrawItemDesc& desc, std::span<const DrawVertex> vertices,
            std::span<const std::uint32_t> indices);
    // Two triangles over four corners given as bottom-left, top-left, top-right, bottom-right.
    int AddQuad(const DrawItemDesc& desc, const DrawVertex (&corners)[4]);
    // Adds several quads (4 vertices each, same corner order) as one item.
    int AddQuads(const DrawItemDesc& desc, std::span<const DrawVertex> corners);

    // Orders items back to front: layer, order in layer, depth (larger z first), hierarchy order, then
    // the order they were added.
    void Sort();
    static bool DrawsBefore(const DrawItem& a, const DrawItem& b);

    const std::vector<DrawItem>& items() const { return items_; }
    // Item indices in draw order; valid after Sort (before it, the order of adding).
    const std::vector<std::uint32_t>& order() const { return order_; }
    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    bool empty() const { return items_.empty(); }
    size_t size() const { return items_.size(); }

private:
    DrawItem& NewItem(const DrawItemDesc& desc);

    std::vector<DrawItem> items_;
    std::vector<std::uint32_t> order_;
    std::vector<DrawVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

// Maps world units to pixels (x right, y up from the bottom-left): pixel = linear * p + offset.
struct ViewTransform {
    float a = 1, b = 0, c = 0, d = 1;  // [a c; b d]
    float tx = 0, ty = 0;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    static ViewTransform Identity() { return {}; }
};

// Everything a backend needs to draw one frame.
struct RenderFrame {
    int width = 0;  // pixels
    int height = 0;
    Color background = Color::Black();
    const DrawList* world = nullptr;  // world units, through `view`
    ViewTransform view;
    const DrawList* screen = nullptr;  // pixels, y up, drawn after the world (UI canvas)
};

}  // namespace platform
