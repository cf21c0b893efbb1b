// Entry point of the `game` executable: parses the options, starts the engine and runs frames.

#include <csignal>
#include <filesystem>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "platform/Engine.h"
#include "platform/assets/AssetCatalogue.h"
#include "platform/audio/Audio.h"
#include "platform/backend/sdl/SdlAudio.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/storage/Settings.h"
#include "platform/storage/Storage.h"

namespace {
volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto parsed = ParseGameOptions(args, error);
    if (!parsed) {
        std::fprintf(stderr, "game: %s\n%s", error.c_str(), GameUsage());
        return 2;
    }
    GameOptions opts = *parsed;
    if (opts.help) {
        std::fputs(GameUsage(), stdout);
        return 0;
    }
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
    if (!opts.dataDir.empty()) platform::Storage::SetPersistentDataPath(opts.dataDir);
    if (opts.seedGiven) platform::Random::InitState(opts.seed);

    platform::AssetCatalogue::Main().SetPackDir(
        opts.assetsDir.empty() ? platform::AssetCatalogue::DefaultPackDir(argv[0])
                               : std::filesystem::path(opts.assetsDir));
    if (!opts.headless) platform::SdlAudio::Register();
    platform::Audio::Init(!opts.headless);

    platform::Engine engine;
    engine.headless = opts.headless;
    const float dt = 1.0f / 60.0f;
    for (long frame = 0; !stopRequested && !engine.quitRequested() && (opts.frames < 0 || frame < opts.frames);
         ++frame)
        engine.Step(dt);
    platform::Settings::Save();
    platform::Audio::Shutdown();
    platform::Log::Info("game ended cleanly");
    return 0;
}
