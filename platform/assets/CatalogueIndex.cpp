// Parsing of catalogue.json and the check that keeps every entry's file inside its pack folder.

#include "platform/assets/CatalogueIndex.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

namespace platform {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr const char* kCatalogueFile = "catalogue.json";

// Compares whole path elements, not characters, so with root /packs/base the file
// /packs/base2/a.png is outside although its text starts the same. It never touches the disk: both
// paths must already be resolved, or a link could slip past it.
bool IsInside(const fs::path& root, const fs::path& candidate) {
    auto r = root.begin();
    auto c = candidate.begin();
    for (; r != root.end(); ++r, ++c) {
        if (r->empty()) continue;  // a trailing separator leaves an empty last element
        if (c == candidate.end() || *r != *c) return false;
    }
    return true;
}

// The array must hold exactly `count` numbers. `out` is filled as the loop goes, so after a false
// return it may be half written and callers must ignore it.
bool ReadNumbers(const json& value, float* out, std::size_t count) {
    if (!value.is_array() || value.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) return false;
        const double d = value[i].get<double>();
        if (!std::isfinite(d)) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

// Resolved folders of one pack, so a catalogue with thousands of files in a few folders resolves each
// folder once and then only asks whether the file itself is a link.
using FolderCache = std::map<fs::path, fs::path>;

// Declared ahead because EntryReader::File calls it. The default for `folders` lets a one-off
// lookup do without the cache.
fs::path ResolveUnderRoot(const fs::path& root, const std::string& relative, std::string& error,
                          FolderCache* folders = nullptr);

// Reads the fields of one catalogue entry and reports its problems. It keeps references to the
// root, the folder cache and the error list, so all three must outlive it. A false return means
// the entry is to be dropped; a message from SpriteSettings leaves the entry in place.
class EntryReader {
public:
    // `root` is the pack folder already resolved, so each entry costs only its own path's resolution.
    EntryReader(const fs::path& root, FolderCache& folders, std::vector<std::string>& errors,
                std::size_t index)
        : root_(root), folders_(folders), errors_(errors), index_(index) {}

    // Called once key and type have been looked at; messages written before that carry only the
    // entry's number.
    void SetLabel(const std::string& key, const char* type) { label_ = "'" + key + "' (" + type + ")"; }

    // Builds one line such as: Asset catalogue: entry 3 'tap' (sound): needs a "file" path.
    // Entries count from 0. It only records the message; whether the entry survives is up to the
    // caller.
    void Fail(const std::string& why) {
        std::ostringstream s;
        s << "Asset catalogue: entry " << index_;
        if (!label_.empty()) s << " " << label_;
        s << ": " << why;
        errors_.push_back(s.str());
    }

    bool File(const json& object, const char* field, fs::path& out) {
        auto it = object.find(field);
        // is_string() has to come before get<std::string>(): on another type get throws, and Parse
        // would then give up the whole index instead of this one entry.
        if (it == object.end() || !it->is_string() || it->get<std::string>().empty()) {
            Fail(std::string("needs a \"") + field + "\" path");
            return false;
        }
        std::string why;
        out = ResolveUnderRoot(root_, it->get<std::string>(), why, &folders_);
        if (out.empty()) {
            Fail(why + "; entry refused");
            return false;
        }
        return true;
    }

    // Optional sprite settings fall back to their defaults when malformed.
    void SpriteSettings(const json& object, CatalogueSprite& sprite) {
        // An absent field leaves what `sprite` already holds, which is how settings shared by a
        // list reach its sprites.
        if (auto it = object.find("pivot"); it != object.end()) {
            float p[2];
            if (ReadNumbers(*it, p, 2)) {
                sprite.pivot = {p[0], p[1]};
            } else {
                Fail("\"pivot\" must be two numbers; using [0.5, 0.5]");
            }
        }
        if (auto it = object.find("pixelsPerUnit"); it != object.end()) {
            float v = 0;
            // The value is narrowed to float before it is tested, so a number too small for a
            // float, such as 1e-60, becomes 0 and is refused along with zero and negatives.
            if (it->is_number() && (v = static_cast<float>(it->get<double>())) > 0 && std::isfinite(v)) {
                sprite.pixelsPerUnit = v;
            } else {
                Fail("\"pixelsPerUnit\" must be a positive number; using 100");
            }
        }
        if (auto it = object.find("border"); it != object.end()) {
            float b[4];
            // All four sides are checked before the border is stored, so one negative side rejects
            // the whole border.
            if (ReadNumbers(*it, b, 4) && b[0] >= 0 && b[1] >= 0 && b[2] >= 0 && b[3] >= 0) {
                sprite.border = {b[0], b[1], b[2], b[3]};
            } else {
                Fail("\"border\" must be four numbers >= 0; using none");
            }
        }
    }

    // Settings on the entry itself apply to each of its sprites unless the sprite gives its own.
    bool Sprites(const json& object, CatalogueEntry& entry) {
        auto it = object.find("sprites");
        if (it == object.end() || !it->is_array()) {
            Fail("needs a \"sprites\" list");
            return false;
        }
        CatalogueSprite shared;
        SpriteSettings(object, shared);
        for (const json& s : *it) {
            if (!s.is_object()) {
                Fail("every sprite must be an object; entry refused");
                return false;
            }
            // Each sprite starts as a copy of the shared settings. With pixelsPerUnit 50 on the
            // entry and only a pivot on the sprite, the result has 50 and the sprite's own pivot.
            CatalogueSprite sprite = shared;
            // One refused file drops the whole list, because a spritelist is used by position and
            // a gap would shift the later sprites.
            if (!File(s, "file", sprite.file)) return false;
            auto name = s.find("name");
            if (name != s.end() && name->is_string() && !name->get<std::string>().empty()) {
                sprite.name = name->get<std::string>();
            } else {
                // The stem comes from the resolved path: ui/star.png gives "star", but if that
                // file is a link, the name is that of its target.
                sprite.name = sprite.file.stem().string();
            }
            SpriteSettings(s, sprite);
            entry.sprites.push_back(std::move(sprite));
        }
        return true;
    }

private:
    const fs::path& root_;
    FolderCache& folders_;
    std::vector<std::string>& errors_;
    std::size_t index_;
    std::string label_;
};

}  // namespace

namespace {

// `root` must already be resolved, since the result is compared with it element by element. The
// checks on the text come first and need no disk access; links can only be judged after resolving,
// so the containment check comes last. A refusal returns an empty path and sets `error`.
fs::path ResolveUnderRoot(const fs::path& root, const std::string& relative, std::string& error,
                          FolderCache* folders) {
    if (relative.empty()) {
        error = "empty file path";
        return {};
    }
    // A backslash separates folders on Windows but is an ordinary character elsewhere, so the same
    // path would mean different files. A NUL would cut the path short in system calls.
    if (relative.find('\\') != std::string::npos || relative.find('\0') != std::string::npos) {
        error = "file '" + relative + "' must use forward slashes only";
        return {};
    }
    const fs::path rel(relative);
    // The root name test covers Windows paths like C:a.png, which are not absolute yet would
    // replace the pack folder when joined to it.
    if (rel.is_absolute() || rel.has_root_directory() || rel.has_root_name()) {
        error = "file '" + relative + "' is absolute; paths are relative to the pack folder";
        return {};
    }
    // Tests whole elements, so a..b.png passes while ui/../a.png is refused even though it would
    // stay inside.
    for (const auto& part : rel) {
        if (part == "..") {
            error = "file '" + relative + "' climbs out with \"..\"";
            return {};
        }
    }
    std::error_code ec;
    fs::path full;
    if (folders && rel.has_parent_path()) {
        // ui/a.png and ui/b.png share the cache entry "ui"; only the first one finds `added` true
        // and resolves the folder.
        auto [it, added] = folders->try_emplace(rel.parent_path());
        if (added) it->second = fs::weakly_canonical(root / rel.parent_path(), ec);
        if (ec) {
            // The entry was inserted empty before resolving, so it is removed on failure;
            // otherwise the next file in that folder would take the empty path as resolved.
            folders->erase(it);
        } else {
            full = it->second / rel.filename();
            // The file itself may be a link: one lstat. A missing file is left for its load to report.
            const auto st = fs::symlink_status(full, ec);
            // A missing file can set `ec` here; left set, it would be refused below as
            // unresolvable.
            ec.clear();
            // Following the link lets the containment check judge its target rather than the place
            // where the link sits.
            if (st.type() == fs::file_type::symlink) full = fs::weakly_canonical(full, ec);
        }
    } else {
        full = fs::weakly_canonical(root / rel, ec);
    }
    if (ec) {
        error = "file '" + relative + "' cannot be resolved: " + ec.message();
        return {};
    }
    if (!IsInside(root, full)) {
        error = "file '" + relative + "' resolves outside the pack folder";
        return {};
    }
    return full;
}

}  // namespace

// Resolves the pack folder on every call, so for many files ParseJson resolves it once and goes
// straight to ResolveUnderRoot.
fs::path ResolveInsidePack(const fs::path& packDir, const std::string& relative, std::string& error) {
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(packDir, ec);
    if (ec) {
        error = "pack folder '" + packDir.string() + "' cannot be resolved: " + ec.message();
        return {};
    }
    return ResolveUnderRoot(root, relative, error);
}

CatalogueIndex CatalogueIndex::Load(const fs::path& packDir, std::vector<std::string>& errors) {
    const fs::path file = packDir / kCatalogueFile;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back("Asset catalogue: cannot read " + file.string() + "; no assets are available");
        CatalogueIndex empty;
        empty.packDir_ = packDir;
        return empty;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse(text, packDir, errors);
}

// Syntax errors are handled inside ParseJson; this catch takes JSON exceptions thrown later, while
// fields are read. The partly built index is then dropped, but messages already in `errors` stay.
CatalogueIndex CatalogueIndex::Parse(const std::string& text, const fs::path& packDir,
                                     std::vector<std::string>& errors) {
    // Any JSON error (a number out of range, a value of the wrong type) means no usable index.
    try {
        return ParseJson(text, packDir, errors);
    } catch (const json::exception& e) {
        errors.push_back(std::string("Asset catalogue: catalogue.json cannot be read (") + e.what() +
                         "); no assets are available");
        CatalogueIndex empty;
        empty.packDir_ = packDir;
        return empty;
    }
}

// Problems with the file as a whole return early with valid() still false. After that, a bad entry
// is reported and skipped without affecting the others.
CatalogueIndex CatalogueIndex::ParseJson(const std::string& text, const fs::path& packDir,
                                         std::vector<std::string>& errors) {
    CatalogueIndex index;
    index.packDir_ = packDir;
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        errors.push_back(std::string("Asset catalogue: catalogue.json is not valid JSON (") + e.what() +
                         "); no assets are available");
        return index;
    }
    // contains() must run before root["entries"], which on a non-const object would insert a null
    // member when the key is missing.
    if (!root.is_object() || !root.contains("entries") || !root["entries"].is_array()) {
        errors.push_back(
            "Asset catalogue: catalogue.json needs an object with an \"entries\" list; "
            "no assets are available");
        return index;
    }
    // A catalogue without a version is accepted; one that is present must be the integer 1, so 1.0
    // or "1" is refused.
    if (auto v = root.find("version"); v != root.end() && !(v->is_number_integer() && v->get<int>() == 1)) {
        errors.push_back("Asset catalogue: unknown catalogue version " + v->dump() +
                         "; no assets are available");
        return index;
    }

    std::error_code ec;
    const fs::path packRoot = fs::weakly_canonical(packDir, ec);
    if (ec) {
        errors.push_back("Asset catalogue: pack folder '" + packDir.string() +
                         "' cannot be resolved: " + ec.message() + "; no assets are available");
        return index;
    }
    index.valid_ = true;
    FolderCache folders;
    std::size_t position = 0;
    for (const json& item : root["entries"]) {
        // `position` advances for refused entries too, so the reported number matches the place in
        // the file.
        EntryReader reader(packRoot, folders, errors, position++);
        if (!item.is_object()) {
            reader.Fail("is not an object");
            continue;
        }
        auto key = item.find("key");
        auto typeName = item.find("type");
        if (key == item.end() || !key->is_string() || key->get<std::string>().empty()) {
            reader.Fail("needs a non-empty \"key\"");
            continue;
        }
        CatalogueEntry entry;
        entry.key = key->get<std::string>();
        const std::string typeText =
            typeName != item.end() && typeName->is_string() ? typeName->get<std::string>() : "";
        const auto type = ParseAssetType(typeText);
        // Set before the type is checked, so the message about an unknown type still names the
        // key.
        reader.SetLabel(entry.key, type ? ToString(*type) : "?");
        if (!type) {
            reader.Fail("unknown type \"" + typeText + "\"");
            continue;
        }
        entry.type = *type;

        bool ok = true;
        switch (entry.type) {
            case AssetType::Sound:
            case AssetType::Font:
                ok = reader.File(item, "file", entry.file);
                break;
            case AssetType::Picture: {
                CatalogueSprite sprite;
                ok = reader.File(item, "file", sprite.file);
                if (ok) {
                    sprite.name = entry.key;
                    reader.SpriteSettings(item, sprite);
                    entry.sprites.push_back(std::move(sprite));
                }
                break;
            }
            case AssetType::SpriteList:
            case AssetType::Atlas:
                ok = reader.Sprites(item, entry);
                break;
            // No file is read for a template; its key and type are the whole entry.
            case AssetType::Template:
                break;
        }
        if (!ok) continue;

        // Keys are unique per type only: a sound and a picture may both be called "star".
        auto lookupKey = std::make_pair(static_cast<int>(entry.type), entry.key);
        if (index.lookup_.count(lookupKey)) {
            reader.Fail("appears twice; the first one is kept");
            continue;
        }
        // The size before push_back is the position the entry is about to take. Positions stay
        // right when the vector grows or the index is copied, where pointers would not.
        index.lookup_[lookupKey] = index.entries_.size();
        // The key is copied here before the entry is moved away on the next line.
        index.keys_[static_cast<int>(entry.type)].push_back(entry.key);
        index.entries_.push_back(std::move(entry));
    }
    return index;
}

// The result points into this index and must not be used after it is gone. It is null when the key
// exists only under another type.
const CatalogueEntry* CatalogueIndex::Find(const std::string& key, AssetType type) const {
    auto it = lookup_.find(std::make_pair(static_cast<int>(type), key));
    return it == lookup_.end() ? nullptr : &entries_[it->second];
}

// ParseAssetType matches against these strings, so changing one also changes what catalogue files
// must contain.
const char* ToString(AssetType type) {
    switch (type) {
        case AssetType::Sound:
            return "sound";
        case AssetType::Picture:
            return "picture";
        case AssetType::SpriteList:
            return "spritelist";
        case AssetType::Atlas:
            return "atlas";
        case AssetType::Font:
            return "font";
        case AssetType::Template:
            return "template";
    }
    return "sound";
}

std::optional<AssetType> ParseAssetType(std::string_view name) {
    // Relies on the enum running from 0 without gaps and on kAssetTypeCount matching it; a type
    // beyond the count would never be recognised. The match is exact, so "Sound" is unknown.
    for (int i = 0; i < kAssetTypeCount; ++i) {
        const auto t = static_cast<AssetType>(i);
        if (name == ToString(t)) return t;
    }
    return std::nullopt;
}

}  // namespace platform
