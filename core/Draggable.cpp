// The drag component: per-frame touch polling, the claim of the drag finger and the drag steps.

#include "core/Draggable.h"

#include <string>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/InputManager.h"
#include "core/TileCalls.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"

namespace {
bool GateOpen() {
    InputManager* input = InputManager::instance();
    return input && input->IsEnabled();
}

// The claimed finger is an index into the frame's touch list, not a fingerId. Draggables share it
// through the hub, and -1 means free, which is also the answer without a hub.
int ActiveFinger() {
    GameManager* hub = GameManager::instance();
    return hub ? hub->GetActiveFinger() : -1;
}

void SetActiveFinger(int i) {
    if (GameManager* hub = GameManager::instance()) hub->SetActiveFinger(i);
}
}  // namespace

void Draggable::Start() {
    targetPos = transform()->position();
    m_Collider = GetComponent<platform::BoxCollider2D>();
}

float Draggable::ColliderHeight() const { return m_Collider ? m_Collider->bounds().size().y : 0.0f; }

// Walks the touches until one lies over the object or the object is already being dragged, handles
// that one touch and leaves. The code after the loop therefore runs when no touch concerned the
// object or when touches were not read.
void Draggable::Update() {
    const auto& touches = platform::Input::touches();
    if (!touches.empty() && ReadsTouches()) {
        for (int i = 0; i < static_cast<int>(touches.size()); ++i) {
            const platform::Touch& touch = touches[static_cast<size_t>(i)];
            const platform::Vector2 p = InputManager::ScreenToWorld(touch.position);
            const bool over = m_Collider && m_Collider->BoundsContainPoint(p);
            if (over || isDragging) {
                // While dragged, the first touch of the frame drives the object, wherever it is.
                if (touch.phase == platform::TouchPhase::Began && ActiveFinger() < 0 && allowDrag &&
                    MayStartDrag(touch)) {
                    // The claim has to be complete before the test below, so that the same Began
                    // touch passes it and starts the drag in this frame. prevDrag makes the first
                    // move measure from the grab point.
                    fingerIndex = i;
                    prevDrag = p;
                    SetActiveFinger(i);
                }
                // The test for -1 is needed because a free drag finger is -1 too: an unclaimed
                // object would otherwise match it and handle a drag.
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
    // A drag is still marked here when the touch list is empty or the input gate has closed, so it
    // ends now. The zero position does not matter, since HandleDrag ignores it for Ended.
    if (isDragging && allowDrag) HandleDrag(platform::TouchPhase::Ended, platform::Vector2(0.0f, 0.0f));
    fingerIndex = -1;
}

bool Draggable::ReadsTouches() const { return GateOpen(); }

bool Draggable::MayStartDrag(const platform::Touch& touch) const {
    return !platform::ui::EventSystem::IsPointerOverUI(touch.fingerId);
}

// With allowDrag off no phase gets through, Ended included. After TransferDrag this keeps the
// object that gave its drag away from moving or ending it by touch.
void Draggable::HandleDrag(platform::TouchPhase phase, platform::Vector2 pos) {
    if (!allowDrag) return;
    switch (phase) {
        case platform::TouchPhase::Began:
            OnFingerDragStart();
            break;
        case platform::TouchPhase::Moved:
            OnFingerDrag(pos);
            break;
        case platform::TouchPhase::Ended:
            OnFingerDragStop();
            break;
        case platform::TouchPhase::Stationary:
        case platform::TouchPhase::Canceled:
            break;
    }
}

void Draggable::DragStart() {
    if (!GateOpen()) return;
    if (allowDrag) {
        if (InputManager* input = InputManager::instance()) input->AddActiveDrag(gameObject());
        // A tile gliding home stops where it is and follows the finger from there.
        if (GameTile* tile = TileOn(gameObject()); tile && tileCalls().stopGlideHome)
            tileCalls().stopGlideHome(tile);
        isDragging = true;
    }
    if (EventManager* events = EventManager::instance()) events->TriggerDragStart(this);
}

void Draggable::OnFingerDrag(platform::Vector2 pt) {
    // The change has to be taken before prevDrag is overwritten, or it would be zero. From (1, 2)
    // to (1.5, 2) it is (0.5, 0).
    dragChange = pt - prevDrag;
    prevDrag = pt;
    DragUpdate(pt);
}

void Draggable::DragUpdate(platform::Vector2 pt) {
    if (offsetFinger) {
        // The lift is a quarter of the collider's height: with a height of 2 and the finger at y
        // 3, the object sits at y 3.5.
        transform()->SetPosition(
            platform::Vector3(pt.x, pt.y + kFingerLiftShare * ColliderHeight(), kDragDepth));
    } else {
        const platform::Vector3 local = transform()->localPosition();
        transform()->SetLocalPosition(
            platform::Vector3(local.x + dragChange.x, local.y + dragChange.y, kDragDepth));
    }
    if (EventManager* events = EventManager::instance()) events->TriggerDragMove(this);
}

void Draggable::DragStop(bool overrideBools) {
    if (!overrideBools && !(isDragging && allowDrag)) return;
    // A release listener may let go again (a finished stroke drops its tracer): the release is told once.
    if (stoppingDrag_) return;
    stoppingDrag_ = true;
    // Listeners are told before the state is cleared, so during a normal release isDragging is
    // still set and the drag finger is not yet freed.
    if (EventManager* events = EventManager::instance()) events->TriggerDragRelease(this);
    stoppingDrag_ = false;
    if (InputManager* input = InputManager::instance()) input->RemoveActiveDrag(gameObject());
    isDragging = false;
    SetActiveFinger(-1);
}

void Draggable::HandleDragCollision() {
    if (EventManager* events = EventManager::instance()) events->TriggerDragCollision(this);
}

void Draggable::SetDragging() {
    const platform::Vector3 pointer = platform::Input::mousePosition();
    platform::Vector2 p = InputManager::ScreenToWorld(platform::Vector2(pointer.x, pointer.y));
    const auto& touches = platform::Input::touches();
    // Each pass overwrites the last, so with several touches the highest index is claimed and
    // gives the position. Without touches the pointer's position is used and the claim stays as it
    // was.
    for (int i = 0; i < static_cast<int>(touches.size()); ++i) {
        SetActiveFinger(i);
        p = InputManager::ScreenToWorld(touches[static_cast<size_t>(i)].position);
    }
    transform()->SetPosition(platform::Vector3(p.x, p.y + kFingerLiftShare * ColliderHeight(), kDragDepth));
    isDragging = true;
    fingerIndex = ActiveFinger();
    prevDrag = InputManager::ScreenToWorld(platform::Vector2(pointer.x, pointer.y));
    DragStart();
}

// Moves the drag without calling DragStart, so no second start event is raised. The hub's claim is
// left alone; the copied fingerIndex matches it, so this object's Update goes on with the drag.
void Draggable::TransferDrag(Draggable* transferFrom) {
    if (!allowDrag || !transferFrom) return;
    platform::Log::Info(std::to_string(transferFrom->fingerIndex));
    transferFrom->allowDrag = false;
    isDragging = true;
    fingerIndex = transferFrom->fingerIndex;
    transferFrom->fingerIndex = -1;
    // The record of the dragged object follows the finger, so the release that ends this drag clears
    // its own record rather than the first object's.
    if (InputManager* input = InputManager::instance();
        input && input->IsActiveDrag(transferFrom->gameObject())) {
        input->ForceClearActiveDrag();
        input->AddActiveDrag(gameObject());
    }
}
