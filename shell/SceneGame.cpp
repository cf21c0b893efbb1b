// The game scene: the run controller with the paper and the overlay tile it carries from screen to
// screen, the topic screen (built beside its class) and its backdrop, and the table of the games whose
// templates are built.

#include "gamekit/KitArt.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Templates.h"
#include "shell/GameController.h"
#include "shell/GameSelectView.h"
#include "shell/ShellTemplates.h"

namespace {

using platform::GameObject;

GameObject* BuildSelectBackdrop() {
    GameObject* go = GameObject::Create("SelectBG");
    auto* picture = go->AddComponent<platform::SpriteRenderer>();
    picture->SetSortingLayerName("BGLayer");
    // A picture on the same layer with order 0 draws over it.
    picture->sortingOrder = -5;
    shelltemplates::LoadPicture(
        picture, shelltemplates::kSelectPicture, [picture](std::shared_ptr<platform::Sprite> s) {
            // The loaded sprite is rebuilt over the same texture, rect and pivot, because pixels
            // per unit decide its size in the world and the backdrop needs the background value.
            picture->sprite = platform::Sprite::Create(
                s->texture(), s->rect(), s->pivot(), shelltemplates::kBackgroundPixelsPerUnit, {}, s->name());
        });
    return go;
}

void BuildSceneGame() {
    GameObject* controllerObject = GameObject::Create("GameController");
    auto* controller = controllerObject->AddComponent<GameController>();
    // The overlay reaches the controller twice: as a template key here, and as a live instance
    // further down.
    controller->overlayPrefab = shelltemplates::kOverlay;
    controller->winMessagePrefab = shelltemplates::kWinMessage;
    for (int id = 0; id < EnumCount<Constants::GAMES>(); ++id) {
        const auto game = static_cast<Constants::GAMES>(id);
        // Counting ids from 0 relies on an enum without gaps. A game with no registered template
        // gets no table entry, and FINISHED is left out whatever its key.
        const std::string key = GameController::GameTemplateKey(game);
        if (game != Constants::GAMES::FINISHED && platform::Templates::Has(key))
            controller->gamePrefabs.Add(game, key);
    }
    // The picture can land after the controller is gone, so the callback checks a Ref before
    // writing. One sprite then serves both paper fields.
    platform::Ref<GameController> ref(controller);
    shelltemplates::LoadPicture(controller, shelltemplates::kPaperPicture,
                                [ref](std::shared_ptr<platform::Sprite> s) {
                                    if (!ref) return;
                                    ref->standardPaperSprite = s;
                                    ref->texturePaperSprite = s;
                                });

    GameObject* paper = platform::Templates::Instantiate(shelltemplates::kPaper);
    // Null when the template gives no object or the object has no renderer; the overlay below
    // follows the same rule.
    controller->gameBG = paper ? paper->GetComponent<platform::SpriteRenderer>() : nullptr;
    GameObject* overlay = platform::Templates::Instantiate(shelltemplates::kOverlay);
    controller->gameOverlay = overlay ? overlay->GetComponent<platform::SpriteRenderer>() : nullptr;
    controller->selectBG = BuildSelectBackdrop();
    // The scene opens with the topic screen in the current-game slot; no game from the table is
    // instantiated here.
    controller->currentGame = BuildTopicScreen();
}

const platform::SceneRegistrar kSceneGame("SceneGame", BuildSceneGame);

}  // namespace
