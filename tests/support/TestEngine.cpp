/*
 * Gives tests an engine on a throwaway data folder with a clock that moves only when stepped, plus
 * helpers for temporary folders and shell commands. Folder, settings and random seed are prepared
 * while the first member initialises, so the engine, emplaced last, starts on them. Advance and
 * RunUntil both move time through Step.
 */
#include "support/TestEngine.h"

#include <sys/wait.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/assets/AssetCatalogue.h"
#include "platform/random/Random.h"
#include "platform/storage/Settings.h"
#include "platform/storage/Storage.h"
#include "platform/time/Time.h"

namespace testing_support {

std::string MakeTempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp overwrites the six X characters in place, hence the mutable string; on failure the
    // caller gets an empty path.
    char* made = ::mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

CommandRun RunCommand(const std::string& command) {
    CommandRun run;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    const int raw = ::pclose(pipe);
    // A shell killed by a signal has no exit code and reports -1, as does a pipe that never
    // opened.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

namespace {
std::string PrepareDataDir(unsigned seed) {
    std::string dir = MakeTempDir("game-test");
    platform::Storage::SetPersistentDataPath(dir);
    platform::Settings::Reload();
    platform::Random::InitState(seed);
    return dir;
}
}  // namespace

TestEngine::TestEngine(unsigned seed) : dataDir_(PrepareDataDir(seed)) {
    platform::Log::SetMinStderrLevel(platform::LogLevel::Warning);
    platform::AssetCatalogue::Main().SetDeterministicDelivery(true);
    engine_.emplace();
}

TestEngine::~TestEngine() {
    engine_.reset();  // shutdown hooks may still write settings into the folder
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

void TestEngine::Step(float dt) { engine_->Step(dt); }

void TestEngine::Advance(float seconds) {
    // The microsecond absorbs rounding in the summed frame times, so Advance(0.5f) takes 30 steps,
    // not 31.
    double end = platform::Time::timeAsDouble() + seconds - 1e-6;
    while (platform::Time::timeAsDouble() < end) Step();
}

bool TestEngine::RunUntil(const std::function<bool()>& predicate, float maxSeconds) {
    int frames = static_cast<int>(std::ceil(maxSeconds / kFrame));
    for (int i = 0; i < frames; ++i) {
        if (predicate()) return true;
        Step();
    }
    // Catches a predicate made true by the last step, and is the only check when maxSeconds is
    // zero.
    return predicate();
}

}  // namespace testing_support
