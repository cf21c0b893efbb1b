#pragma once
// Developer scenes: opened only with `game --scene NAME`, never from a child's screen. Each one starts
// without the first scene, so it gets the camera, canvas and managers here, and its content is built
// once the asset index is ready (pictures asked for earlier would not be found). A scene of any folder
// registers with a static DevSceneRegistrar next to the code that builds its content.

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

class GameManager;

namespace devscenes {

struct DevServices;
using DevSceneContent = std::function<void(const DevServices&)>;

// Registers the scene under `name` and lists it among the developer scenes.
struct DevSceneRegistrar {
    DevSceneRegistrar(const std::string& name, DevSceneContent content);
};

// The names registered so far, sorted.
std::vector<std::string> DevSceneNames();

struct DevServices {
    platform::Transform* canvas = nullptr;  // the screen canvas (1920x1080 reference)
    GameManager* hub = nullptr;
};

// The camera, the screen canvas and the managers a game or a shell piece expects (event hub, input gate,
// sounds, music, asset index, players with one stand-in player, the game manager with its queue and
// knack scores). Managers that already exist (kept from an earlier scene) are not made twice.
DevServices BuildDevServices();

// Seconds a scene waits for the asset index before it builds its content anyway (with an error).
inline constexpr float kAssetIndexWait = 10.0f;

}  // namespace devscenes
