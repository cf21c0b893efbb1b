// The input gate and the record of the active drag.

#include "core/InputManager.h"

#include "platform/log/Log.h"

namespace {
std::string TextOf(platform::GameObject* object) { return object ? object->ToString() : std::string("null"); }
}  // namespace

void InputManager::SetEnabled(bool _enabled, platform::GameObject* disablerObject, bool forceOverride) {
    interactionEnabled = _enabled;
    if (disabler && disabler.get() != disablerObject) {
        platform::Log::Warning("Input was already disabled by a different object");
    }
    if (_enabled || forceOverride) {
        disabler.Reset();
    } else {
        disabler = disablerObject;
    }
}

void InputManager::AddActiveDrag(platform::GameObject* draggedObject) {
    if (activeDragObject) {
        platform::Log::Warning("Adding Drag Object, but drag is not null :: " +
                               TextOf(activeDragObject.get()));
    }
    activeDragObject = draggedObject;
}

void InputManager::RemoveActiveDrag(platform::GameObject* draggedObject) {
    if (activeDragObject.get() != draggedObject) {
        platform::Log::Warning("Clearing active Drag Object, but object does not match :: " +
                               TextOf(draggedObject));
    }
    activeDragObject.Reset();
}
