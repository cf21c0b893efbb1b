/*
 * Builds a main camera and one object that carries the managers, with the wipe panel and back
 * button as optional children, and stores plain pointers to them for tests to use. The managers
 * and their links to one another are made inside a single build batch, so the links are in place
 * when creation steps run at its end. The rig has no destructor and does not destroy these objects
 * itself.
 */
#include "support/ManagerRig.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace testing_support {

ManagerRig::ManagerRig(ManagerRigOptions options) {
    // The camera is kept too, so the managers keep a main camera across scene loads.
    auto* cameraObject = platform::GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    camera = cameraObject->AddComponent<platform::Camera>();
    camera->SetAspect(options.cameraAspect);
    // Set back from z = 0, the plane on which the drivers place their touches.
    cameraObject->transform()->SetPosition(platform::Vector3(0.0f, 0.0f, -10.0f));
    platform::DontDestroyOnLoad(cameraObject);

    // One build batch, so every manager exists before any creation step runs.
    {
        // The batch ends with this block, so anything a creation step needs must be assigned
        // before the closing brace.
        platform::BuildBatch batch;
        managers = platform::GameObject::Create("Managers");
        events = managers->AddComponent<EventManager>();
        input = managers->AddComponent<InputManager>();
        users = managers->AddComponent<UserManager>();
        hub = managers->AddComponent<GameManager>();
        queue = managers->AddComponent<GameQueue>();
        knack = managers->AddComponent<KnackManager>();
        if (options.withWipe) {
            auto* loaderObject = platform::GameObject::Create("Loader", managers->transform());
            wipe = loaderObject->AddComponent<LoadWipeAnimator>();
            wiper = platform::GameObject::CreateWithTransform<platform::ui::RectTransform>(
                "Wiper", loaderObject->transform());
            // The panel starts transparent and inactive, so it covers nothing until a wipe turns
            // it on.
            wiper->AddComponent<platform::ui::CanvasGroup>()->SetAlpha(0.0f);
            wiper->SetActive(false);
            wipe->settingsWiper = wiper;
            hub->loader = wipe;
        }
        if (options.withBackButton) {
            auto* buttonObject = platform::GameObject::CreateWithTransform<platform::ui::RectTransform>(
                "BackButton", managers->transform());
            buttonObject->AddComponent<platform::ui::Image>();
            backButton = buttonObject->AddComponent<HomeButton>();
            // Bare objects are enough here: they give the button's two fields something to point
            // at, without any artwork.
            backButton->bookButton = platform::GameObject::Create("Book", buttonObject->transform());
            backButton->simpleButton = platform::GameObject::Create("Simple", buttonObject->transform());
            hub->backButton = backButton;
        }
    }
}

}  // namespace testing_support
