#pragma once
// The notification hub: happenings that several parts care about travel as named events here.
// Outsiders subscribe and unsubscribe; only the hub's Trigger... raisers call the listeners.

#include <vector>

#include "core/Constants.h"
#include "core/Singleton.h"
#include "platform/math/Math.h"
#include "platform/scene/Event.h"

class Draggable;
class Touchable;
class MonkeyButton;
class StickerOption;

// One event of the hub. Listener rules are platform::Event's: (owner, method) pairs in subscription
// order, a raise walks the list as it stood when it began, destroyed owners are skipped.
template <class... Args>
class HubEvent {
public:
    template <class T>
    void Subscribe(T* owner, void (T::*method)(Args...)) {
        event_.Subscribe(owner, method);
    }
    // Removes the most recent equal subscription; false (and nothing changes) when there is none.
    template <class T>
    bool Unsubscribe(T* owner, void (T::*method)(Args...)) {
        return event_.Unsubscribe(owner, method);
    }
    int Count() const { return event_.Count(); }
    // co_await hub->GameStart.NextRaise().Within(5.0f): see platform::Event::NextRaise.
    auto NextRaise() { return event_.NextRaise(); }

private:
    friend class EventManager;
    void Raise(Args... args) { event_.Raise(args...); }
    platform::Event<Args...> event_;
};

class EventManager : public Singleton<EventManager> {
public:
    HubEvent<> GameSceneReady;
    HubEvent<> GameInit;
    HubEvent<> GameStart;
    HubEvent<platform::GameObject*> GameBGLoaded;
    // Listeners add and remove themselves on this one directly: (ended game, doCategoryHandoff).
    platform::Event<platform::GameObject*, bool> GameEnd;
    HubEvent<Draggable*> DragStart;
    HubEvent<Draggable*> DragMove;
    HubEvent<platform::Vector3> DragUpdate;  // the finger's world point
    HubEvent<Draggable*> DragCollision;      // the object a touch is over without dragging it
    HubEvent<Draggable*> DragRelease;
    HubEvent<Touchable*> ObjectTouched;
    HubEvent<Constants::KNACK_CATEGORIES, float> UpdateKnackValue;
    HubEvent<> ReplayPrompt;  // nothing raises it
    HubEvent<const std::vector<platform::GameObject*>&> ShapeSliced;
    HubEvent<Constants::GAME_CATEGORIES, MonkeyButton*> MonkeyButtonClicked;
    HubEvent<> TopicTransitionComplete;
    HubEvent<> PrepNextTopic;
    HubEvent<platform::GameObject*> HandleNextTopic;  // the topic screen
    HubEvent<> HandleGamePopIn;
    HubEvent<StickerOption*> HandleStickerChosen;
    HubEvent<StickerOption*> HandleStickerDragStarted;
    HubEvent<> HandleGameQuit;

    void TriggerGameSceneReady() { GameSceneReady.Raise(); }
    void TriggerGameInit() { GameInit.Raise(); }
    void TriggerGameStart() { GameStart.Raise(); }
    void TriggerBGLoaded(platform::GameObject* g) { GameBGLoaded.Raise(g); }
    void TriggerGameEnd(platform::GameObject* g, bool c) { GameEnd.Raise(g, c); }
    void TriggerDragStart(Draggable* d) { DragStart.Raise(d); }
    void TriggerDragMove(Draggable* d) { DragMove.Raise(d); }
    void TriggerDragUpdate(platform::Vector3 t) { DragUpdate.Raise(t); }
    void TriggerDragCollision(Draggable* d) { DragCollision.Raise(d); }
    void TriggerDragRelease(Draggable* d) { DragRelease.Raise(d); }
    void TriggerTouch(Touchable* t) { ObjectTouched.Raise(t); }
    void TriggerUpdateKnackValue(Constants::KNACK_CATEGORIES categoryToUpdate, float valueChange) {
        UpdateKnackValue.Raise(categoryToUpdate, valueChange);
    }
    void TriggerShapeSliced(const std::vector<platform::GameObject*>& resultShapes) {
        ShapeSliced.Raise(resultShapes);
    }
    void TriggerMonkeyButtonClick(Constants::GAME_CATEGORIES catgeory, MonkeyButton* button) {
        MonkeyButtonClicked.Raise(catgeory, button);
    }
    void TriggerTopicTransitionComplete() { TopicTransitionComplete.Raise(); }
    void TriggerPrepNextTopic() { PrepNextTopic.Raise(); }
    void TriggerHandleNextTopic(platform::GameObject* g) { HandleNextTopic.Raise(g); }
    void TriggerHandleGamePopin() { HandleGamePopIn.Raise(); }
    void TriggerHandleStickerChosen(StickerOption* sticker) { HandleStickerChosen.Raise(sticker); }
    void TriggerHandleStickerDragStarted(StickerOption* sticker) { HandleStickerDragStarted.Raise(sticker); }
    void TriggerHandleGameQuit() { HandleGameQuit.Raise(); }
};
