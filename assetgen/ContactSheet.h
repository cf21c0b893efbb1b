#pragma once
// One PNG showing every picture of a pack in a labelled grid, to look the whole pack over at once.

#include <filesystem>

namespace assetgen {

bool WriteContactSheet(const std::filesystem::path& packDir, const std::filesystem::path& out);

}  // namespace assetgen
