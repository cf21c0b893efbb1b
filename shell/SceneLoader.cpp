// The first scene: the camera, the screen canvas with the back button, the wipe, the dialog and the age
// gate, every long-lived manager (all kept across scene changes), and the loader that opens the home
// screen once the asset index and the save file are ready.

#include "characters/CharacterTemplates.h"
#include "core/AssetManager.h"
#include "core/ErrorManager.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/InputManager.h"
#include "core/KnackManager.h"
#include "core/MusicManager.h"
#include "core/SoundManager.h"
#include "gamekit/LetterManager.h"
#include "gamekit/WordManager.h"
#include "platform/physics2d/Physics2DRaycaster.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "shell/AgeChecker.h"
#include "shell/GameLoader.h"
#include "shell/GameQueue.h"
#include "shell/GenConfirmationWindow.h"
#include "shell/HomeButton.h"
#include "shell/LoadWipeAnimator.h"
#include "shell/SaveManager.h"
#include "shell/ShellTemplates.h"
#include "shell/ShellUi.h"
#include "shell/TopicGameLists.h"
#include "shell/UserManager.h"

namespace {

using Cat = Constants::GAME_CATEGORIES;
using platform::GameObject;

// The character's resting place on a game screen (feet on the ground, left of the play area); inside
// an opening notebook it stands at the same spot.
const platform::Vector3 kMonkeyStartPos{-9.47f, -6.27f, 0.0f};

template <class T>
T* Manager(const char* name) {
    return GameObject::Create(name)->AddComponent<T>();
}

// A shell piece from its template (registered under its class name) when there is one, else a bare
// object with the component.
template <class T>
T* ShellPiece(const char* key, platform::Transform* parent) {
    if (platform::Templates::Has(key)) {
        if (GameObject* go = platform::Templates::Instantiate(key, parent)) {
            if (T* piece = go->GetComponentInChildren<T>(true)) return piece;
            platform::Destroy(go);
        }
    }
    return GameObject::CreateWithTransform<platform::ui::RectTransform>(key, parent)->AddComponent<T>();
}

void BuildCamera() {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = go->AddComponent<platform::Camera>();
    camera->orthographicSize = shelltemplates::kCameraOrthographicSize;
    camera->backgroundColor = ShellUi::kLoaderSky;
    go->AddComponent<platform::Physics2DRaycaster>();
    platform::DontDestroyOnLoad(go);
}

platform::Transform* BuildCanvas() {
    GameObject* go = GameObject::CreateWithTransform<platform::ui::RectTransform>("Canvas");
    auto* canvas = go->AddComponent<platform::ui::Canvas>();
    canvas->sortingOrder = 100;
    auto* scaler = go->AddComponent<platform::ui::CanvasScaler>();
    scaler->uiScaleMode = platform::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920.0f, 1080.0f};
    scaler->matchWidthOrHeight = 0.5f;
    platform::DontDestroyOnLoad(go);
    return go->transform();
}

void SetUpHub(GameManager* hub) {
    for (Cat topic : {Cat::READING, Cat::MATH, Cat::MISC}) {
        hub->monkeyPrefabs.Add(topic, characters::CharacterTemplateKey(topic));
        hub->gameBgs.Add(topic, shelltemplates::GameBgKey(topic));
    }
    hub->paperBG = shelltemplates::kPaper;
    hub->stickerBookEntrance = shelltemplates::kStickerBookEntrance;
    hub->monkeyStartPos = kMonkeyStartPos;
}

// Makes the screen pieces once the managers have been created, so the pictures their templates ask for
// wait for the asset index the asset manager has started reading.
class ShellPiecesSetup : public platform::Component {
public:
    platform::Ref<platform::Transform> canvas;
    platform::Ref<GameManager> hub;

protected:
    void Awake() override {
        GameManager* h = hub.get();
        platform::Transform* parent = canvas.get();
        if (!h || !parent) return;
        auto* back = ShellPiece<HomeButton>("HomeButton", parent);
        if (!back->bookButton) back->bookButton = GameObject::Create("Book", back->transform());
        if (!back->simpleButton) back->simpleButton = GameObject::Create("Simple", back->transform());
        h->backButton = back;
        // Made hidden; its hand takes its start position when first shown.
        if (GameObject* hint = platform::Templates::Instantiate(HomeButton::kBackTutorialTemplate, parent))
            h->backTutorial = hint;
        auto* wipe = ShellPiece<LoadWipeAnimator>("LoadWipeAnimator", parent);
        if (!wipe->settingsWiper) {
            GameObject* wiper = GameObject::Create("Wiper", wipe->transform());
            wiper->SetActive(false);
            wipe->settingsWiper = wiper;
        }
        h->loader = wipe;
        h->alertWindow = ShellPiece<GenConfirmationWindow>("GenConfirmationWindow", parent);
        auto* gate = ShellPiece<AgeChecker>("AgeChecker", parent);
        gate->gameObject()->SetActive(false);
        h->ageCheckerGoogle = gate;
        h->ageChecker = gate;

        // What the first scene shows while it waits: the sky and hills of the home screen.
        auto* picture = GameObject::Create("Backdrop")->AddComponent<platform::SpriteRenderer>();
        picture->SetSortingLayerName("BGLayer");
        shelltemplates::LoadPicture(
            picture, shelltemplates::kSelectPicture, [picture](std::shared_ptr<platform::Sprite> s) {
                picture->sprite =
                    platform::Sprite::Create(s->texture(), s->rect(), s->pivot(),
                                             shelltemplates::kBackgroundPixelsPerUnit, {}, s->name());
            });
        platform::Destroy(this);
    }
};

void BuildSceneLoader() {
    BuildCamera();
    platform::Transform* canvas = BuildCanvas();

    // The asset manager first: its creation step starts reading the asset index.
    Manager<AssetManager>("AssetManager");
    Manager<EventManager>("EventManager");
    Manager<InputManager>("InputManager");
    Manager<SoundManager>("SoundManager");
    Manager<MusicManager>("MusicManager");
    Manager<SaveManager>("SaveManager");
    Manager<UserManager>("UserManager");
    Manager<ErrorManager>("ErrorManager");
    Manager<WordManager>("WordManager");
    Manager<LetterManager>("LetterManager");

    GameObject* hubObject = GameObject::Create("GameManager");
    auto* hub = hubObject->AddComponent<GameManager>();
    LoadTopicGameLists(*hubObject->AddComponent<GameQueue>());
    hubObject->AddComponent<KnackManager>();
    SetUpHub(hub);

    auto* setup = GameObject::Create("ShellPieces")->AddComponent<ShellPiecesSetup>();
    setup->canvas = canvas;
    setup->hub = hub;

    GameObject::Create("GameLoader")->AddComponent<GameLoader>();
}

const platform::SceneRegistrar kSceneLoader("SceneLoader", BuildSceneLoader);

}  // namespace
