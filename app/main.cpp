// Entry point of the `game` executable: parses the options, starts the engine on a window or
// headless, opens the first scene and runs frames until asked to stop.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/FrameStats.h"
#include "app/Options.h"
#include "app/SceneMemory.h"
#include "app/TapToPlay.h"
#include "core/RandomUtil.h"
#include "platform/Engine.h"
#include "platform/assets/AssetCatalogue.h"
#include "platform/audio/Audio.h"
#include "platform/backend/sdl/RendererChoice.h"
#include "platform/backend/sdl/SdlAudio.h"
#include "platform/backend/sdl/SdlUrl.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/input/InputRecorder.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/scene/Scene.h"
#include "platform/storage/SaveWriter.h"
#include "platform/storage/Settings.h"
#include "platform/storage/Storage.h"
#include "shell/ReplayProbe.h"
#include "shell/ShellUi.h"

namespace {
volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }

// What the loader and the home screen show and say first; without them a child sees a blank screen.
const std::vector<std::pair<std::string, platform::AssetType>> kFirstScreensAssets = {
    {"bg_home", platform::AssetType::Picture},    {"ui_panel", platform::AssetType::Picture},
    {"arrow_left", platform::AssetType::Picture}, {"arrow_right", platform::AssetType::Picture},
    {"v_title_1", platform::AssetType::Sound},
};

// The scene that holds the loader and the long-lived managers.
constexpr const char* kFirstScene = "SceneLoader";

std::string ChooseFirstScene(const std::string& asked) {
    if (!asked.empty()) {
        if (platform::SceneManager::HasScene(asked)) return asked;
        platform::Log::Error("Unknown scene '" + asked + "'; starting from " + kFirstScene);
    }
    return kFirstScene;
}
}  // namespace

int main(int argc, char** argv) {
    StartupClock startup(std::chrono::steady_clock::now());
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
    if (opts.seedGiven) {
        // Both generators, so a recorded session replays the same layouts.
        platform::Random::InitState(opts.seed);
        RandomUtil::InitRandom(opts.seed);
    }

    const std::filesystem::path packDir = opts.assetsDir.empty()
                                              ? platform::AssetCatalogue::DefaultPackDir(argv[0])
                                              : std::filesystem::path(opts.assetsDir);
    platform::AssetCatalogue::Main().SetPackDir(packDir);
    platform::AssetCatalogue::Main().SetDeterministicDelivery(opts.headless);
    platform::WindowSettings settings{"Learning game", opts.windowWidth, opts.windowHeight, true, true};
    settings.renderer = platform::ResolveRendererPreference(
        opts.renderer, platform::Settings::GetString(platform::kRendererSettingKey));
    std::unique_ptr<platform::Window> window;
    if (opts.headless) {
        window = platform::CreateHeadlessWindow(settings);
    } else {
        std::string windowError;
        window = platform::CreateSdlWindow(settings, windowError);
        if (!window) {
            std::fprintf(stderr, "game: %s\n", windowError.c_str());
            return 1;
        }
    }
    {
        // The window shows the loader's sky at once; the sound device, the scene, fonts, voices and the
        // catalogue all come after this first frame.
        platform::RenderFrame sky;
        sky.width = window->width();
        sky.height = window->height();
        sky.background = ShellUi::kLoaderSky;
        window->Present(sky);
        startup.FramePresented();
    }
    if (!opts.headless) platform::SdlAudio::Register();
    if (!opts.headless) platform::SdlUrl::Register();  // web links open in the system browser
    platform::Audio::Init(!opts.headless);

    platform::Engine engine;
    engine.headless = opts.headless;
    platform::InputRecorder recorder;
    if (!opts.record.empty() && !recorder.Start(opts.record)) return 1;
    platform::InputReplayer replayer;
    if (!opts.replay.empty() && !replayer.Start(opts.replay)) return 1;
    replayer.SetProbe(&ReplayProbe::Standing);
    replayer.SetInputOpen(&ReplayProbe::InputOpen);
    replayer.SetQuit([&engine] { engine.RequestQuit(); });

    std::string first = ChooseFirstScene(opts.startScene);
    if (platform::SceneManager::HasScene(first))
        platform::SceneManager::LoadScene(first);
    else
        platform::Log::Warning(std::string("No scene named ") + first + " is built; running an empty scene");

    int exitCode = 0;
    bool packChecked = false;
    FrameTimeStats stats;
    SceneMemoryReport memory;
    TapToPlay taps;
    using Clock = std::chrono::steady_clock;
    const float headlessStep = 1.0f / 60.0f;
    auto last = Clock::now();
    for (long frame = 0;
         !stopRequested && !engine.quitRequested() && (opts.frames < 0 || frame < opts.frames); ++frame) {
        if (!window->PollEvents()) break;
        auto start = Clock::now();
        float dt = window->headless() ? headlessStep : std::chrono::duration<float>(start - last).count();
        if (!window->headless() && frame == 0) dt = headlessStep;
        last = start;
        engine.Step(dt);
        // Without pictures and voices there is nothing a child could play: say so and stop.
        if (!packChecked && platform::AssetCatalogue::Main().isInitialized()) {
            packChecked = true;
            if (platform::AssetCatalogue::Main().entryCount() <= 0) {
                std::fprintf(stderr,
                             "game: the asset pack at %s has no usable catalogue.json (missing, empty or "
                             "unreadable); pass --assets DIR with a built pack\n",
                             packDir.string().c_str());
                exitCode = 1;
                break;
            }
            // A catalogue can read while the files it names are gone: the first screens' own are checked.
            const auto missing = platform::AssetCatalogue::Main().MissingOf(kFirstScreensAssets);
            if (!missing.empty()) {
                std::fprintf(
                    stderr,
                    "game: the asset pack at %s lacks %zu of the first screens' pictures and sounds, "
                    "first %s; pass --assets DIR with a built pack\n",
                    packDir.string().c_str(), missing.size(), missing.front().c_str());
                exitCode = 1;
                break;
            }
        }
        window->Present(platform::RenderSystem::CurrentFrame());
        if (opts.stats) {
            // The window's frame time is the time between presents; headless, the work of one frame (the
            // measuring below not counted).
            auto end = Clock::now();
            stats.Add(window->headless() ? std::chrono::duration<double>(end - start).count()
                                         : static_cast<double>(window->lastFrameSeconds()));
        }
        startup.FramePresented();
        if (!startup.homeSeen() && HomeIsInteractive()) startup.HomeInteractive();
        if (opts.stats) {
            memory.Sample(CurrentSceneLabel());
            taps.Sample();
        }
    }
    if (!opts.screenshot.empty() && !window->SaveScreenshot(opts.screenshot)) return 1;
    if (opts.stats) {
        std::printf("stats: %s\n", stats.Summary().c_str());
        std::printf("renderer: %s\n", window->rendererName());
        std::printf("%s\n%s%s", startup.Summary().c_str(), memory.Summary().c_str(), taps.Summary().c_str());
    }
    recorder.Stop();
    platform::SaveWriter::Main().Flush();  // the last save is on disk before the game goes
    platform::Settings::Save();
    if (exitCode == 0) platform::Log::Info("game ended cleanly");
    window.reset();
    platform::Audio::Shutdown();
    return exitCode;
}
