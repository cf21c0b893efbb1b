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
// The temporary file is new (O_EXCL|O_NOFOLLOW) under a name unique to this writer; `errorNumber`
// gets the errno of a failure (0 on success).
bool WriteAllText(const std::string& path, const std::string& text, std::string* error = nullptr,
                  int* errorNumber = nullptr);
// Moves a file aside to a free name beside it ("<name>.corrupt-<n>"); returns the new path or "".
std::string MoveAside(const std::string& path, const std::string& suffix = "corrupt");
bool Delete(const std::string& path);
// Tests: every write fails with this errno (a full disk, a read-only folder, which root's own writes
// would pass) until it is set back to 0.
void FailWritesWith(int errorNumber);

// An advisory lock (flock) on a folder's lock file, held while this object holds it: one copy of the
// game at a time writes a data folder. The lock goes with the process, however it ends.
class FolderLock {
public:
    FolderLock() = default;
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // False, with `error` set, when another process holds it or the lock file cannot be made.
    bool Take(const std::string& folder, std::string* error = nullptr);
    void Release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};
}  // namespace Storage

}  // namespace platform
