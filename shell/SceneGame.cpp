// The game scene: the run controller with the paper and the overlay tile it carries from screen to
// screen, the topic screen with its question, home button and backdrop, and the table of the games
// whose templates are built.

#include "gamekit/KitArt.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Templates.h"
#include "shell/GameController.h"
#include "shell/GameSelect.h"
#include "shell/ShellTemplates.h"

namespace {

using Cat = Constants::GAME_CATEGORIES;
using platform::GameObject;

constexpr float kOpenDelayOffset = 0.1f;
const platform::Vector3 kHomeButtonAt{-12.6f, 6.6f, 0.0f};

GameObject* BuildSelectBackdrop() {
    GameObject* go = GameObject::Create("SelectBG");
    auto* picture = go->AddComponent<platform::SpriteRenderer>();
    picture->SetSortingLayerName("BGLayer");
    picture->sortingOrder = -5;
    shelltemplates::LoadPicture(
        picture, shelltemplates::kSelectPicture, [picture](std::shared_ptr<platform::Sprite> s) {
            picture->sprite = platform::Sprite::Create(
                s->texture(), s->rect(), s->pivot(), shelltemplates::kBackgroundPixelsPerUnit, {}, s->name());
        });
    return go;
}

GameSelect* BuildTopicScreen() {
    GameObject* go = GameObject::Create("GameSelect");
    auto* select = go->AddComponent<GameSelect>();
    for (Cat topic : {Cat::READING, Cat::MATH, Cat::MISC}) {
        select->noteBookPrefabs.Add(topic, shelltemplates::NotebookKey(topic));
    }
    select->bookUnderTextPrefab = shelltemplates::kBookUnderText;
    select->monkeyTransitionEffectsPrefab = shelltemplates::kMonkeyTransitionEffects;
    select->overlayPrefab = shelltemplates::kOverlay;
    select->openDelayOffset = kOpenDelayOffset;

    GameObject* prompt = GameObject::Create("Prompt", go->transform());
    select->prompt = prompt;
    select->ctaText = kit::TextChild(prompt->transform(), "Question", 11.0f, kit::kInk, {26.0f, 2.0f}, 20);

    GameObject* home = GameObject::Create("HomeButton", go->transform());
    home->transform()->SetLocalPosition(kHomeButtonAt);
    home->transform()->SetLocalScale({1.2f, 1.2f, 1.0f});
    auto* picture = home->AddComponent<platform::SpriteRenderer>();
    picture->sortingOrder = 20;
    kit::LoadPicture(picture, "button_home");
    home->AddComponent<platform::BoxCollider2D>()->size = {1.6f, 1.6f};
    home->AddComponent<GameSelectHomeButton>()->screen = select;
    select->homeButton = home;

    platform::Ref<GameSelect> ref(select);
    shelltemplates::LoadPicture(select, shelltemplates::kPaperPicture,
                                [ref](std::shared_ptr<platform::Sprite> s) {
                                    if (!ref) return;
                                    ref->standardPaperSprite = s;
                                    ref->texturePaperSprite = s;
                                });
    return select;
}

void BuildSceneGame() {
    GameObject* controllerObject = GameObject::Create("GameController");
    auto* controller = controllerObject->AddComponent<GameController>();
    controller->overlayPrefab = shelltemplates::kOverlay;
    controller->winMessagePrefab = shelltemplates::kWinMessage;
    for (int id = 0; id < EnumCount<Constants::GAMES>(); ++id) {
        const auto game = static_cast<Constants::GAMES>(id);
        const std::string key = GameController::GameTemplateKey(game);
        if (game != Constants::GAMES::FINISHED && platform::Templates::Has(key))
            controller->gamePrefabs.Add(game, key);
    }
    platform::Ref<GameController> ref(controller);
    shelltemplates::LoadPicture(controller, shelltemplates::kPaperPicture,
                                [ref](std::shared_ptr<platform::Sprite> s) {
                                    if (!ref) return;
                                    ref->standardPaperSprite = s;
                                    ref->texturePaperSprite = s;
                                });

    GameObject* paper = platform::Templates::Instantiate(shelltemplates::kPaper);
    controller->gameBG = paper ? paper->GetComponent<platform::SpriteRenderer>() : nullptr;
    GameObject* overlay = platform::Templates::Instantiate(shelltemplates::kOverlay);
    controller->gameOverlay = overlay ? overlay->GetComponent<platform::SpriteRenderer>() : nullptr;
    controller->selectBG = BuildSelectBackdrop();
    controller->currentGame = BuildTopicScreen()->gameObject();
}

const platform::SceneRegistrar kSceneGame("SceneGame", BuildSceneGame);

}  // namespace
