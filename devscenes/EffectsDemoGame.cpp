// The effects demo game.

#include "devscenes/EffectsDemoGame.h"

#include "core/Draggable.h"
#include "core/EventManager.h"
#include "devscenes/ParticleEffectTestControl.h"
#include "gamekit/GameContext.h"
#include "platform/log/Log.h"
#include "platform/scene/Templates.h"

// Shows a particle effect on a tile for the length of a drag. The drag-start handler makes the
// template named by the tile's control as a child of that tile, and the release handler destroys
// it; both work through the one shared reference dragStartEffectObject. GameStart subscribes the
// two handlers, and GameEnd and OnDestroy both take them off.
void EffectsDemoGame::GameStart() {
    BaseGame::GameStart();
    if (EventManager* events = kit::Existing<EventManager>()) {
        events->DragRelease.Subscribe(this, &EffectsDemoGame::OnDragRelease);
        events->DragStart.Subscribe(this, &EffectsDemoGame::OnDragStart);
    }
}

void EffectsDemoGame::GameEnd() {
    BaseGame::GameEnd();
    RemoveListeners();
}

void EffectsDemoGame::OnDestroy() { RemoveListeners(); }

// Can run twice, at the end of the game and again on destruction, and does nothing when there is
// no event hub.
void EffectsDemoGame::RemoveListeners() {
    if (EventManager* events = kit::Existing<EventManager>()) {
        events->DragRelease.Unsubscribe(this, &EffectsDemoGame::OnDragRelease);
        events->DragStart.Unsubscribe(this, &EffectsDemoGame::OnDragStart);
    }
}

void EffectsDemoGame::OnDragStart(Draggable* tile) {
    auto* control = tile ? tile->GetComponent<ParticleEffectTestControl>() : nullptr;
    if (!control) return;
    if (!platform::Templates::Has(control->startPrefab)) {
        platform::Log::Warning("EffectsDemoGame: no effect template '" + control->startPrefab + "' on " +
                               tile->gameObject()->name);
        return;
    }
    // Only one effect is remembered: one still showing would otherwise stay on its tile for good.
    if (platform::GameObject* old = dragStartEffectObject.get()) platform::Destroy(old);
    platform::GameObject* fx = platform::Templates::Instantiate(control->startPrefab, tile->transform());
    if (!fx) return;
    platform::Transform* t = fx->transform();
    // The effect is a child of the tile, so shift, scale and rotation are relative to it and the
    // effect follows the drag.
    t->SetLocalPosition({0.0f, 0.0f, control->zshift});
    t->SetLocalScale({control->fxscale, control->fxscale, control->fxscale});
    t->SetLocalEulerAngles(control->fxRotate);
    dragStartEffectObject = fx;
}

void EffectsDemoGame::OnDragRelease(Draggable* /*tile*/) {
    if (platform::GameObject* fx = dragStartEffectObject.get()) platform::Destroy(fx);
    // Cleared so that the next drag start finds no old effect to destroy.
    dragStartEffectObject = nullptr;
}

void EffectsDemoGame::DoCorrect(GameTile* /*tile*/) {}

void EffectsDemoGame::DoWrong(GameTile* /*tile*/) {}
