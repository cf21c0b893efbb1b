// The start-up loader of the first scene.

#include "shell/GameLoader.h"

#include "core/AssetManager.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "shell/SaveManager.h"

namespace {

// The index counts as ready only once the manager exists and has finished its set-up, so a missing
// manager holds the loader until the time limit.
bool AssetIndexReady() {
    // Quiet lookups: a missing manager is reported once by the scene, not on every check.
    auto* assets = platform::FindObjectOfType<AssetManager>(true);
    return assets && assets->initComplete;
}

bool SaveFileReady() {
    auto* save = platform::FindObjectOfType<SaveManager>(true);
    return save && save->loadComplete;
}

}  // namespace

void GameLoader::Start() {
    platform::Log::Info("STARTING GAME LOADER");
    StartRoutine(GameLoadCo());
}

platform::Routine GameLoader::GameLoadCo() {
    // Taken before the frame waits, so those frames count towards both the minimum and the maximum
    // times.
    const float start = platform::Time::time();
    co_await platform::NextFrame();
    co_await platform::NextFrame();

    // Starts the read that SaveFileReady later polls; with no manager the wait ends through the
    // time limit instead.
    if (SaveManager* save = SaveManager::instance()) save->InitAndLoad();
    co_await platform::NextFrame();

    for (;;) {
        const float elapsed = platform::Time::time() - start;
        // Tested before the checks below, so a flag set in this pass takes effect on the next one.
        // If both checks succeed at 0.5 seconds, the scene still opens only on the first pass at
        // or after 1.0.
        if (elapsed >= minimumLoadTime && assetCheckComplete && cloudSaveCheckComplete) {
            platform::SceneManager::LoadScene(nextScene);
            co_return;
        }
        if (elapsed > maximumWaitTimeTotal) {
            assetCheckComplete = true;
            cloudSaveCheckComplete = true;
            platform::Log::Warning("Ran out of time waiting for checks, loading anyway");
        }
        if (AssetIndexReady()) {
            if (!assetCheckComplete) platform::Log::Info("asset manager initialized");
            assetCheckComplete = true;
        }
        if (SaveFileReady() || elapsed > maximumWaitCloudSync) {
            if (!cloudSaveCheckComplete) platform::Log::Info("save manager initialized");
            cloudSaveCheckComplete = true;
        }
        co_await platform::Wait(kCheckInterval);
    }
}
