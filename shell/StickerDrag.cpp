// The sticker drag: the finger claim that respects the strip's scrolling, and the guarded drag start.

#include "shell/StickerDrag.h"

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/InputManager.h"
#include "gamekit/KitFind.h"
#include "platform/input/Input.h"

namespace {
bool GateOpen() {
    InputManager* input = kit::Existing<InputManager>();
    return input && input->IsEnabled();
}

bool ScrollingDisablesDrag() {
    GameManager* hub = kit::Existing<GameManager>();
    return hub && hub->newStickerDragDisabled;
}

int ActiveFinger() {
    GameManager* hub = kit::Existing<GameManager>();
    return hub ? hub->GetActiveFinger() : -1;
}

void SetActiveFinger(int i) {
    if (GameManager* hub = kit::Existing<GameManager>()) hub->SetActiveFinger(i);
}
}  // namespace

void StickerDrag::Update() {
    const auto& touches = platform::Input::touches();
    if (!touches.empty() && GateOpen()) {
        for (int i = 0; i < static_cast<int>(touches.size()); ++i) {
            const platform::Touch& touch = touches[static_cast<size_t>(i)];
            const platform::Vector2 p = InputManager::ScreenToWorld(touch.position);
            const bool over = m_Collider && m_Collider->BoundsContainPoint(p);
            if (over || isDragging) {
                if (touch.phase == platform::TouchPhase::Began && ActiveFinger() < 0 && allowDrag &&
                    !ScrollingDisablesDrag()) {
                    fingerIndex = i;
                    prevDrag = p;
                    SetActiveFinger(i);
                }
                if (fingerIndex != -1 && fingerIndex == ActiveFinger()) {
                    HandleDrag(touch.phase, p);
                } else if (!isDragging) {
                    HandleDragCollision();
                }
                return;
            }
            if (fingerIndex != -1 && fingerIndex == ActiveFinger() &&
                touch.phase == platform::TouchPhase::Ended) {
                HandleDrag(platform::TouchPhase::Ended, p);
            }
        }
        if (lineDrawer) return;
        fingerIndex = -1;
    }
    if (isDragging && allowDrag) HandleDrag(platform::TouchPhase::Ended, platform::Vector2(0.0f, 0.0f));
    fingerIndex = -1;
}

void StickerDrag::DragStart() {
    if (!GateOpen() || ScrollingDisablesDrag()) return;
    Draggable::DragStart();
}

platform::Routine StickerDrag::DelayedDragStartCo() {
    co_await platform::Wait(0.01f);
    if (!GateOpen() || ScrollingDisablesDrag()) co_return;
    if (allowDrag) isDragging = true;
    if (EventManager* events = kit::Existing<EventManager>()) events->TriggerDragStart(this);
}
