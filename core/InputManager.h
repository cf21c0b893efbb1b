#pragma once
// The one input gate of the app: whether the child may interact at all, the one finger that may
// drag (app-wide) and the object being dragged.

#include "core/Singleton.h"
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
    void AddActiveDrag(platform::GameObject* draggedObject);
    void RemoveActiveDrag(platform::GameObject* draggedObject);
    void ForceClearActiveDrag() { activeDragObject.Reset(); }

private:
    platform::Ref<platform::GameObject> activeDragObject;
    platform::Ref<platform::GameObject> disabler;
    bool interactionEnabled = true;
};
