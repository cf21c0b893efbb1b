#pragma once
// The start of the play harness: a fresh engine on a temporary data folder with a seeded random
// source, a stepped clock at 1/60 s, and a capture of every log line.

#include <functional>
#include <optional>
#include <string>

#include "platform/Engine.h"
#include "platform/log/Log.h"

namespace testing_support {

class TestEngine {
public:
    explicit TestEngine(unsigned seed = 1234);
    ~TestEngine();
    TestEngine(const TestEngine&) = delete;
    TestEngine& operator=(const TestEngine&) = delete;

    static constexpr float kFrame = 1.0f / 60.0f;

    void Step(float dt = kFrame);
    // Steps whole frames until `seconds` of game clock have passed.
    void Advance(float seconds);
    // Steps until the predicate holds; false when maxSeconds ran out first.
    bool RunUntil(const std::function<bool()>& predicate, float maxSeconds);

    platform::Engine& engine() { return *engine_; }
    platform::LogCapture& log() { return log_; }
    const std::string& dataDir() const { return dataDir_; }

private:
    std::string dataDir_;
    platform::LogCapture log_;
    std::optional<platform::Engine> engine_;
};

// A fresh empty temporary folder, removed by the caller.
std::string MakeTempDir(const std::string& prefix);

struct CommandRun {
    int status = -1;     // -1 when the command did not exit by itself
    std::string output;  // standard output and standard error, interleaved
};

// Runs a shell command to its end.
CommandRun RunCommand(const std::string& command);

}  // namespace testing_support
