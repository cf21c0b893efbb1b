// Picture jobs.
#include "assetgen/PictureJob.h"

#include <cstdio>

namespace assetgen {

bool PaintPng(const std::filesystem::path& path, int width, int height,
              const std::function<void(Canvas&)>& paint) {
    Canvas canvas(width, height);
    paint(canvas);
    if (!canvas.HasInk()) {
        std::fprintf(stderr, "[assetgen] error: %s came out empty\n", path.c_str());
        return false;
    }
    return canvas.SavePng(path);
}

AssetJob PictureJob(PictureSpec spec, std::function<void(Canvas&)> paint) {
    AssetJob job;
    job.key = spec.key;
    job.type = "picture";
    job.family = spec.family;
    job.recipe = spec.recipe + "|" + std::to_string(spec.width) + "x" + std::to_string(spec.height);
    job.files = {spec.file};
    job.entry = SingleFileEntry(spec.key, "picture", spec.file);
    if (spec.extra.is_object()) {
        for (const auto& [k, v] : spec.extra.items()) job.entry[k] = v;
    }
    job.make = [spec, paint = std::move(paint)](const std::filesystem::path& packDir) {
        return PaintPng(packDir / spec.file, spec.width, spec.height, paint);
    };
    return job;
}

}  // namespace assetgen
