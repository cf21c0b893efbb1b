/*
 * Keeps settings in memory as one JSON object, read from disk on first use and written back on
 * Save or at engine shutdown. The getters and setters go through EnsureLoaded first; setters mark
 * the state dirty, and the shutdown hook saves only a dirty state. A file that nests too deep or
 * does not parse is moved aside, and the settings start empty. The state is one shared object
 * without a lock, so calls must not overlap across threads.
 */
#include "platform/storage/Settings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/storage/Storage.h"

namespace platform {

namespace {
struct SettingsState {
    bool loaded = false;
    bool dirty = false;
    nlohmann::json values = nlohmann::json::object();
};
SettingsState& St() {
    static SettingsState s;
    return s;
}

// The JSON writer recurses once per level, so a file nested past this would overflow the stack at the
// next save; the save file's reader stops at the same depth.
constexpr int kMaxDepth = 256;

// How deep arrays and objects nest in the text, counted outside strings; stops counting past the cap.
int NestingDepth(const std::string& text) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Brackets inside strings do not count: {"a":[1]} gives 2, but {"[":1} gives 1. A
        // backslash skips the next character, so an escaped quote does not end the string.
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // Depth 256 passes; the 257th open level returns at once, which is enough for callers
            // to refuse the text.
            if (deepest > kMaxDepth) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

void EnsureLoaded() {
    SettingsState& s = St();
    if (s.loaded) return;
    // Set before the file is read, so a missing or unreadable file is not tried again on each
    // access; the empty object then makes the getters return their defaults.
    s.loaded = true;
    s.values = nlohmann::json::object();
    std::string path = Storage::PathInDataFolder(Settings::FileName());
    if (!Storage::Exists(path)) return;
    std::string text, error;
    if (!Storage::ReadAllText(path, text, &error)) {
        Log::Error("Settings could not be read (" + error + "); using defaults");
        return;
    }
    if (NestingDepth(text) > kMaxDepth) {
        std::string aside = Storage::MoveAside(path);
        Log::Warning("Settings file nests deeper than " + std::to_string(kMaxDepth) +
                     " levels; moved aside to " + aside + " and using defaults");
        Settings::LoadFromText("{}");
        return;
    }
    if (!Settings::LoadFromText(text)) {
        // Moving the bad file away keeps its content from being overwritten by the next Save.
        std::string aside = Storage::MoveAside(path);
        Log::Error("Settings file does not parse; moved aside to " + aside + " and using defaults");
    }
}

void Set(const std::string& key, nlohmann::json value) {
    EnsureLoaded();
    St().values[key] = std::move(value);
    St().dirty = true;
}

// Settings reach the disk at shutdown even if nobody called Save.
EngineModule settingsModule("settings", [](Engine& engine) {
    engine.AddShutdownHook(
        [] {
            // Saving must come before the reset, which drops the values. A later access would load
            // the file again.
            if (St().dirty) Settings::Save();
            St() = SettingsState{};
        },
        true);
});
}  // namespace

namespace Settings {
const char* FileName() { return "settings.json"; }

bool LoadFromText(const std::string& text) {
    SettingsState& s = St();
    s.loaded = true;
    // Emptied before the checks, so a false result leaves no settings rather than the previous
    // ones.
    s.values = nlohmann::json::object();
    if (NestingDepth(text) > kMaxDepth) return false;
    // With exceptions turned off, bad text comes back as a discarded value. Valid JSON that is not
    // an object, such as [1], is refused as well.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return false;
    s.values = std::move(parsed);
    return true;
}

int GetInt(const std::string& key, int defaultValue) {
    EnsureLoaded();
    auto it = St().values.find(key);
    if (it == St().values.end() || !it->is_number()) return defaultValue;
    // The file may have been edited or damaged: a number an int cannot hold falls back.
    if (it->is_number_unsigned()) {
        // The unsigned case has to come first, because is_number_integer is also true for unsigned
        // values: 18446744073709551615 read as a signed 64-bit number would become -1 and pass the
        // range check.
        const auto v = it->get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(v);
    } else if (it->is_number_integer()) {
        const auto v = it->get<std::int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return static_cast<int>(v);
    } else {
        const double v = it->get<double>();
        // The cast drops the fraction, so the limits are one past the int range and exclusive:
        // 2147483647.5 gives 2147483647, while 2147483648.0 falls back. Casting a double outside
        // that range would be undefined behaviour.
        if (std::isfinite(v) && v > static_cast<double>(std::numeric_limits<int>::min()) - 1.0 &&
            v < static_cast<double>(std::numeric_limits<int>::max()) + 1.0)
            return static_cast<int>(v);
    }
    Log::Warning("Setting " + key + " is out of range for a whole number; using " +
                 std::to_string(defaultValue));
    return defaultValue;
}

float GetFloat(const std::string& key, float defaultValue) {
    EnsureLoaded();
    auto it = St().values.find(key);
    if (it == St().values.end() || !it->is_number()) return defaultValue;
    const double v = it->get<double>();
    // Whole numbers are accepted too, so 3 reads as 3.0; 1e39 is beyond a float and gives the
    // default.
    if (std::isfinite(v) && std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max()))
        return static_cast<float>(v);
    Log::Warning("Setting " + key + " is out of range for a number; using " + std::to_string(defaultValue));
    return defaultValue;
}

std::string GetString(const std::string& key, const std::string& defaultValue) {
    EnsureLoaded();
    auto it = St().values.find(key);
    if (it == St().values.end() || !it->is_string()) return defaultValue;
    return it->get<std::string>();
}

void SetInt(const std::string& key, int value) { Set(key, value); }
// The float is stored as a double, so 0.1f shows in the file as 0.10000000149011612 and reads back
// as the same float.
void SetFloat(const std::string& key, float value) { Set(key, value); }
void SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool HasKey(const std::string& key) {
    EnsureLoaded();
    // True for a value of any type, so a getter can still return its default for a key that
    // exists.
    return St().values.contains(key);
}

void DeleteKey(const std::string& key) {
    EnsureLoaded();
    if (St().values.erase(key) > 0) St().dirty = true;
}

void DeleteAll() {
    EnsureLoaded();
    St().values = nlohmann::json::object();
    St().dirty = true;
}

std::string Text() {
    EnsureLoaded();
    return St().values.dump(2);
}

bool Save() {
    EnsureLoaded();
    std::string path = Storage::PathInDataFolder(FileName());
    std::string error;
    if (!Storage::WriteAllText(path, Text(), &error)) {
        Log::Error("Settings could not be saved: " + error);
        return false;
    }
    // A failed write returns earlier and leaves dirty set, so the shutdown hook tries again.
    St().dirty = false;
    return true;
}

// Changes not yet saved are lost, along with the dirty mark.
void Reload() { St() = SettingsState{}; }
}  // namespace Settings

}  // namespace platform
