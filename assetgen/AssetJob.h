#pragma once
// One entry of the pack: its catalogue row, the files it writes and the recipe that decides whether it is
// remade.

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace assetgen {

struct AssetJob {
    std::string key;
    std::string type;      // catalogue type: "sound", "picture", "atlas", "spritelist", "font"
    std::string family;    // shown in progress lines and the summary ("voices", "word pictures", ...)
    std::string recipe;    // everything the output depends on; a changed recipe remakes the entry
    nlohmann::json entry;  // the catalogue row, complete before the job runs
    std::vector<std::string> files;  // pack-relative paths the job writes
    bool speech = false;             // made by flite, which runs in worker processes rather than threads
    // Writes every file of `files` under the pack folder; false when something failed (already logged).
    std::function<bool(const std::filesystem::path& packDir)> make;
};

// Builds the catalogue row for a job with one file (sound, picture, font).
nlohmann::json SingleFileEntry(const std::string& key, const std::string& type, const std::string& file);

}  // namespace assetgen
