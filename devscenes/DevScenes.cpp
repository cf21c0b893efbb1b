// The developer scenes' registry and the services they share.

#include "devscenes/DevScenes.h"

#include <algorithm>
#include <memory>

#include "core/AssetManager.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/InputManager.h"
#include "core/KnackManager.h"
#include "core/MusicManager.h"
#include "core/SoundManager.h"
#include "gamekit/GameContext.h"
#include "platform/log/Log.h"
#include "platform/physics2d/Physics2DRaycaster.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Await.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "shell/GameQueue.h"
#include "shell/ShellTemplates.h"
#include "shell/UserData.h"
#include "shell/UserManager.h"

namespace devscenes {

namespace {

// A local static instead of a global: registrars in other source files run during static
// initialisation, whose order between files is not fixed, and this list is created on the first
// call, whoever makes it.
std::vector<std::string>& Registered() {
    static std::vector<std::string> names;
    return names;
}

// The player the games read their knack scores from; never saved, so a developer scene leaves the
// children's save file alone.
constexpr const char* kStandInPlayer = "Developer";

// Finds a manager wherever it lives and adds one to host only when there is none, so a manager
// kept from an earlier scene keeps its state.
template <class T>
T* Ensure(platform::GameObject* host) {
    if (T* found = kit::Existing<T>()) return found;
    return host->AddComponent<T>();
}

// Builds the scene's content once the asset index is ready, then goes.
class DevSceneSetup : public platform::Component {
public:
    // The registrar fills these three fields after AddComponent has returned, so Start must not
    // run before that.
    DevServices services;
    DevSceneContent content;
    std::string sceneName;

protected:
    void Start() override { StartRoutine(BuildWhenReady()); }

private:
    platform::Routine BuildWhenReady() {
        auto ready = platform::Until([] {
                         // Looked up at each check, so a manager that appears or is replaced
                         // during the wait is noticed.
                         AssetManager* assets = kit::Existing<AssetManager>();
                         return assets && assets->initComplete;
                     }).Within(kAssetIndexWait);
        // False means that the ten seconds ran out. The scene is built even so: content with
        // missing pictures tells a developer more than an empty screen.
        const bool inTime = co_await ready;
        if (!inTime)
            platform::Log::Error("Developer scene " + sceneName + ": the asset index is not ready after " +
                                 std::to_string(static_cast<int>(kAssetIndexWait)) + " s; building anyway");
        // Calling an empty std::function would throw, hence the check.
        if (content) content(services);
        // Comes last because this routine and the services passed to the content belong to the
        // component being destroyed.
        platform::Destroy(gameObject());
    }
};

}  // namespace

DevSceneRegistrar::DevSceneRegistrar(const std::string& name, DevSceneContent content) {
    // Name and content are captured by value, as the constructor's arguments are gone when the
    // scene is opened.
    platform::SceneManager::RegisterScene(name, [name, content] {
        auto* setup = platform::GameObject::Create("DevSceneSetup")->AddComponent<DevSceneSetup>();
        // Services are made at once, not after the wait: the asset index the setup object waits
        // for is started here.
        setup->services = BuildDevServices();
        setup->content = content;
        setup->sceneName = name;
    });
    auto& names = Registered();
    // Keeps the list free of repeats, although a repeated name is still passed on to
    // RegisterScene.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

std::vector<std::string> DevSceneNames() {
    // Sorts a copy; the registry keeps its order of registration.
    std::vector<std::string> names = Registered();
    std::sort(names.begin(), names.end());
    return names;
}

DevServices BuildDevServices() {
    DevServices out;
    // An existing main camera is used as it stands, with its own size and colour.
    if (!platform::Camera::main()) {
        platform::GameObject* go = platform::GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        auto* camera = go->AddComponent<platform::Camera>();
        camera->orthographicSize = shelltemplates::kCameraOrthographicSize;
        camera->backgroundColor = platform::Color::FromBytes(0xBF, 0xE6, 0xFF);
        go->AddComponent<platform::Physics2DRaycaster>();
    }

    // Unlike the managers, the canvas is made anew on each call.
    platform::GameObject* canvasObject =
        platform::GameObject::CreateWithTransform<platform::ui::RectTransform>("Canvas");
    auto* canvas = canvasObject->AddComponent<platform::ui::Canvas>();
    canvas->sortingOrder = 100;
    auto* scaler = canvasObject->AddComponent<platform::ui::CanvasScaler>();
    scaler->uiScaleMode = platform::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920.0f, 1080.0f};
    scaler->matchWidthOrHeight = 0.5f;
    out.canvas = canvasObject->transform();

    platform::GameObject* managers = platform::GameObject::Create("DevManagers");
    // The asset index first: its creation step starts reading the catalogue.
    Ensure<AssetManager>(managers);
    Ensure<EventManager>(managers);
    Ensure<InputManager>(managers);
    Ensure<SoundManager>(managers);
    Ensure<MusicManager>(managers);
    UserManager* users = Ensure<UserManager>(managers);
    if (!users->activeUser) {
        auto player = std::make_shared<UserData>(kStandInPlayer, "");
        users->savedUsers.push_back(player);
        users->activeUser = player;
    }
    // Does not go through Ensure, because the hub gets an object of its own together with its
    // queue and knack scores. Those two are added only along with a new hub; an existing hub is
    // taken to have them.
    GameManager* hub = kit::Existing<GameManager>();
    if (!hub) {
        platform::GameObject* hubObject = platform::GameObject::Create("GameManager");
        hub = hubObject->AddComponent<GameManager>();
        hubObject->AddComponent<GameQueue>();
        hubObject->AddComponent<KnackManager>();
    }
    out.hub = hub;
    return out;
}

}  // namespace devscenes
