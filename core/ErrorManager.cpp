// The log watcher.

#include "core/ErrorManager.h"

#include "core/GameManager.h"
#include "platform/scene/Bound.h"
#include "platform/scene/Ref.h"

void ErrorManager::Awake() {
    if (!SingletonAwake()) return;
    mainThread = std::this_thread::get_id();
    hookId = platform::Log::AddHook(platform::BoundTo(this, &ErrorManager::LogCallback));
}

void ErrorManager::OnDestroy() {
    if (hookId >= 0) platform::Log::RemoveHook(hookId);
    hookId = -1;
}

void ErrorManager::LogCallback(const std::string& condition, const std::string& /*stackTrace*/,
                               platform::LogLevel type) {
    // Scene code runs on the main thread only; a worker's line is not about a broken screen.
    if (std::this_thread::get_id() != mainThread || inCallback) return;
    if (type != platform::LogLevel::Exception) return;
    if (condition.find(platform::Log::kExceptionMarker) == std::string::npos) return;
    GameManager* hub = GameManager::instance();
    if (!hub) return;
    // One return at a time: an exception while our own wipe runs must not start another.
    if (returning && hub->IsWiping()) return;
    inCallback = true;
    const bool anotherWipeRuns = hub->IsWiping();
    hub->StartReturnToSplash();
    returning = !anotherWipeRuns && hub->IsWiping();
    inCallback = false;
}

void ErrorManager::LogSpecific(Constants::ERROR_TYPES errorType) {
    switch (errorType) {
        case Constants::ERROR_TYPES::EXIT_TO_MENU:
            if (GameManager* hub = GameManager::instance()) hub->StartGoToTopics();
            break;
        case Constants::ERROR_TYPES::SKIP_GAME:
            platform::Log::Error("Skip game error received. Proceeding directly to next");
            break;
        case Constants::ERROR_TYPES::GAME_LOAD_FAILED:
            platform::Log::Error("Game failed to load");
            break;
    }
}
