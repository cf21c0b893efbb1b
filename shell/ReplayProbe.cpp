/*
 * Tells what a touch at a screen point would meet and whether touches are taken now. Standing
 * climbs from the object hit through its parents until a name matches, and uses Face to tell
 * same-named objects apart.
 */
#include "shell/ReplayProbe.h"

#include <cstdio>

#include "core/InputManager.h"
#include "gamekit/GameTile.h"
#include "platform/ui/EventSystem.h"

std::string ReplayProbe::Standing(platform::Vector2 screenPoint, const std::string& name) {
    // "balloon/b" splits into object "balloon" and face "b"; without a slash, npos makes substr
    // keep the whole name.
    const size_t slash = name.find('/');
    const std::string objectName = name.substr(0, slash);
    const platform::ui::RaycastResult hit = platform::ui::EventSystem::Raycast(screenPoint);
    for (platform::Transform* t = hit.gameObject ? hit.gameObject->transform() : nullptr; t;
         t = t->parent()) {
        if (t->gameObject()->name != objectName) continue;
        // The nearest ancestor of that name decides: if its face differs, the answer is empty and
        // the climb goes no higher.
        if (slash != std::string::npos && Face(t->gameObject()) != name.substr(slash + 1)) return {};
        const platform::Vector3 at = t->position();
        char where[96];
        std::snprintf(where, sizeof where, "%.3f %.3f %.3f", static_cast<double>(at.x),
                      static_cast<double>(at.y), static_cast<double>(at.z));
        return where;
    }
    return {};
}

std::string ReplayProbe::Face(platform::GameObject* object) {
    if (!object) return {};
    GameTile* tile = object->GetComponent<GameTile>();
    if (!tile) tile = object->GetComponentInChildren<GameTile>(true);
    const std::string face = tile ? tile->GetStringValue() : std::string();
    return face.find_first_of(" \t\r\n/") == std::string::npos ? face : std::string();
}

bool ReplayProbe::InputOpen() {
    const InputManager* input = InputManager::existing();
    return !input || input->IsEnabled();
}
