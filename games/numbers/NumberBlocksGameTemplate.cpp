// The number-blocks game's template: the tray and its slot template, the divider, the rows of groups, the
// intro row, the number label, the thought-bubble tile and the question banner.

#include <string>

#include "core/Constants.h"
#include "gamekit/DrawnLine.h"
#include "gamekit/GameTile.h"
#include "gamekit/KitArt.h"
#include "gamekit/QuestionPromptArea.h"
#include "games/numbers/AnimBlocks.h"
#include "games/numbers/NumberBlockGroup.h"
#include "games/numbers/NumberBlocksGame.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/Texture.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"

namespace {

// Every block is this wide on screen; the tray's cells match it, so a group in the tray covers the cells
// of its count exactly.
constexpr float kBlockScale = 1.4f;
const platform::Vector3 kContentPlace{3.3f, 0.0f, 0.0f};  // right of the character and its bubble
const platform::Vector3 kTrayPlace{-0.7f, 3.0f, 0.0f};    // centres the ten cells on the content
constexpr float kTrayHeight = 2.6f;
const platform::Vector3 kDividerPlace{-7.3f, 2.1f, 0.0f};
const platform::Vector2 kBlockStart{-7.0f, -1.0f};
constexpr float kRowSpace = 3.0f;
const platform::Vector3 kIntroPlace{0.0f, -2.5f, 0.0f};
constexpr float kSolutionScale = 0.5f;
constexpr float kLabelFontSize = 22.0f;
constexpr float kLabelDiscScale = 1.3f;

// A slot: its object stands where the game puts it; the cell is drawn so that its centre lies under the
// centre of the block a group in the tray puts there.
platform::GameObject* BuildTraySlot(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create(NumberBlocksGame::kSlotTemplate, parent);
    platform::GameObject* cell = platform::GameObject::Create("Cell", root->transform());
    cell->transform()->SetLocalPosition({0.5f * kBlockScale, -1.05f + 0.5f * kBlockScale, 0.0f});
    cell->AddComponent<platform::SpriteRenderer>();
    return root;
}

platform::GameObject* BuildDivider(platform::Transform* parent, NumberBlocksGame* game) {
    platform::GameObject* go = platform::GameObject::Create("Divider", parent);
    go->transform()->SetLocalPosition(kDividerPlace);
    auto* line = go->AddComponent<platform::SpriteRenderer>();
    line->maskInteraction = platform::SpriteMaskInteraction::VisibleOutsideMask;
    kit::LoadPicture(line, "number_blocks_divider");
    // A mask from the line's left end over all of it; sliding it right uncovers the line.
    platform::GameObject* maskObject = platform::GameObject::Create("Mask", go->transform());
    maskObject->transform()->SetLocalScale({15.0f, 2.0f, 1.0f});
    auto* mask = maskObject->AddComponent<platform::SpriteMask>();
    const auto& white = platform::Texture::White();
    mask->sprite =
        platform::Sprite::Create(white, {0.0f, 0.5f}, static_cast<float>(white->width()), "divider_mask");
    game->divider = go->AddComponent<DrawnLine>();
    return go;
}

platform::GameObject* BuildNumberBlocksGame(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("NumberBlocksGame", parent);
    auto* game = root->AddComponent<NumberBlocksGame>();
    game->controlTrackingType = Constants::KNACK_CATEGORIES::COUNTING;
    game->secondaryTrackingType = Constants::KNACK_CATEGORIES::NUMBER_RECOG;
    game->knackPositiveValue = 1;
    game->knackNegativeValue = -1;
    QuestionPrompt prompt;
    prompt.promptTextHead = "Make";
    game->promptsByCategory.Add(Constants::GAME_CATEGORIES::MATH, prompt);

    platform::GameObject* content = platform::GameObject::Create("Content", root->transform());
    content->transform()->SetLocalPosition(kContentPlace);
    game->gameContent = content;
    platform::Transform* c = content->transform();

    platform::GameObject* tray = platform::GameObject::Create("Tray", c);
    tray->transform()->SetLocalPosition(kTrayPlace);
    auto* box = tray->AddComponent<platform::BoxCollider2D>();
    box->size = {14.0f, kTrayHeight};
    box->offset = {0.7f, 0.5f};
    game->blockParent = tray;
    game->startBlockOffset = kBlockScale;
    game->innerBlockOffset = kBlockScale;
    game->endBlockOffset = kBlockScale;
    platform::Ref<NumberBlocksGame> ref(game);
    kit::LoadPictureFor(game, "number_blocks_slot_start", [ref](std::shared_ptr<platform::Sprite> s) {
        if (ref) ref->startBlock = std::move(s);
    });
    kit::LoadPictureFor(game, "number_blocks_slot_inner", [ref](std::shared_ptr<platform::Sprite> s) {
        if (ref) ref->innerBlock = std::move(s);
    });
    kit::LoadPictureFor(game, "number_blocks_slot_end", [ref](std::shared_ptr<platform::Sprite> s) {
        if (ref) ref->endBlock = std::move(s);
    });

    BuildDivider(c, game);

    for (int size = 1; size <= 5; ++size)
        game->answerBlockPrefabs.push_back(NumberBlockGroup::TemplateKey(size));
    game->blockStart = kBlockStart;
    game->blockYSpace = kRowSpace;

    if (platform::GameObject* intro = platform::Templates::Instantiate(AnimBlocks::kTemplate, c)) {
        intro->transform()->SetLocalPosition(kIntroPlace);
        intro->transform()->SetLocalScale({kBlockScale, kBlockScale, 1.0f});
        game->introAnim = intro->GetComponent<AnimBlocks>();
    }

    // The number in its block colour on a dark disc: every block colour reads on it, whatever the paper.
    platform::GameObject* label = platform::GameObject::Create("FinalResult", c);
    kit::TextChild(label->transform(), "Text", kLabelFontSize, kit::kInk, {3.0f, 2.6f}, 8);
    kit::PictureChild(label->transform(), "Disc", "tile_circle", {0.0f, 0.0f, 0.1f}, kLabelDiscScale, 7)
        ->color = kit::kInk;
    label->SetActive(false);
    game->finalResult = label;

    if (platform::GameObject* goal = platform::Templates::Instantiate("GameTileNumber", c)) {
        goal->name = "Solution";
        goal->transform()->SetLocalScale({kSolutionScale, kSolutionScale, 1.0f});
        goal->SetActive(false);  // shown in the thought bubble
        game->solution = goal->GetComponent<GameTile>();
    }
    if (platform::GameObject* banner = platform::Templates::Instantiate("QuestionPromptArea", c)) {
        game->questionPromptArea = banner->GetComponent<QuestionPromptArea>();
    }
    return root;
}

const platform::TemplateRegistrar kTraySlotTemplate(NumberBlocksGame::kSlotTemplate, BuildTraySlot);
const platform::TemplateRegistrar kNumberBlocksTemplate(NumberBlocksGame::kTemplate, BuildNumberBlocksGame);

}  // namespace
