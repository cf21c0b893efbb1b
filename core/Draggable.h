#pragma once
// Lets one finger pick its object up and move it. Claims the app's one drag finger through the hub
// and reports drag start, move, collision and release as events.

#include "platform/input/Input.h"
#include "platform/math/Math.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Draggable : public platform::Component {
public:
    static constexpr float kDragDepth = -5.0f;        // dragged objects come to the front
    static constexpr float kFingerLiftShare = 0.25f;  // of the collider's height, above the fingertip

    bool isDragging = false;
    bool allowDrag = true;
    bool lineDrawer = false;      // keeps its finger in a frame where no touch concerns it
    platform::Vector3 targetPos;  // the home position: where the object stood when first enabled
    platform::Vector2 prevDrag;
    platform::Vector2 dragChange;
    int fingerIndex = -1;
    bool offsetFinger = false;  // sit above the fingertip instead of keeping the grab offset

    // A drag started by the program under the current finger (or the pointer).
    virtual void SetDragging();
    // Takes over a running drag from another draggable, which may no longer be dragged.
    virtual void TransferDrag(Draggable* transferFrom);
    virtual void HandleDrag(platform::TouchPhase phase, platform::Vector2 pos);
    virtual bool AllowDrag() { return allowDrag; }
    // Whether a touch that begins on the object may claim the drag finger (allowDrag and a free drag
    // finger are checked besides). By default a touch that began over the UI may not.
    virtual bool MayStartDrag(const platform::Touch& touch) const;
    virtual void OnFingerDragStart() { DragStart(); }
    virtual void DragStart();
    virtual void OnFingerDrag(platform::Vector2 pt);
    virtual void HandleDragCollision();
    virtual void DragUpdate(platform::Vector2 pt);
    virtual void OnFingerDragStop() { DragStop(false); }
    virtual void DragStop(bool overrideBools);
    // While the release is being told: a listener letting go again then changes nothing.
    bool IsStoppingDrag() const { return stoppingDrag_; }

protected:
    void Start() override;
    void Update() override;  // the touch loop; subclasses say who may start through MayStartDrag

    // 0 without a box collider, so such an object sits on the fingertip.
    float ColliderHeight() const;
    // Whether the touch loop reads this frame's touches: while the input gate is open. Closed, a drag
    // under way ends.
    virtual bool ReadsTouches() const;

    platform::Ref<platform::BoxCollider2D> m_Collider;

private:
    bool stoppingDrag_ = false;
};
