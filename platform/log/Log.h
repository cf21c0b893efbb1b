#pragma once
// The engine log: four levels, hooks that see every line, a stderr sink and a capture for tests.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error, Exception };

const char* ToString(LogLevel level);

namespace Log {
// Exceptions are logged as "<marker>: <what()>"; watchers look for this marker to spot them.
inline constexpr const char* kExceptionMarker = "std::exception";

using Hook = std::function<void(const std::string& text, const std::string& stack, LogLevel level)>;

void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
// Logs an escaped exception with the marker; `where` names the callback that threw.
void Exception(const std::exception& e, std::string_view where = {});
void Write(LogLevel level, std::string_view text, std::string_view stack = {});

// Hooks are called in the order they were added; a hook that throws is dropped from that line only.
int AddHook(Hook hook);
void RemoveHook(int id);
void SetStderrEnabled(bool enabled);
void SetMinStderrLevel(LogLevel level);
}  // namespace Log

// Collects every log line while alive; tests assert on it.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    int CountAtLeast(LogLevel level) const;
    std::vector<std::string> TextsAtLeast(LogLevel level) const;
    void Clear() { lines_.clear(); }

private:
    int hookId_ = -1;
    std::vector<Line> lines_;
};

}  // namespace platform
