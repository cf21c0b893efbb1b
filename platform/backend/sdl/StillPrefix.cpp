/*
 * Finds how far into the draw order a frame repeats the one before it. Compare flattens the frame
 * into now_ through Record, with the world entries first, then a separator, then the screen
 * entries, and walks it side by side with kept_ until an entry differs. The count of equal entries
 * is pulled back out of a masked run it would split, then turned into positions in the two lists'
 * orders. Last, the two records swap places, so calls must follow the frames in order: what one
 * call records is what the next compares against.
 */
#include "platform/backend/sdl/StillPrefix.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// The zero length is tested first because an empty vector's data() may be null, which memcmp must
// not be given. Comparing bits makes 0.0 and -0.0 differ, which at worst shortens the still start.
bool SameBytes(const void* a, const void* b, std::size_t n) { return n == 0 || std::memcmp(a, b, n) == 0; }

}  // namespace

StillPrefix::Entry StillPrefix::RecordItem(const DrawList& list, const DrawItem& item, Recorded& out) {
    Entry e;
    e.texture = item.texture.get();
    e.alive = item.texture;
    e.version = item.texture ? item.texture->version() : 0;
    e.filter = item.texture ? item.texture->filterMode : FilterMode::Bilinear;
    e.vertexCount = item.vertexCount;
    e.indexCount = item.indexCount;
    // Offsets rather than pointers: the shared vectors may reallocate as later items are appended.
    e.vertexAt = out.vertices.size();
    e.indexAt = out.indices.size();
    out.vertices.insert(out.vertices.end(), list.vertices().begin() + item.firstVertex,
                        list.vertices().begin() + item.firstVertex + item.vertexCount);
    out.indices.insert(out.indices.end(), list.indices().begin() + item.firstIndex,
                       list.indices().begin() + item.firstIndex + item.indexCount);
    e.interaction = item.maskInteraction;
    e.blend = item.blend;
    e.isMask = item.isMask;
    e.alphaCutoff = item.alphaCutoff;
    e.sortingLayer = item.sortingLayer;
    e.sortingOrder = item.sortingOrder;
    return e;
}

void StillPrefix::Record(const RenderFrame& frame, int width, int height, Recorded& out) const {
    // A default record has this false, so the first frame, or the one after Forget, matches
    // nothing.
    out.any = true;
    out.width = width;
    out.height = height;
    out.background = frame.background;
    out.view = frame.view;
    out.world = frame.world != nullptr;
    out.screen = frame.screen != nullptr;
    out.entries.clear();
    out.masks.clear();
    out.maskItems.clear();
    out.vertices.clear();
    out.indices.clear();
    out.worldOrder = frame.world ? frame.world->order().size() : 0;
    out.screenOrder = frame.screen ? frame.screen->order().size() : 0;
    std::vector<std::uint32_t> masks;
    for (const bool world : {true, false}) {
        const DrawList* list = world ? frame.world : frame.screen;
        if (list) {
            masks.clear();
            const auto& items = list->items();
            // Masks are gathered in item order, so entries meeting the same masks list them in the
            // same sequence, which SameRun relies on.
            for (std::uint32_t i = 0; i < items.size(); ++i)
                if (items[i].isMask) masks.push_back(i);
            const auto& order = list->order();
            for (std::size_t position = 0; position < order.size(); ++position) {
                if (order[position] >= items.size()) continue;
                const DrawItem& item = items[order[position]];
                if (item.isMask) continue;
                Entry e = RecordItem(*list, item, out);
                // The position counts skipped masks too, so it indexes the list's own order, not
                // the entries.
                e.position = position;
                if (item.maskInteraction != SpriteMaskInteraction::None) {
                    e.masksAt = out.masks.size();
                    for (std::uint32_t k : masks)
                        if (items[k].maskRange.Affects(item.key())) {
                            // A mask has no entry of its own. It is copied for each item it
                            // affects, so a changed mask ends the still start at the first item
                            // that meets it.
                            out.masks.push_back(RecordItem(*list, items[k], out));
                            out.maskItems.push_back(k);
                        }
                    e.maskCount = out.masks.size() - e.masksAt;
                }
                out.entries.push_back(std::move(e));
            }
        }
        if (world) {
            // This is also the separator's index, as the separator is pushed next even when there
            // is no world list.
            out.worldEntries = out.entries.size();
            Entry separator;
            separator.separator = true;
            out.entries.push_back(separator);
        }
    }
}

bool StillPrefix::Same(const Recorded& a, const Entry& x, const Recorded& b, const Entry& y) {
    // Separators carry no texture, so they must be settled before the expiry test below, which
    // would reject them.
    if (x.separator || y.separator) return x.separator == y.separator;
    // The same address may be a new picture once the old one is gone.
    if (x.texture != y.texture || x.alive.expired() || y.alive.expired()) return false;
    if (x.version != y.version || x.filter != y.filter || x.vertexCount != y.vertexCount ||
        x.indexCount != y.indexCount || x.interaction != y.interaction || x.blend != y.blend ||
        x.isMask != y.isMask || x.alphaCutoff != y.alphaCutoff || x.sortingLayer != y.sortingLayer ||
        x.sortingOrder != y.sortingOrder || x.maskCount != y.maskCount)
        return false;
    if (!SameBytes(a.vertices.data() + x.vertexAt, b.vertices.data() + y.vertexAt,
                   x.vertexCount * sizeof(DrawVertex)) ||
        !SameBytes(a.indices.data() + x.indexAt, b.indices.data() + y.indexAt,
                   x.indexCount * sizeof(std::uint32_t)))
        return false;
    // Recorded masks have a maskCount of 0, so this recursion goes one level deep.
    for (std::size_t k = 0; k < x.maskCount; ++k)
        if (!Same(a, a.masks[x.masksAt + k], b, b.masks[y.masksAt + k])) return false;
    return true;
}

// Masked items drawn one after another, the same way through the same masks, are composed as one run.
bool StillPrefix::SameRun(const Recorded& r, const Entry& x, const Entry& y) {
    if (x.separator || y.separator || x.interaction == SpriteMaskInteraction::None ||
        x.interaction != y.interaction || x.maskCount != y.maskCount)
        return false;
    // The mask counts are already known to be equal, so the second range is as long as the first.
    return std::equal(r.maskItems.begin() + static_cast<std::ptrdiff_t>(x.masksAt),
                      r.maskItems.begin() + static_cast<std::ptrdiff_t>(x.masksAt + x.maskCount),
                      r.maskItems.begin() + static_cast<std::ptrdiff_t>(y.masksAt));
}

StillPrefix::Extent StillPrefix::Compare(const RenderFrame& frame, int width, int height) {
    Record(frame, width, height, now_);
    const Recorded& before = kept_;
    std::size_t same = 0;
    const bool sameView = SameBytes(&before.view, &now_.view, sizeof(ViewTransform));
    if (before.any && before.width == now_.width && before.height == now_.height &&
        before.background.r == now_.background.r && before.background.g == now_.background.g &&
        before.background.b == now_.background.b && before.background.a == now_.background.a && sameView &&
        before.world == now_.world && before.screen == now_.screen) {
        const std::size_t n = std::min(before.entries.size(), now_.entries.size());
        while (same < n && Same(before, before.entries[same], now_, now_.entries[same])) ++same;
        // With entries 3 to 5 in one run and entry 4 changed, same goes from 4 back to 3. A
        // separator matches no run, so this never crosses from one list into the other.
        if (same < now_.entries.size())
            while (same > 0 && SameRun(now_, now_.entries[same - 1], now_.entries[same])) --same;
    }
    Extent extent;
    if (same > 0) {
        const std::size_t worldEntries = now_.worldEntries;
        if (same <= worldEntries) {
            // For a world order of mask, A, B where only B changed, one entry is the same and B's
            // position gives 2, so the mask ahead of A is counted in.
            extent.world = same < worldEntries ? now_.entries[same].position : now_.worldOrder;
        } else {
            extent.world = now_.worldOrder;
            const std::size_t next = same;  // the first screen entry past the still ones
            extent.screen = next < now_.entries.size() ? now_.entries[next].position : now_.screenOrder;
        }
    }
    // Swapping instead of copying lets the two records reuse each other's storage from frame to
    // frame.
    std::swap(kept_, now_);
    return extent;
}

}  // namespace platform
