#include "platform/storage/Storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/log/Log.h"

namespace fs = std::filesystem;

namespace platform {

namespace {
std::string appName = "learning-game";
std::string overridePath;
std::string resolvedPath;

std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

bool WriteFully(int fd, const char* data, size_t size) {
    while (size > 0) {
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
}  // namespace

namespace Storage {

const std::string& persistentDataPath() {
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
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        if (error) *error = "read error on " + path;
        return false;
    }
    out = ss.str();
    return true;
}

bool WriteAllText(const std::string& path, const std::string& text, std::string* error) {
    if (path.empty()) {
        if (error) *error = "empty path";
        return false;
    }
    fs::path target(path);
    fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string tmp =
        (dir / ("." + target.filename().string() + ".tmp-" + std::to_string(::getpid()))).string();
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = ErrnoText("open temporary file");
        return false;
    }
    bool ok = WriteFully(fd, text.data(), text.size());
    if (!ok && error) *error = ErrnoText("write");
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        if (error) *error = ErrnoText("fsync");
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        if (error) *error = ErrnoText("close");
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        if (error) *error = ErrnoText("rename");
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // A writer killed mid-write leaves its temporary file behind; clear those of this file.
    std::error_code ec;
    const std::string prefix = "." + target.filename().string() + ".tmp-";
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && entry.path() != fs::path(tmp)) fs::remove(entry.path(), ec);
    }
    // The rename is durable only once the folder itself is synced.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

std::string MoveAside(const std::string& path, const std::string& suffix) {
    for (int n = 1; n < 1000; ++n) {
        std::string candidate = path + "." + suffix + "-" + std::to_string(n);
        std::error_code ec;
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
    return fs::remove(path, ec);
}

}  // namespace Storage
}  // namespace platform
