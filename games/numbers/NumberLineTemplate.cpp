// The number line's template: the slot and intro-dot templates, the row's layout box, the line that draws
// in under the slots, the picture sets, the bouncing target tile and the question banner.

#include <string>

#include "core/Constants.h"
#include "core/RandomUtil.h"
#include "core/Touchable.h"
#include "core/UtilLayoutGroup.h"
#include "gamekit/DotBounce.h"
#include "gamekit/GameTile.h"
#include "gamekit/KitArt.h"
#include "gamekit/QuestionPromptArea.h"
#include "games/numbers/NumberLine.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/Texture.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"

namespace {

constexpr float kSlotScale = 0.85f;
constexpr platform::Color kCountedColor = platform::Color::FromBytes(0x1E, 0x5B, 0xE8);
// The row stands above the character's thought bubble. The slots are placed from this box (a slot
// every 2 units, the first at x = -6, the last at 12).
const platform::Vector3 kContentPlace{0.0f, 1.0f, 0.0f};
const platform::Vector3 kBoxCentre{16.0f / 3.0f, 0.0f, 0.0f};
const platform::Vector3 kBoxExtents{10.0f, 2.0f, 0.0f};
// The line runs through the slots' markers, behind every slot.
constexpr float kLineY = -1.55f * kSlotScale;
constexpr float kLineZ = 12.0f;
constexpr float kLineStartX = -7.5f;  // its right end, before it draws in: half a slot left of the first
constexpr float kLineVisibleWidth = 21.0f;
const platform::Vector3 kSolutionPlace{8.5f, -5.2f, 0.0f};
constexpr float kSolutionScale = 1.1f;

platform::GameObject* BuildSlot(platform::Transform* parent) {
    platform::GameObject* root = platform::Templates::Instantiate("GameTileNumberLine", parent);
    if (!root) return nullptr;
    root->name = NumberLine::kSlotTemplate;
    root->transform()->SetLocalScale({kSlotScale, kSlotScale, 1.0f});
    root->AddComponent<Touchable>();
    // A counted number in a deep blue reads on the slot's sunny tile.
    if (auto* slot = root->GetComponent<GameTileNumberLine>()) slot->SetColor(kCountedColor);
    return root;
}

// An intro dot: the place a slot flies in from. It draws nothing: a coloured blob that stands for
// nothing on the screen only puzzles a child.
platform::GameObject* BuildIntroDot(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create(NumberLine::kIntroDotTemplate, parent);
    root->AddComponent<DotBounce>();
    return root;
}

platform::GameObject* BuildLine(platform::Transform* parent, NumberLine* game) {
    platform::GameObject* line = platform::GameObject::Create("Line", parent);
    line->transform()->SetLocalPosition({kLineStartX, kLineY, kLineZ});
    auto* bar = line->AddComponent<platform::SpriteRenderer>();
    bar->maskInteraction = platform::SpriteMaskInteraction::VisibleInsideMask;
    kit::LoadPicture(bar, "number_line_bar");
    game->lineSprite = line;
    // Only the part over the row shows, so the line seems to draw itself in from the first slot.
    platform::GameObject* window = platform::GameObject::Create("LineWindow", parent);
    window->transform()->SetLocalPosition({kLineStartX, kLineY, kLineZ});
    window->transform()->SetLocalScale({kLineVisibleWidth, 1.0f, 1.0f});
    auto* mask = window->AddComponent<platform::SpriteMask>();
    const auto& white = platform::Texture::White();
    mask->sprite =
        platform::Sprite::Create(white, {0.0f, 0.5f}, static_cast<float>(white->width()), "line_window");
    return line;
}

platform::GameObject* BuildNumberLine(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("NumberLine", parent);
    auto* game = root->AddComponent<NumberLine>();
    game->controlTrackingType = Constants::KNACK_CATEGORIES::COUNTING;
    game->secondaryTrackingType = Constants::KNACK_CATEGORIES::NUMBER_RECOG;
    game->knackPositiveValue = 1;
    game->knackNegativeValue = -1;
    QuestionPrompt prompt;
    prompt.promptTextHead = "Count to";
    game->promptsByCategory.Add(Constants::GAME_CATEGORIES::MATH, prompt);
    // One entry for each of the five intro dots.
    game->introDotYPos = {-5.4f, -6.2f, -5.4f, -4.4f, -5.6f};
    game->introDotScales = {1.75f, 1.2f, 1.75f, 1.0f, 1.4f};
    game->spriteAtlases = {
        {"flower", "bug", "number_line_flowers", 10, false},
        {"tree", "bird", "number_line_trees", 10, false},
        {"fruit", "", "number_line_fruit", 10, false},
    };

    platform::GameObject* content = platform::GameObject::Create("Content", root->transform());
    content->transform()->SetLocalPosition(kContentPlace);
    auto* layout = content->AddComponent<UtilLayoutGroup>();
    layout->boxSize.center = kBoxCentre;
    layout->boxSize.extents = kBoxExtents;
    game->gameContent = content;
    BuildLine(content->transform(), game);

    if (platform::GameObject* goal =
            platform::Templates::Instantiate("GameTileNumber", content->transform())) {
        goal->name = "Solution";
        goal->transform()->SetLocalPosition(kSolutionPlace);
        goal->transform()->SetLocalScale({kSolutionScale, kSolutionScale, 1.0f});
        goal->AddComponent<DotBounce>();
        game->solution = goal->GetComponent<GameTile>();
    }
    // The banner places itself from the top of the screen in its parent's space: under the root.
    if (platform::GameObject* banner =
            platform::Templates::Instantiate("QuestionPromptArea", root->transform())) {
        game->questionPromptArea = banner->GetComponent<QuestionPromptArea>();
    }
    return root;
}

const platform::TemplateRegistrar kSlotTemplate(NumberLine::kSlotTemplate, BuildSlot);
const platform::TemplateRegistrar kIntroDotTemplate(NumberLine::kIntroDotTemplate, BuildIntroDot);
const platform::TemplateRegistrar kNumberLineTemplate(NumberLine::kTemplate, BuildNumberLine);

}  // namespace
