#pragma once
// The project's sorting layers by name and draw order (first is drawn furthest back).

#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace SortingLayer {
// Draw-order index of a layer; unknown names log a warning and give the index of "Default".
int NameToIndex(std::string_view name);
// Name of a draw-order index; out of range gives "Default".
const std::string& IndexToName(int index);
bool Exists(std::string_view name);
const std::vector<std::string>& Names();
int DefaultIndex();
}  // namespace SortingLayer

// A renderer's place among sorting layers and orders, used by mask ranges.
struct SortingKey {
    int layer = 0;  // draw-order index, see SortingLayer
    int order = 0;
    constexpr auto operator<=>(const SortingKey&) const = default;
};

}  // namespace platform
