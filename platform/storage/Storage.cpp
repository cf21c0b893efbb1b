/*
 * Finds the data folder, reads and replaces whole files, and holds the lock that keeps a second
 * copy of the game out of a folder. WriteAllText writes a temporary file beside the target, syncs
 * it and renames it over the target, so a reader finds the old content or the new, not a mix.
 * After a successful rename it also clears temporary files of processes that have ended. Failures
 * come back as return values with optional error text. The folder settings are plain shared
 * strings, so set them before other threads use paths.
 */
#include "platform/storage/Storage.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <thread>

#include "platform/log/Log.h"

namespace fs = std::filesystem;

namespace platform {

namespace {
std::string appName = "learning-game";
std::string overridePath;
std::string resolvedPath;

std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }
constexpr const char* kLockFileName = "data-folder.lock";
// Zero means off; another value is the errno WriteAllText reports in place of writing. Atomic
// because saves may run on a worker thread.
std::atomic<int> injectedWriteError{0};

bool WriteFully(int fd, const char* data, size_t size) {
    while (size > 0) {
        // A write may take fewer bytes than asked: if 4 of 10 go out, the next call starts at byte
        // 4 with 6 left. On failure errno is left for the caller.
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// A temporary name no other writer uses (this process, a count and random bits), made new with
// O_EXCL|O_NOFOLLOW: whatever stands at a name, a file or a planted link, is never opened.
int OpenTemporary(const fs::path& dir, const std::string& prefix, std::string& tmp) {
    static std::atomic<std::uint64_t> count{0};
    thread_local std::mt19937_64 bits(
        std::random_device{}() ^
        static_cast<std::uint64_t>(std::hash<std::thread::id>{}(std::this_thread::get_id())));
    for (int attempt = 0; attempt < 64; ++attempt) {
        char tail[64];
        // The process id comes first because ClearDeadWritersFiles reads it back from the name:
        // process 1234 makes a tail such as 1234-0- followed by 16 hex digits.
        std::snprintf(tail, sizeof tail, "%ld-%llu-%016llx", static_cast<long>(::getpid()),
                      static_cast<unsigned long long>(count.fetch_add(1)),
                      static_cast<unsigned long long>(bits()));
        tmp = (dir / (prefix + tail)).string();
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Only a taken name is worth another try; other errors, such as a missing folder, go back
        // at once with errno set.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// A writer killed mid-write leaves its temporary file behind. Only such files go, those of a process
// that is gone: a live writer's file is its own to rename or remove.
void ClearDeadWritersFiles(const fs::path& dir, const std::string& prefix) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const char* digits = name.c_str() + prefix.size();
        char* end = nullptr;
        // Parsing stops at the first dash, so 1234-7-... gives 1234. Files of this same process
        // are skipped, since another of its threads may be writing one.
        const long pid = std::strtol(digits, &end, 10);
        if (end == digits || pid <= 0 || pid == static_cast<long>(::getpid())) continue;
        // Signal 0 sends nothing and only tests whether the process exists. A process of another
        // user fails with EPERM and counts as alive, so ESRCH alone allows the removal.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code removeError;
        fs::remove(entry.path(), removeError);  // a link is removed itself, never what it points at
    }
}
}  // namespace

namespace Storage {

const std::string& persistentDataPath() {
    // The first source that is set wins: the override, GAME_DATA_DIR, XDG_DATA_HOME, HOME, then
    // the working directory. Empty variables count as unset. It is worked out again on each call,
    // and the returned reference is to a string the next call rewrites.
    if (!overridePath.empty()) {
        resolvedPath = overridePath;
    } else if (const char* env = std::getenv("GAME_DATA_DIR"); env && *env) {
        resolvedPath = env;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        resolvedPath = std::string(xdg) + "/" + appName;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        resolvedPath = std::string(home) + "/.local/share/" + appName;
    } else {
        resolvedPath = "./" + appName;
    }
    std::error_code ec;
    fs::create_directories(resolvedPath, ec);
    return resolvedPath;
}

void SetPersistentDataPath(const std::string& path) { overridePath = path; }
void SetAppName(const std::string& name) { appName = name; }

std::string PathInDataFolder(const std::string& fileName) {
    fs::path name(fileName);
    // Names like saves/a.json or .. are refused so that the result stays directly inside the data
    // folder. The empty result is then absent to Exists and an EINVAL failure to WriteAllText.
    if (fileName.empty() || name.has_parent_path() || name.is_absolute() || fileName == "." ||
        fileName == "..") {
        Log::Error("Refusing data file name '" + fileName + "': it must be a plain file name");
        return {};
    }
    return (fs::path(persistentDataPath()) / name).string();
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

bool ReadAllText(const std::string& path, std::string& out, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    // out is assigned only at the end, so a failed read leaves the caller's text as it was. An
    // empty file succeeds with empty text.
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        if (error) *error = "read error on " + path;
        return false;
    }
    out = ss.str();
    return true;
}

bool WriteAllText(const std::string& path, const std::string& text, std::string* error, int* errorNumber) {
    const auto fail = [&](const char* what, int code) {
        if (error) *error = std::string(what) + ": " + std::strerror(code);
        if (errorNumber) *errorNumber = code;
        return false;
    };
    if (errorNumber) *errorNumber = 0;
    if (path.empty()) {
        if (error) *error = "empty path";
        if (errorNumber) *errorNumber = EINVAL;
        return false;
    }
    fs::path target(path);
    // The temporary file has to be in the target's own folder, because rename cannot cross file
    // systems.
    fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string prefix = "." + target.filename().string() + ".tmp-";
    std::string tmp;
    const int fd = OpenTemporary(dir, prefix, tmp);
    if (fd < 0) return fail("open temporary file", errno);
    // Names the first step that failed and stops the later ones. The sync comes before the rename;
    // otherwise a power cut could leave the new name on incomplete content.
    const char* failed = nullptr;
    int code = 0;
    if (const int injected = injectedWriteError.load(); injected != 0) {
        failed = "write";
        code = injected;
    } else if (!WriteFully(fd, text.data(), text.size())) {
        failed = "write";
        code = errno;
    } else if (::fsync(fd) != 0) {
        failed = "fsync";
        code = errno;
    }
    // Closed after a failed write too, so the descriptor does not leak; the first error is kept.
    if (::close(fd) != 0 && !failed) {
        failed = "close";
        code = errno;
    }
    if (!failed && ::rename(tmp.c_str(), path.c_str()) != 0) {
        failed = "rename";
        code = errno;
    }
    if (failed) {
        ::unlink(tmp.c_str());
        // Uses the saved code, since unlink may have changed errno.
        return fail(failed, code);
    }
    ClearDeadWritersFiles(dir, prefix);
    // The rename is durable only once the folder itself is synced.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

void FailWritesWith(int errorNumber) { injectedWriteError.store(errorNumber); }

FolderLock::~FolderLock() { Release(); }

// The source is set to -1 so that its destructor does not close the descriptor now owned here.
FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

bool FolderLock::Take(const std::string& folder, std::string* error) {
    // Comes first because flock treats a second open of the file as a rival, even within one
    // process: taking the same folder again would fail against our own lock. After a failed Take
    // no lock is held.
    Release();
    const std::string path = (fs::path(folder) / kLockFileName).string();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = ErrnoText(("open " + path).c_str());
        return false;
    }
    // LOCK_NB makes a held lock fail at once instead of waiting. The lock lives with the
    // descriptor, so a lock file left by a killed process does not block the next start.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (error)
            *error = errno == EWOULDBLOCK ? "another copy of the game is using " + folder
                                          : ErrnoText(("lock " + path).c_str());
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void FolderLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the only descriptor drops the lock
    fd_ = -1;
}

std::string MoveAside(const std::string& path, const std::string& suffix) {
    for (int n = 1; n < 1000; ++n) {
        std::string candidate = path + "." + suffix + "-" + std::to_string(n);
        std::error_code ec;
        // rename would replace an existing file, so taken names are skipped: with suffix bad, if
        // a.bad-1 exists the file becomes a.bad-2. The search ends at 999 and returns an empty
        // string, as a failed rename does.
        if (fs::exists(candidate, ec)) continue;
        fs::rename(path, candidate, ec);
        if (ec) {
            Log::Error("Could not move " + path + " aside: " + ec.message());
            return {};
        }
        return candidate;
    }
    Log::Error("Could not move " + path + " aside: no free name");
    return {};
}

bool Delete(const std::string& path) {
    std::error_code ec;
    // False both when nothing was there and when the removal failed.
    return fs::remove(path, ec);
}

}  // namespace Storage
}  // namespace platform
