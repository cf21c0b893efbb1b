// The tile's press-to-speak trigger.

#include "core/SoundTrigger.h"

#include "core/InputManager.h"
#include "core/TileCalls.h"
#include "platform/input/Input.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/scene/GameObject.h"

void SoundTrigger::Update() {
    // The pointer's press goes to the one collider on top under it, as a tap would.
    if (!platform::Input::GetMouseButtonDown(0)) return;
    const platform::Vector3 mouse = platform::Input::mousePosition();
    const platform::Vector2 world = InputManager::ScreenToWorld({mouse.x, mouse.y});
    platform::Collider2D* hit = platform::Physics2D::OverlapPoint(world);
    if (hit && hit->gameObject() == gameObject()) OnMouseDown();
}

void SoundTrigger::OnMouseDown() {
    InputManager* input = InputManager::instance();
    if (!input || !input->IsEnabled()) return;
    if (GameTile* tile = TileOn(gameObject()); tile && tileCalls().playTileSound) {
        tileCalls().playTileSound(tile, "");
    } else {
        platform::Log::Warning("SoundTrigger on " + gameObject()->name + " has no GameTile beside it");
    }
}
