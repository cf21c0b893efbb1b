// Find-game template parts: the game's frame and the target bodies.

#include "games/find/FindTemplateParts.h"

#include <algorithm>
#include <cmath>

#include "core/Touchable.h"
#include "gamekit/GameContext.h"
#include "gamekit/GameTile.h"
#include "gamekit/KitArt.h"
#include "gamekit/QuestionPromptArea.h"
#include "gamekit/ScoreBoard.h"
#include "games/find/FindGame.h"
#include "platform/log/Log.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Templates.h"

namespace findparts {

namespace {
constexpr float kGoalTileScale = 1.2f;
const platform::Vector3 kBoardPlace{0.0f, -1.0f, 0.0f};
// Soft white: the value stands out on it whatever the colour of the balloon or canopy above.
constexpr platform::Color kCard = platform::Color::FromBytes(0xFF, 0xFD, 0xF6);

Constants::KNACK_CATEGORIES TopicKnack(Constants::GAME_CATEGORIES topic) {
    return topic == Constants::GAME_CATEGORIES::MATH ? Constants::KNACK_CATEGORIES::NUMBER_RECOG
                                                     : Constants::KNACK_CATEGORIES::LETTER_RECOG;
}
}  // namespace

void BuildGameParts(FindGame* game, platform::GameObject* root) {
    // Until the goal is chosen at the start, a numbers game is made with the numbers skill, never the
    // letters one. The reading topic asks words once the letters score is high; the shapes topic's
    // pictures goal waits for the same score.
    game->controlTrackingType = TopicKnack(kit::ActiveTopic());
    game->knackPositiveValue = 1;
    game->knackNegativeValue = -1;

    platform::GameObject* content = platform::GameObject::Create("Content", root->transform());
    game->gameContent = content;
    game->targetArea = platform::GameObject::Create("Targets", content->transform());

    platform::GameObject* boardObject = platform::Templates::Instantiate("ScoreBoard", content->transform());
    ScoreBoard* board = boardObject ? boardObject->GetComponent<ScoreBoard>() : nullptr;
    if (board) {
        boardObject->transform()->SetLocalPosition(kBoardPlace);
        game->scoreboard = board;
    }
    platform::Transform* goalParent = boardObject ? boardObject->transform() : content->transform();
    if (platform::GameObject* goalObject = platform::Templates::Instantiate("GameTileNumber", goalParent)) {
        goalObject->name = "Goal";
        goalObject->transform()->SetLocalScale(platform::Vector3(kGoalTileScale, kGoalTileScale, 1.0f));
        GameTile* goal = goalObject->GetComponent<GameTile>();
        game->solution = goal;
        if (board) board->solutionTile = goal;
    }
    if (platform::GameObject* banner =
            platform::Templates::Instantiate("QuestionPromptArea", content->transform())) {
        game->questionPromptArea = banner->GetComponent<QuestionPromptArea>();
    }
}

platform::GameObject* MakeTargetBody(const std::string& name, const std::string& tileTemplate,
                                     platform::Transform* parent) {
    platform::GameObject* root = platform::Templates::Instantiate(tileTemplate, parent);
    if (!root) return nullptr;
    root->name = name;
    root->AddComponent<Touchable>()->isTouchable = true;
    // Text and picture tiles bring their card; shapes and colours get one behind them.
    platform::GameObject* card = nullptr;
    for (platform::Transform* child : root->transform()->children()) {
        if (child->gameObject()->name == "Tile") card = child->gameObject();
    }
    if (!card) {
        card = kit::PictureChild(root->transform(), "Tile", "tile_square")->gameObject();
        card->transform()->SetAsFirstSibling();
    }
    if (auto* renderer = card->GetComponent<platform::SpriteRenderer>()) renderer->color = kCard;
    return root;
}

namespace {
struct TargetKind {
    const char* suffix;
    const char* tileTemplate;
    std::string FindGame::*key;
};
const TargetKind kTargetKinds[] = {
    {"Text", "GameTileNumber", &FindGame::animTargetText},
    {"Shape", "GameTileShape", &FindGame::animTargetShape},
    {"Set", "GameTileSet", &FindGame::animTargetSet},
    {"Color", "GameTileColor", &FindGame::animTargetColor},
};
}  // namespace

TargetTemplates::TargetTemplates(const std::string& prefix, const TargetBuilder& build) {
    for (const TargetKind& kind : kTargetKinds) {
        const std::string name = prefix + kind.suffix;
        const char* tile = kind.tileTemplate;
        platform::Templates::Register(name, [name, tile, build](platform::Transform* parent) {
            return build(name.c_str(), tile, parent);
        });
    }
}

void UseTargetTemplates(FindGame* game, const std::string& prefix) {
    if (!game) return;
    for (const TargetKind& kind : kTargetKinds) game->*kind.key = prefix + kind.suffix;
}

void FlattenSorting(platform::GameObject* root, int order) {
    if (!root) return;
    for (auto* sprite : root->GetComponentsInChildren<platform::SpriteRenderer>(true))
        sprite->sortingOrder = order;
    for (auto* text : root->GetComponentsInChildren<platform::TextMesh>(true)) text->sortingOrder = order;
}

std::shared_ptr<platform::Sprite> SpritePiece(const std::shared_ptr<platform::Sprite>& sprite,
                                              platform::Rect fraction) {
    if (!sprite || fraction.width <= 0 || fraction.height <= 0) return nullptr;
    const platform::Rect whole = sprite->rect();
    // Whole pixels, so the pieces meet without a seam and never reach past the texture.
    const float x0 = whole.x + std::round(fraction.x * whole.width);
    const float y0 = whole.y + std::round(fraction.y * whole.height);
    const float x1 = whole.x + std::round(std::min(1.0f, fraction.x + fraction.width) * whole.width);
    const float y1 = whole.y + std::round(std::min(1.0f, fraction.y + fraction.height) * whole.height);
    if (x1 <= x0 || y1 <= y0) return nullptr;
    const platform::Rect piece(x0, y0, x1 - x0, y1 - y0);
    // The whole sprite's pivot, in the piece's fractions, keeps the piece where it belongs.
    const platform::Vector2 pivot = sprite->pivotPixels();
    const platform::Vector2 piecePivot((whole.x + pivot.x - piece.x) / piece.width,
                                       (whole.y + pivot.y - piece.y) / piece.height);
    return platform::Sprite::Create(sprite->texture(), piece, piecePivot, sprite->pixelsPerUnit(), {},
                                    sprite->name() + "_piece");
}

}  // namespace findparts
