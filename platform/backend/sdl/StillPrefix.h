#pragma once
// The start of a frame's draw order that is the same as in the frame before, item for item: the same
// pictures at the same texture versions, the same corners, texture coordinates, colours and blend, the
// same masks met the same way. Compared exactly against a copy of the frame before's items, so a window
// may keep what that start drew and draw only the rest over it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/DrawList.h"

namespace platform {

class StillPrefix {
public:
    // Positions in draw order: [0, world) of the world list, then [0, screen) of the screen list (screen
    // is 0 unless the whole world list is in it).
    struct Extent {
        std::size_t world = 0, screen = 0;
        bool empty() const { return world == 0 && screen == 0; }
        bool operator==(const Extent&) const = default;
        // True when this start of the order holds all of `other`.
        bool Holds(const Extent& other) const {
            return other.world < world || (other.world == world && other.screen <= screen);
        }
    };
    static constexpr Extent kEverything{static_cast<std::size_t>(-1), static_cast<std::size_t>(-1)};

    // How much of the frame's order (drawn at width x height pixels) is unchanged since the frame given
    // last; it then keeps this frame for the next call. A masked run that changes anywhere is left out
    // whole, since its items are composed together.
    Extent Compare(const RenderFrame& frame, int width, int height);
    // The next comparison finds nothing still.
    void Forget() { kept_ = {}; }

private:
    struct Entry {
        const Texture* texture = nullptr;
        std::weak_ptr<Texture> alive;
        std::uint64_t version = 0;
        FilterMode filter = FilterMode::Bilinear;
        std::uint32_t vertexCount = 0, indexCount = 0;
        std::size_t vertexAt = 0, indexAt = 0;
        SpriteMaskInteraction interaction = SpriteMaskInteraction::None;
        BlendMode blend = BlendMode::Alpha;
        bool isMask = false;
        float alphaCutoff = 0;
        int sortingLayer = 0, sortingOrder = 0;
        std::size_t masksAt = 0, maskCount = 0;  // the masks it meets, in `masks`
        std::size_t position = 0;                // in its list's order
        bool separator = false;                  // between the world list and the screen list
    };
    struct Recorded {
        bool any = false;
        int width = 0, height = 0;
        Color background;
        ViewTransform view;
        bool world = false, screen = false;
        std::size_t worldEntries = 0;
        std::size_t worldOrder = 0, screenOrder = 0;  // the lists' order sizes
        std::vector<Entry> entries;                   // the lists' items in draw order, masks left out
        std::vector<Entry> masks;                     // the masks each masked entry meets, in a row
        std::vector<std::uint32_t> maskItems;         // their item indices, alongside `masks`
        std::vector<DrawVertex> vertices;
        std::vector<std::uint32_t> indices;
    };
    void Record(const RenderFrame& frame, int width, int height, Recorded& out) const;
    static Entry RecordItem(const DrawList& list, const DrawItem& item, Recorded& out);
    static bool Same(const Recorded& a, const Entry& x, const Recorded& b, const Entry& y);
    static bool SameRun(const Recorded& r, const Entry& x, const Entry& y);

    Recorded kept_, now_;
};

}  // namespace platform
