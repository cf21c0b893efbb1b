// The dress-up closet as a developer scene: `game --scene DevCloset`.
#include "characters/ClosetScene.h"

#include "devscenes/DevScenes.h"

namespace {

constexpr float kClosetScale = 1.8f;  // the closet is laid out for a camera half as tall as the game's

void BuildCloset(const devscenes::DevServices&) {
    platform::GameObject* closet = closet::PlaceCloset(nullptr);
    closet->transform()->SetLocalScale({kClosetScale, kClosetScale, 1});
}

const devscenes::DevSceneRegistrar kCloset("DevCloset", BuildCloset);

}  // namespace
