// Picture jobs.
#include "assetgen/PictureJob.h"

#include <cstdio>

namespace assetgen {

bool PaintPng(const std::filesystem::path& path, int width, int height,
              const std::function<void(Canvas&)>& paint) {
    Canvas canvas(width, height);
    paint(canvas);
    // Tested before saving, so a painter that drew nothing does not replace a picture already on
    // disk.
    if (!canvas.HasInk()) {
        std::fprintf(stderr, "[assetgen] error: %s came out empty\n", path.c_str());
        return false;
    }
    return canvas.SavePng(path);
}

PictureSpec CentredPicture(std::string key, std::string family, std::string file, int width, int height,
                           std::string recipe, double pixelsPerUnit) {
    PictureSpec pic;
    pic.key = std::move(key);
    pic.family = std::move(family);
    pic.file = std::move(file);
    pic.width = width;
    pic.height = height;
    pic.recipe = std::move(recipe);
    pic.extra = {{"pivot", {0.5, 0.5}}, {"pixelsPerUnit", pixelsPerUnit}};
    return pic;
}

AssetJob PictureJob(PictureSpec pic, std::function<void(Canvas&)> paint) {
    AssetJob job;
    job.key = pic.key;
    job.type = "picture";
    job.family = pic.family;
    // The size is not in the catalogue entry, so it joins the recipe here to make a resize change
    // the hash: the slot marker gets "seq_slot_marker|1|200x44".
    job.recipe = pic.recipe + "|" + std::to_string(pic.width) + "x" + std::to_string(pic.height);
    job.files = {pic.file};
    job.entry = SingleFileEntry(pic.key, "picture", pic.file);
    if (pic.extra.is_object()) {
        // Runs after the standard fields are set, so an extra with the same name would replace
        // one.
        for (const auto& [k, v] : pic.extra.items()) job.entry[k] = v;
    }
    // The closure keeps its own spec and painter because it runs later, on a pool thread, when
    // these arguments are gone.
    job.make = [pic, paint = std::move(paint)](const std::filesystem::path& packDir) {
        return PaintPng(packDir / pic.file, pic.width, pic.height, paint);
    };
    return job;
}

}  // namespace assetgen
