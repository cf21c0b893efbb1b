#pragma once
// PNG files to RGBA8 pixels (top row first); safe to call off the main thread.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform::detail {

struct DecodedPicture {
    int width = 0;  // the file's size
    int height = 0;
    int pixelWidth = 0;  // what `rgba` holds (smaller when the picture was decoded for a smaller size)
    int pixelHeight = 0;
    std::vector<std::uint8_t> rgba;
};

// Decodes the whole file; pixelWidth x pixelHeight equals its size.
bool DecodePng(const std::filesystem::path& file, DecodedPicture& out, std::string& error);
// Decodes and, when the file is larger than maxWidth x maxHeight on both sides, shrinks it keeping its
// shape to the smallest size that still covers that box (0 x 0 for no limit).
bool DecodePngCovering(const std::filesystem::path& file, int maxWidth, int maxHeight, DecodedPicture& out,
                       std::string& error);
// Decodes the file at exactly pixelWidth x pixelHeight (a picture read again after its pixels were freed).
bool DecodePngAt(const std::filesystem::path& file, int pixelWidth, int pixelHeight,
                 std::vector<std::uint8_t>& rgba, std::string& error);

// Box-filtered shrink of RGBA8 pixels (colour weighted by alpha, so clear pixels do not darken edges).
std::vector<std::uint8_t> Shrink(const std::vector<std::uint8_t>& rgba, int width, int height, int toWidth,
                                 int toHeight);
std::vector<std::uint8_t> Shrink(const std::uint8_t* rgba, int width, int height, int toWidth, int toHeight);

}  // namespace platform::detail
