// Andika, made for children learning to read, for every letter and word on screen.
#include <filesystem>

#include "assetgen/Families.h"

namespace assetgen {

namespace {
// Makes one job per font, each copying a font file installed on the machine into the pack.
// Building the list only looks up the source's size; the copy waits until the job's make function
// is called.
struct FontRow {
    const char* key;
    const char* source;
    const char* file;
};
constexpr FontRow kFonts[] = {
    {"Andika", "/usr/share/fonts/truetype/andika/Andika-Regular.ttf", "fonts/Andika-Regular.ttf"},
    {"Andika-Bold", "/usr/share/fonts/truetype/andika/Andika-Bold.ttf", "fonts/Andika-Bold.ttf"},
};
}  // namespace

std::vector<AssetJob> FontJobs() {
    std::vector<AssetJob> jobs;
    for (const auto& row : kFonts) {
        AssetJob job;
        job.key = row.key;
        job.type = "font";
        job.family = "fonts";
        std::error_code ec;
        const auto size = std::filesystem::file_size(row.source, ec);
        // A source of another size changes the recipe text; one that can't be read counts as 0
        // instead of throwing.
        job.recipe = std::string("font/v1|") + row.source + "|" + std::to_string(ec ? 0 : size);
        job.files = {row.file};
        job.entry = SingleFileEntry(row.key, "font", row.file);
        // The row is copied because the lambda outlives the loop. copy_file creates no folders, so
        // the target's must already exist.
        job.make = [row](const std::filesystem::path& packDir) {
            std::error_code copyError;
            std::filesystem::copy_file(row.source, packDir / row.file,
                                       std::filesystem::copy_options::overwrite_existing, copyError);
            return !copyError;
        };
        jobs.push_back(std::move(job));
    }
    return jobs;
}

}  // namespace assetgen
