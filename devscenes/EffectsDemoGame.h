#pragma once
// A developer game: a tile that carries a ParticleEffectTestControl shows that control's effect while
// it is dragged; letting go of any tile removes it. Answers do nothing.

#include <string>

#include "devscenes/EffectsDemoGameView.h"
#include "gamekit/BaseGame.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class Draggable;

class EffectsDemoGame : public BaseGame, public EffectsDemoGameView {
public:
    std::string pre1;  // kept for the scene; nothing reads it
    platform::Ref<platform::GameObject> dragStartEffectObject;

    void GameStart() override;
    void GameEnd() override;
    void OnDragStart(Draggable* tile);
    void OnDragRelease(Draggable* tile);

protected:
    void DoCorrect(GameTile* tile) override;
    void DoWrong(GameTile* tile) override;
    void OnDestroy() override;

private:
    void RemoveListeners();
};
