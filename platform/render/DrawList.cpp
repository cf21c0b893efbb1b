// Draw list storage and its back-to-front ordering.
#include "platform/render/DrawList.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace platform {

void DrawList::Clear() {
    // The four vectors must be cleared together: items hold offsets into the vertex and index
    // arrays, and order_ holds positions in items_.
    items_.clear();
    order_.clear();
    vertices_.clear();
    indices_.clear();
}

// Call this before appending the item's geometry, because the current array sizes are recorded as
// its starting offsets. The counts stay 0 until the caller sets them, and the returned reference
// may dangle once another item is added.
DrawItem& DrawList::NewItem(const DrawItemDesc& desc) {
    DrawItem& item = items_.emplace_back();
    item.texture = desc.texture ? desc.texture : Texture::White();
    item.sortingLayer = desc.sortingLayer;
    item.sortingOrder = desc.sortingOrder;
    item.z = desc.z;
    item.hierarchyOrder = desc.hierarchyOrder;
    item.maskInteraction = desc.maskInteraction;
    item.blend = desc.blend;
    item.isMask = desc.isMask;
    item.alphaCutoff = desc.alphaCutoff;
    item.maskRange = desc.maskRange;
    item.firstVertex = static_cast<std::uint32_t>(vertices_.size());
    item.firstIndex = static_cast<std::uint32_t>(indices_.size());
    order_.push_back(static_cast<std::uint32_t>(items_.size() - 1));
    return item;
}

int DrawList::Add(const DrawItemDesc& desc, std::span<const DrawVertex> vertices,
                  std::span<const std::uint32_t> indices) {
    // Everything is checked before NewItem runs, so a rejected call leaves the list unchanged.
    if (vertices.empty() || indices.size() < 3) return -1;
    for (std::uint32_t i : indices) {
        if (i >= vertices.size()) {
            Log::Warning("DrawList item with an index past its vertices dropped");
            return -1;
        }
    }
    DrawItem& item = NewItem(desc);
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // An incomplete last triangle is cut off: 8 indices keep 6. The range check above still covers
    // the ones cut.
    const size_t whole = indices.size() - indices.size() % 3;
    indices_.insert(indices_.end(), indices.begin(), indices.begin() + static_cast<std::ptrdiff_t>(whole));
    item.vertexCount = static_cast<std::uint32_t>(vertices.size());
    item.indexCount = static_cast<std::uint32_t>(whole);
    return static_cast<int>(items_.size() - 1);
}

int DrawList::AddQuad(const DrawItemDesc& desc, const DrawVertex (&corners)[4]) {
    return AddQuads(desc, std::span<const DrawVertex>(corners, 4));
}

int DrawList::AddQuads(const DrawItemDesc& desc, std::span<const DrawVertex> corners) {
    // Corners beyond the last full quad are ignored, so 10 corners make 2 quads.
    const size_t quads = corners.size() / 4;
    if (quads == 0) return -1;
    DrawItem& item = NewItem(desc);
    vertices_.insert(vertices_.end(), corners.begin(),
                     corners.begin() + static_cast<std::ptrdiff_t>(quads * 4));
    for (std::uint32_t q = 0; q < quads; ++q) {
        // Indices count from the item's own first vertex, so the second quad has v = 4 and gives
        // 4, 5, 6 and 4, 6, 7 wherever the item starts in the shared array.
        const std::uint32_t v = q * 4;
        // bottom-left, top-left, top-right / bottom-left, top-right, bottom-right
        const std::uint32_t tri[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
        indices_.insert(indices_.end(), tri, tri + 6);
    }
    item.vertexCount = static_cast<std::uint32_t>(quads * 4);
    item.indexCount = static_cast<std::uint32_t>(quads * 6);
    return static_cast<int>(items_.size() - 1);
}

bool DrawList::DrawsBefore(const DrawItem& a, const DrawItem& b) {
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    // Reversed against the other tests because larger z is further back: z 3 draws before z 1.
    if (a.z != b.z) return a.z > b.z;
    return a.hierarchyOrder < b.hierarchyOrder;
}

void DrawList::Sort() {
    // Only the index list is reordered, so the item numbers returned by the Add methods remain
    // valid. The stable sort keeps items that tie on every key in the order they were added.
    std::stable_sort(order_.begin(), order_.end(),
                     [this](std::uint32_t x, std::uint32_t y) { return DrawsBefore(items_[x], items_[y]); });
}

}  // namespace platform
