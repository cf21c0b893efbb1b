// The select-all-matching template: the tile template, the grid right of the character (the digit places
// and the layout box of letters and words give the same three by three cells), the bubble's tile with a
// place for a word's picture, and the question banner.

#include "core/Constants.h"
#include "core/Touchable.h"
#include "core/UtilLayoutGroup.h"
#include "gamekit/GameTile.h"
#include "gamekit/KitArt.h"
#include "gamekit/QuestionPromptArea.h"
#include "games/numbers/SelectStaticGame.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"

namespace {

constexpr float kTileScale = 1.3f;
constexpr float kColumnStep = 5.0f;
constexpr float kRowStep = 4.0f;
const platform::Vector3 kGridCentre{3.0f, -0.5f, 0.0f};  // columns at -2, 3, 8; rows at -4.5, -0.5, 3.5
constexpr float kSolutionScale = 0.6f;
constexpr float kWordPictureScale = 0.7f;

// The kit's text tile on a sunny card, which stands out on every topic's paper.
void SunnyCard(platform::GameObject* tile) {
    for (platform::Transform* child : tile->transform()->children()) {
        if (child->gameObject()->name != "Tile") continue;
        if (auto* card = child->gameObject()->GetComponent<platform::SpriteRenderer>())
            card->color = kit::kSun;
    }
}

platform::GameObject* BuildTile(platform::Transform* parent) {
    platform::GameObject* root = platform::Templates::Instantiate("GameTileText", parent);
    if (!root) return nullptr;
    SunnyCard(root);
    root->name = SelectStaticGame::kTileTemplate;
    root->transform()->SetLocalScale({kTileScale, kTileScale, 1.0f});
    root->AddComponent<Touchable>();
    return root;
}

platform::GameObject* BuildSelectStaticGame(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("SelectStaticGame", parent);
    auto* game = root->AddComponent<SelectStaticGame>();
    QuestionPrompt prompt;
    prompt.promptTextHead = "Find";
    for (auto topic : {Constants::GAME_CATEGORIES::READING, Constants::GAME_CATEGORIES::MATH,
                       Constants::GAME_CATEGORIES::MISC})
        game->promptsByCategory.Add(topic, prompt);

    platform::GameObject* content = platform::GameObject::Create("Content", root->transform());
    game->gameContent = content;

    game->rowStartX = kGridCentre.x - kColumnStep;
    game->rowStartY = kGridCentre.y - kRowStep;
    game->rowXOffsetTriplets = kColumnStep;
    game->rowYOffset = kRowStep;
    platform::GameObject* options = platform::GameObject::Create("Options", content->transform());
    options->transform()->SetLocalPosition(kGridCentre);
    auto* layout = options->AddComponent<UtilLayoutGroup>();
    layout->wrap = game->itemsPerRow;
    layout->useBoxWidth = true;
    layout->useBoxHeight = true;
    layout->boxSize.extents = {1.5f * kColumnStep, 1.5f * kRowStep, 0.0f};
    game->optionsParent = options;
    game->answerLayoutGroup = layout;

    if (platform::GameObject* goal = platform::Templates::Instantiate("GameTileText", content->transform())) {
        goal->name = "Solution";
        SunnyCard(goal);
        goal->transform()->SetLocalScale({kSolutionScale, kSolutionScale, 1.0f});
        // The first picture under the tile: a word's picture is shown here in place of the word.
        platform::SpriteRenderer* picture =
            kit::PictureChild(goal->transform(), "Picture", "", {0.0f, 0.0f, -0.1f}, kWordPictureScale, 3);
        picture->transform()->SetAsFirstSibling();
        goal->SetActive(false);  // shown in the thought bubble
        game->solution = goal->GetComponent<GameTile>();
    }
    if (platform::GameObject* banner =
            platform::Templates::Instantiate("QuestionPromptArea", root->transform())) {
        game->questionPromptArea = banner->GetComponent<QuestionPromptArea>();
    }
    return root;
}

const platform::TemplateRegistrar kTileTemplate(SelectStaticGame::kTileTemplate, BuildTile);
const platform::TemplateRegistrar kSelectStaticTemplate(SelectStaticGame::kTemplate, BuildSelectStaticGame);

}  // namespace
