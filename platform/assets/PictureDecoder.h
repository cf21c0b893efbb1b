#pragma once
// PNG files to RGBA8 pixels (top row first); safe to call off the main thread.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform::detail {

struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

bool DecodePng(const std::filesystem::path& file, DecodedPicture& out, std::string& error);

}  // namespace platform::detail
