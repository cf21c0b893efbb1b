// The game scene's controller.

#include "shell/GameController.h"

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "platform/log/Log.h"

void GameController::Awake() {
    if (GameManager* hub = GameManager::instance()) hub->activeController = this;
    if (EventManager* events = EventManager::instance()) {
        events->GameSceneReady.Subscribe(this, &GameController::GameSceneReady);
        events->PrepNextTopic.Subscribe(this, &GameController::HandlePrepNextTopic);
        events->HandleNextTopic.Subscribe(this, &GameController::HandleNextTopic);
        events->GameEnd.Subscribe(this, &GameController::HandleGameEnd);
    }
}

void GameController::GameSceneReady() {
    if (EventManager* events = EventManager::instance()) {
        events->GameSceneReady.Unsubscribe(this, &GameController::GameSceneReady);
    }
}

void GameController::CleanupEventListeners() {
    // The current game's own listeners are cleared here once games run on the game base. With no
    // current game (the scene is left before one is set) that part is skipped; the handlers below
    // still go.
    EventManager* events = EventManager::instance();
    if (!events) return;
    if (!events->GameSceneReady.Unsubscribe(this, &GameController::GameSceneReady)) {
        platform::Log::Warning("GameSceneReady event listener already removed");
    }
    if (!events->GameEnd.Unsubscribe(this, &GameController::HandleGameEnd)) {
        platform::Log::Warning("HandleGameEnd event listener already removed");
    }
    if (!events->HandleNextTopic.Unsubscribe(this, &GameController::HandleNextTopic)) {
        platform::Log::Warning("HandleNextTopic event listener already removed");
    }
    if (!events->PrepNextTopic.Unsubscribe(this, &GameController::HandlePrepNextTopic)) {
        platform::Log::Warning("HandlePrepNextTopic event listener already removed");
    }
}
