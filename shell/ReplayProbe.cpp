#include "shell/ReplayProbe.h"

#include <cstdio>

#include "core/InputManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"

std::string ReplayProbe::Standing(platform::Vector2 screenPoint, const std::string& name) {
    const platform::ui::RaycastResult hit = platform::ui::EventSystem::Raycast(screenPoint);
    for (platform::Transform* t = hit.gameObject ? hit.gameObject->transform() : nullptr; t;
         t = t->parent()) {
        if (t->gameObject()->name != name) continue;
        const platform::Vector3 at = t->position();
        char where[96];
        std::snprintf(where, sizeof where, "%.3f %.3f %.3f", static_cast<double>(at.x),
                      static_cast<double>(at.y), static_cast<double>(at.z));
        return where;
    }
    return {};
}

bool ReplayProbe::InputOpen() {
    const InputManager* input = InputManager::existing();
    return !input || input->IsEnabled();
}
