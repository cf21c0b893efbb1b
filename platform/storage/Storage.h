#pragma once
// The persistent data folder and whole-file reads and writes. Writes are atomic and durable:
// a temporary file in the same folder, flushed, fsynced, renamed over the old one, folder fsynced.

#include <string>

namespace platform {

namespace Storage {
// $XDG_DATA_HOME/<app> (or ~/.local/share/<app>) unless overridden by SetPersistentDataPath
// (the --data-dir option) or the GAME_DATA_DIR environment variable.
const std::string& persistentDataPath();
void SetPersistentDataPath(const std::string& path);
void SetAppName(const std::string& name);

// Path of a file inside the data folder; the name must be a plain file name.
std::string PathInDataFolder(const std::string& fileName);

bool Exists(const std::string& path);
// False with `error` set when the file cannot be read.
bool ReadAllText(const std::string& path, std::string& out, std::string* error = nullptr);
bool WriteAllText(const std::string& path, const std::string& text, std::string* error = nullptr);
// Moves a file aside to a free name beside it ("<name>.corrupt-<n>"); returns the new path or "".
std::string MoveAside(const std::string& path, const std::string& suffix = "corrupt");
bool Delete(const std::string& path);
}  // namespace Storage

}  // namespace platform
