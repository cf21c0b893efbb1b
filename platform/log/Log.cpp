/*
 * Passes each log line to stderr and to the registered hooks, and can collect lines for tests. The
 * level functions all go through Write, which copies the settings and the hook list under one
 * lock, then prints and calls the hooks with that lock released. The stderr switch and minimum
 * level affect printing only; hooks get every line. LogCapture is itself such a hook, registered
 * for as long as it lives, and adds its lines under a separate lock.
 */
#include "platform/log/Log.h"

#include <cstdio>
#include <exception>
#include <mutex>

namespace platform {

namespace {
struct HookEntry {
    int id;
    Log::Hook hook;
};
// The mutex guards all the other fields. Ids start at 1, so 0 and LogCapture's initial -1 never
// name a hook.
struct LogState {
    std::mutex mutex;
    std::vector<HookEntry> hooks;
    int nextId = 1;
    bool stderrEnabled = true;
    LogLevel minStderr = LogLevel::Info;
};
// Built on first use, so logging works even while other source files are still initializing their
// statics.
LogState& State() {
    static LogState state;
    return state;
}
// Worker threads (asset loads) may log too; the captures share one lock, kept here so that the header
// every file includes carries no <mutex>.
std::mutex& CaptureMutex() {
    static std::mutex mutex;
    return mutex;
}
}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
        case LogLevel::Exception:
            return "Exception";
    }
    return "Info";
}

namespace Log {

void Write(LogLevel level, std::string_view text, std::string_view stack) {
    LogState& s = State();
    // Hooks run from a copy because the mutex is not recursive: one that logs, or adds or removes
    // a hook, would otherwise deadlock. A hook added during a line first sees the next one.
    std::vector<HookEntry> hooks;
    bool toStderr;
    LogLevel minLevel;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        hooks = s.hooks;
        toStderr = s.stderrEnabled;
        minLevel = s.minStderr;
    }
    // A string_view need not end in a null character, which the %s below relies on; the hooks take
    // std::string as well.
    std::string line(text);
    if (toStderr && static_cast<int>(level) >= static_cast<int>(minLevel)) {
        // Indexed by the level's number, so the order must match LogLevel and a new level needs an
        // entry here.
        static const char* prefix[] = {"", "WARNING: ", "ERROR: ", "EXCEPTION: "};
        std::fprintf(stderr, "%s%s\n", prefix[static_cast<int>(level)], line.c_str());
    }
    std::string stackText(stack);
    for (auto& h : hooks) {
        try {
            h.hook(line, stackText, level);
        } catch (...) {
            // A log hook must never take the log down with it.
        }
    }
}

void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }

// The place that threw travels as the stack argument, so hooks receive it but stderr does not show
// it. A what() of "bad index" prints as "EXCEPTION: std::exception: bad index".
void Exception(const std::exception& e, std::string_view where) {
    std::string text = std::string(kExceptionMarker) + ": " + e.what();
    Write(LogLevel::Exception, text, where);
}

int AddHook(Hook hook) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    int id = s.nextId++;
    s.hooks.push_back({id, std::move(hook)});
    return id;
}

void RemoveHook(int id) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Ids are handed out in rising order and not reused, so removing an unknown or already removed
    // id does nothing.
    std::erase_if(s.hooks, [id](const HookEntry& h) { return h.id == id; });
}

void SetStderrEnabled(bool enabled) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().stderrEnabled = enabled;
}

void SetMinStderrLevel(LogLevel level) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().minStderr = level;
}

}  // namespace Log

// The hook keeps a pointer to this object, which is why a capture cannot be copied.
LogCapture::LogCapture() {
    hookId_ = Log::AddHook([this](const std::string& text, const std::string&, LogLevel level) {
        std::lock_guard<std::mutex> lock(CaptureMutex());
        lines_.push_back({level, text});
    });
}

// The destructor body runs before the members are destroyed, so the hook is unregistered while
// lines_ still exists.
LogCapture::~LogCapture() { Log::RemoveHook(hookId_); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (auto& l : lines_)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

// Counts lines, not occurrences: a line holding the fragment twice adds one. An empty fragment
// matches every line.
int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

// Relies on LogLevel rising in severity: asking for Warning also counts Error and Exception.
int LogCapture::CountAtLeast(LogLevel level) const {
    int n = 0;
    for (auto& l : lines_)
        if (static_cast<int>(l.level) >= static_cast<int>(level)) ++n;
    return n;
}

// Texts come in the order they were captured, without the prefix that stderr shows.
std::vector<std::string> LogCapture::TextsAtLeast(LogLevel level) const {
    std::vector<std::string> out;
    for (auto& l : lines_)
        if (static_cast<int>(l.level) >= static_cast<int>(level)) out.push_back(l.text);
    return out;
}

}  // namespace platform
