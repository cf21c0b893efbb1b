// Grid layout of child objects.

#include "core/UtilLayoutGroup.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/CollectionExtensions.h"
#include "gamekit/EditorHomePositionUtil.h"
#include "platform/log/Log.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Transform.h"

namespace {

constexpr int kShuffleTries = 100;
constexpr float kColliderPadding = 0.85f;

struct Size2 {
    float w = 0.0f;
    float h = 0.0f;
    void Grow(float width, float height) {
        w = std::max(w, width);
        h = std::max(h, height);
    }
};

void GrowByColliders(Size2& size, platform::GameObject* go) {
    for (auto* box : go->GetComponentsInChildren<platform::BoxCollider2D>()) {
        const platform::Vector3 s = box->bounds().size();
        size.Grow(s.x, s.y);
    }
}

Size2 Measure(platform::GameObject* go, bool collidersOnly) {
    Size2 size;
    if (collidersOnly) {
        GrowByColliders(size, go);
        return size;
    }
    for (auto* sprite : go->GetComponentsInChildren<platform::SpriteRenderer>()) {
        const platform::Vector3 s = sprite->bounds().size();
        size.Grow(s.x, s.y);
    }
    if (size.w == 0.0f || size.h == 0.0f) {
        // Every text is measured as the same wide letter, so short words do not give narrow cells.
        for (auto* text : go->GetComponentsInChildren<platform::TextMesh>()) {
            std::string kept = std::exchange(text->text, std::string(1, 'W'));
            const platform::Vector3 s = text->textBounds().size();
            size.Grow(s.x, s.y);
            text->text = std::move(kept);
        }
    }
    if (size.w == 0.0f || size.h == 0.0f) GrowByColliders(size, go);
    return size;
}

}  // namespace

void UtilLayoutGroup::LoadChildren() {
    objs.clear();
    allobjs.clear();
    for (platform::Transform* child : transform()->children()) {
        platform::GameObject* go = child->gameObject();
        allobjs.emplace_back(go);
        if (go->activeSelf()) objs.emplace_back(go);
    }
}

void UtilLayoutGroup::ShuffleChildren() {
    if (objs.empty()) LoadChildren();
    if (objs.empty()) {
        platform::Log::Warning("UtilLayoutGroup.ShuffleChildren: " + gameObject()->name +
                               " has no active child");
        return;
    }
    const platform::Ref<platform::GameObject> first = objs.front();
    for (int i = 0; i < kShuffleTries; ++i) {
        auto copy = objs;
        CollectionExtensions::Shuffle(copy);
        if (!(copy.front() == first)) {
            objs = std::move(copy);
            return;
        }
    }
}

std::vector<EditorHomePositionUtil*> UtilLayoutGroup::GetChildren() const {
    return GetComponentsInChildren<EditorHomePositionUtil>();
}

void UtilLayoutGroup::LayoutObjects() {
    if (objs.empty()) LoadChildren();
    struct Cell {
        platform::GameObject* go;
        int col, row;
    };
    std::vector<Cell> cells;
    int col = 0, row = 0;
    float firstRowWidth = 0.0f, cellWidth = 0.0f, rowHeight = 0.0f, totalHeight = 0.0f;
    for (size_t i = 0; i < objs.size(); ++i) {
        platform::GameObject* go = objs[i].get();
        if (!go) continue;  // destroyed since the list was made
        if (forceUseBoxColliderSize) padding = {0.0f, 0.0f};
        const Size2 size = Measure(go, forceUseBoxColliderSize);
        cells.push_back({go, col, row});
        if (row == 0) {
            firstRowWidth += size.w + padding.x / 2.0f;
            if (size.h > totalHeight) {
                rowHeight = size.h;
                totalHeight = size.h;
            }
            cellWidth = std::max(cellWidth, size.w);
        }
        // No row is opened after the last object.
        if (wrap >= 1 && col >= wrap - 1 && i + 1 < objs.size()) {
            ++row;
            col = 0;
            totalHeight = rowHeight + totalHeight + padding.y / 2.0f;
        } else {
            ++col;
        }
        if (padBoxColliders) {
            for (auto* box : go->GetComponentsInChildren<platform::BoxCollider2D>())
                box->size = box->size * kColliderPadding;
        }
    }
    if (cells.empty()) return;

    cellWidth += padding.x / 2.0f;
    float cellHeight = rowHeight + padding.y / 2.0f;
    float totalWidth = firstRowWidth;
    if (forceSquareUsingWidth) {
        cellHeight = cellWidth;
        totalHeight = totalWidth;
    }
    const int count = static_cast<int>(cells.size());
    // The box options divide by the grid's shape; a setting that leaves nothing to divide by falls
    // back to one row rather than placing everything at infinity.
    const int perRow = wrap >= 1 ? wrap : count;
    if (useBoxWidth) {
        if (wrap < 1) platform::Log::Warning("UtilLayoutGroup: useBoxWidth needs wrap >= 1; using one row");
        totalWidth = boxSize.size().x;
        cellWidth = totalWidth / static_cast<float>(perRow);
    }
    if (useBoxHeight) {
        int rows = count / perRow;
        if (rows < 1) {
            platform::Log::Warning(
                "UtilLayoutGroup: useBoxHeight needs at least wrap objects; using one row");
            rows = 1;
        }
        totalHeight = boxSize.size().y;
        cellHeight = totalHeight / static_cast<float>(rows);
    }
    for (const Cell& c : cells) {
        c.go->transform()->SetLocalPosition(
            {cellWidth / 2.0f - totalWidth / 2.0f + cellWidth * static_cast<float>(c.col),
             totalHeight / 2.0f - cellHeight / 2.0f - cellHeight * static_cast<float>(c.row), 0.0f});
    }
}

void UtilLayoutGroup::ReparentChildrenToParent() {
    platform::Transform* parent = transform()->parent();
    for (const auto& go : objs)
        if (go) go->transform()->SetParent(parent, true);
}
