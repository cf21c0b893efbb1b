#pragma once
// The one input gate of the app: whether the child may interact at all, the one finger that may
// drag (app-wide) and the object being dragged.

#include "core/Singleton.h"
#include "platform/math/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class InputManager : public Singleton<InputManager> {
public:
    // Index in this frame's touch list of the touch that owns the drag; -1 when none.
    int draggingFingerIndex = -1;

    bool IsEnabled() const { return interactionEnabled; }
    // Each caller passes its own object; a different earlier disabler is only warned about.
    void SetEnabled(bool _enabled, platform::GameObject* disablerObject, bool forceOverride);

    bool DragIsActive() const { return static_cast<bool>(activeDragObject); }
    bool IsActiveDrag(const platform::GameObject* object) const {
        return object && activeDragObject.get() == object;
    }
    void AddActiveDrag(platform::GameObject* draggedObject);
    void RemoveActiveDrag(platform::GameObject* draggedObject);
    void ForceClearActiveDrag() { activeDragObject.Reset(); }

    // A touch's world point: its screen position through the main camera at screen depth 0.
    static platform::Vector2 ScreenToWorld(platform::Vector2 screen);

private:
    platform::Ref<platform::GameObject> activeDragObject;
    platform::Ref<platform::GameObject> disabler;
    bool interactionEnabled = true;
};
