/*
 * Works out where an object's middle falls in screen pixels and feeds taps and text to the input
 * system. ScreenPointOf does the aiming, and TapOn builds on it.
 */
#include "support/ScreenAim.h"

#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace testing_support {

std::optional<platform::Vector2> ScreenPointOf(const platform::GameObject* object) {
    if (!object) return std::nullopt;
    // A RectTransform marks a UI element, which is placed by its canvas and needs no main camera.
    if (auto* rect = dynamic_cast<platform::ui::RectTransform*>(object->transform())) {
        auto* canvas = object->GetComponentInParent<platform::ui::Canvas>(true);
        if (!canvas) return std::nullopt;
        platform::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        // Opposite corners average to the middle, even when the rect is turned.
        return canvas->rootCanvas()->WorldToScreen((corners[0] + corners[2]) * 0.5f);
    }
    platform::Camera* camera = platform::Camera::main();
    if (!camera) return std::nullopt;
    platform::Vector3 at = object->transform()->position();
    if (auto* collider = object->GetComponentInChildren<platform::Collider2D>())
        at = collider->bounds().center;
    // Depth is set to 0, so the object's own z does not affect the aim.
    const platform::Vector3 screen = camera->WorldToScreenPoint({at.x, at.y, 0.0f});
    return platform::Vector2{screen.x, screen.y};
}

// Both limits count as inside: with margin 2 on a width of 1280, x may be 2 to 1278.
bool OnScreen(platform::Vector2 screen, float margin) {
    return screen.x >= margin && screen.y >= margin &&
           screen.x <= static_cast<float>(platform::Screen::width()) - margin &&
           screen.y <= static_cast<float>(platform::Screen::height()) - margin;
}

bool TapOn(const platform::GameObject* object, int holdFrames) {
    // ScreenPointOf does not look at the active state, so it is checked here. A point off the
    // screen is still tapped.
    if (!object || !object->activeInHierarchy()) return false;
    const std::optional<platform::Vector2> at = ScreenPointOf(object);
    if (!at) return false;
    platform::ScriptedInput::TapScreen(*at, holdFrames);
    return true;
}

void TypeText(const std::string& text) {
    platform::InputEvent e;
    e.type = platform::InputEvent::Type::Text;
    e.text = text;
    platform::Input::Feed(e);
}

}  // namespace testing_support
