// The input gate and the record of the active drag.

#include "core/InputManager.h"

#include "platform/log/Log.h"
#include "platform/render/Camera.h"

namespace {
// Lets the drag warnings below print an object that may be null.
std::string TextOf(platform::GameObject* object) { return object ? object->ToString() : std::string("null"); }
}  // namespace

// Disablers are not counted, so the latest call decides. If A disables, then B disables, A's
// enabling call opens input again, though B is on record and a warning is logged.
void InputManager::SetEnabled(bool _enabled, platform::GameObject* disablerObject, bool forceOverride) {
    interactionEnabled = _enabled;
    if (disabler && disabler.get() != disablerObject) {
        platform::Log::Warning("Input was already disabled by a different object");
    }
    // Forcing while disabling leaves input off with no owner on record, so the next caller gets no
    // warning, whoever it is.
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
    // The newcomer takes the slot even after the warning, so IsActiveDrag turns false for the
    // earlier object.
    activeDragObject = draggedObject;
}

void InputManager::RemoveActiveDrag(platform::GameObject* draggedObject) {
    if (activeDragObject.get() != draggedObject) {
        platform::Log::Warning("Clearing active Drag Object, but object does not match :: " +
                               TextOf(draggedObject));
    }
    // Clears on a mismatch too, so DragIsActive is false after this call.
    activeDragObject.Reset();
}

// Looks up the main camera on each call, so no camera is held across scene changes.
platform::Vector2 InputManager::ScreenToWorld(platform::Vector2 screen) {
    platform::Camera* camera = platform::Camera::main();
    if (!camera) {
        // Warned once per run; without a camera, screen points stand for world points.
        static bool warned = false;
        if (!warned)
            platform::Log::Warning("No main camera to place touches; screen points are used as they are");
        warned = true;
        return screen;
    }
    const platform::Vector3 world = camera->ScreenToWorldPoint(platform::Vector3(screen.x, screen.y, 0.0f));
    return platform::Vector2(world.x, world.y);
}
