#pragma once
// The game scene's controller: shows the topic screen and runs the games of a run.

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class GameController : public platform::Component {
public:
    // The screen or game on show; none before the scene has set one.
    platform::Ref<platform::GameObject> currentGame;

    // Leaving the scene: the current game's listeners and the controller's own handlers go.
    void CleanupEventListeners();

    void GameSceneReady();
    void HandlePrepNextTopic() {}
    void HandleNextTopic(platform::GameObject* /*selectGameScreen*/) {}
    void HandleGameEnd(platform::GameObject* /*endedGame*/, bool /*doCategoryHandoff*/) {}

protected:
    void Awake() override;
};
