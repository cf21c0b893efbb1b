#pragma once
// The parsed catalogue.json of one pack: entries by (key, type), keys per type in file order, and the
// checked file of every entry. Building it touches only the catalogue file and the pack folder's paths.

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/AssetTypes.h"
#include "platform/math/Math.h"

namespace platform {

struct CatalogueSprite {
    std::string name;
    std::filesystem::path file;  // absolute, inside the pack folder
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    Vector4 border{};  // left, bottom, right, top in pixels
};

struct CatalogueEntry {
    std::string key;
    AssetType type = AssetType::Sound;
    std::filesystem::path file;            // sound and font; empty for the others
    std::vector<CatalogueSprite> sprites;  // one for a picture; the list for spritelist and atlas
};

class CatalogueIndex {
public:
    // Reads `<packDir>/catalogue.json`. A missing or malformed file gives an empty index; bad entries are
    // left out. Every reason is appended to `errors` (nothing is logged here: this may run off the main
    // thread).
    static CatalogueIndex Load(const std::filesystem::path& packDir, std::vector<std::string>& errors);
    static CatalogueIndex Parse(const std::string& json, const std::filesystem::path& packDir,
                                std::vector<std::string>& errors);

    const CatalogueEntry* Find(const std::string& key, AssetType type) const;
    const std::vector<std::string>& Keys(AssetType type) const { return keys_[static_cast<int>(type)]; }
    // The catalogue file was read and had an entry list (entries may still have been refused).
    bool valid() const { return valid_; }
    int entryCount() const { return static_cast<int>(entries_.size()); }
    const std::filesystem::path& packDir() const { return packDir_; }

private:
    static CatalogueIndex ParseJson(const std::string& json, const std::filesystem::path& packDir,
                                    std::vector<std::string>& errors);

    std::filesystem::path packDir_;
    bool valid_ = false;
    std::vector<CatalogueEntry> entries_;
    std::map<std::pair<int, std::string>, std::size_t> lookup_;
    std::array<std::vector<std::string>, kAssetTypeCount> keys_;
};

// Joins a catalogue path onto the pack folder, refusing what could leave it: absolute paths, "..",
// backslashes, and anything (symlinks included) whose resolved form lies outside. Empty path on refusal.
std::filesystem::path ResolveInsidePack(const std::filesystem::path& packDir, const std::string& relative,
                                        std::string& error);

}  // namespace platform
