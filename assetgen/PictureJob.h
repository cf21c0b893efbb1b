#pragma once
// Builds the job for one PNG picture painted on a fresh canvas.

#include <functional>
#include <string>

#include "assetgen/AssetJob.h"
#include "assetgen/Canvas.h"

namespace assetgen {

struct PictureSpec {
    std::string key;
    std::string family;
    std::string file;  // pack-relative
    int width = 256;
    int height = 256;
    std::string recipe;    // what the painting depends on (bump the version in it when drawing changes)
    nlohmann::json extra;  // extra catalogue fields: "pivot", "pixelsPerUnit", "border"
};

AssetJob PictureJob(PictureSpec pic, std::function<void(Canvas&)> paint);

// The usual picture: pivoted on its middle, `pixelsPerUnit` pixels to a world unit.
PictureSpec CentredPicture(std::string key, std::string family, std::string file, int width, int height,
                           std::string recipe, double pixelsPerUnit = 100.0);

// Paints into a canvas and saves it; false (logged) when the PNG cannot be written or nothing was drawn.
bool PaintPng(const std::filesystem::path& path, int width, int height,
              const std::function<void(Canvas&)>& paint);

}  // namespace assetgen
