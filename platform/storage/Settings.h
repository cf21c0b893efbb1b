#pragma once
// Device-wide key-value settings kept in one JSON file in the data folder, written atomically on Save.

#include <string>

namespace platform {

namespace Settings {
int GetInt(const std::string& key, int defaultValue = 0);
float GetFloat(const std::string& key, float defaultValue = 0.0f);
std::string GetString(const std::string& key, const std::string& defaultValue = "");
void SetInt(const std::string& key, int value);
void SetFloat(const std::string& key, float value);
void SetString(const std::string& key, const std::string& value);
bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
void DeleteAll();
// The file's text as Save writes it.
std::string Text();
// Writes the file now; changes are also written when the engine shuts down.
bool Save();
// Drops what is in memory so the next access reads the file again (tests, a changed data folder).
void Reload();
// Takes the settings from a file's text, as a load would (text that does not parse gives none); false
// when it did not parse or nests deeper than 256 levels. For tools and the fuzz targets.
bool LoadFromText(const std::string& text);
const char* FileName();
}  // namespace Settings

}  // namespace platform
