// Sorting layer table. Backgrounds sit behind "Default" (where characters and tiles live); stickers and
// lifted pieces above it.
#include "platform/render/SortingLayer.h"

#include "platform/log/Log.h"

namespace platform::SortingLayer {

namespace {
// Keeps the layer names in one fixed list where a name's position is its draw-order index, and
// looks names up by scanning it. Failed lookups in either direction fall back to the "Default"
// entry, so moving an entry changes the indices callers hold.
const std::vector<std::string>& Table() {
    static const std::vector<std::string> layers = {
        "BGLayer", "BGWatercolor", "Default", "Sticker", "UI",
    };
    return layers;
}
}  // namespace

int NameToIndex(std::string_view name) {
    const auto& t = Table();
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i] == name) return static_cast<int>(i);
    Log::Warning("Unknown sorting layer \"" + std::string(name) + "\", using Default");
    return DefaultIndex();
}

const std::string& IndexToName(int index) {
    const auto& t = Table();
    if (index < 0 || index >= static_cast<int>(t.size())) return t[static_cast<size_t>(DefaultIndex())];
    return t[static_cast<size_t>(index)];
}

bool Exists(std::string_view name) {
    for (const auto& n : Table())
        if (n == name) return true;
    return false;
}

const std::vector<std::string>& Names() { return Table(); }

int DefaultIndex() {
    // Searched once, on the first call, then kept. It scans the table itself because NameToIndex
    // calls this function for unknown names and would recurse.
    static const int index = [] {
        const auto& t = Table();
        for (size_t i = 0; i < t.size(); ++i)
            if (t[i] == "Default") return static_cast<int>(i);
        return 0;
    }();
    return index;
}

}  // namespace platform::SortingLayer
