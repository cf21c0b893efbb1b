// The tap component.

#include "core/Touchable.h"

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/InputManager.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace {
bool GateOpen() {
    InputManager* input = InputManager::instance();
    return input && input->IsEnabled();
}

bool NoFingerDrags() {
    GameManager* hub = GameManager::instance();
    return !hub || hub->GetActiveFinger() < 0;
}
}  // namespace

void Touchable::Start() {
    m_Collider = GetComponent<platform::BoxCollider2D>();
    c_Collider = GetComponent<platform::CircleCollider2D>();
}

void Touchable::Update() {
    const auto& touches = platform::Input::touches();
    if (touches.empty() || !GateOpen()) return;
    for (int i = 0; i < static_cast<int>(touches.size()); ++i) {
        platform::Collider2D* collider = m_Collider ? static_cast<platform::Collider2D*>(m_Collider.get())
                                                    : static_cast<platform::Collider2D*>(c_Collider.get());
        if (!collider) continue;
        const platform::Vector2 p = InputManager::ScreenToWorld(touches[static_cast<size_t>(i)].position);
        if (collider->BoundsContainPoint(p)) {
            ProcessCollide(i);
            return;
        }
        dragEntered = false;
    }
}

void Touchable::ProcessCollide(int i) {
    const platform::Touch& touch = platform::Input::GetTouch(i);
    const platform::TouchPhase phase = touch.phase;
    // A tap on a button above the object belongs to the button alone.
    if (phase == platform::TouchPhase::Began && NoFingerDrags() &&
        !platform::ui::EventSystem::IsPointerOverUI(touch.fingerId)) {
        HandleTouch();
    } else if (phase == platform::TouchPhase::Moved && NoFingerDrags() && !dragEntered) {
        HandleDragEntry();
    }
    dragEntered = true;
}

void Touchable::HandleTouch() {
    if (!GateOpen()) return;
    if (EventManager* events = EventManager::instance()) events->TriggerTouch(this);
}

void Touchable::HandleDragEntry() {
    if (!GateOpen() || !allowDragEntry) return;
    if (EventManager* events = EventManager::instance()) events->TriggerTouch(this);
}
