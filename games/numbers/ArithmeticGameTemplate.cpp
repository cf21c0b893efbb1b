// The adding game's template: the equation's four drifting tiles and the hidden result place, the drop
// box, four answer tiles below, the carry-over tile, the divider drawn under the equation and the banner.

#include <string>
#include <vector>

#include "core/TextColorSetter.h"
#include "gamekit/DraggableObject.h"
#include "gamekit/DrawnLine.h"
#include "gamekit/FaceBackdrop.h"
#include "gamekit/GameAnswerArea.h"
#include "gamekit/GameTileText.h"
#include "gamekit/KitArt.h"
#include "gamekit/ParticlesGameTile.h"
#include "gamekit/PathAnimation.h"
#include "gamekit/QuestionPromptArea.h"
#include "games/numbers/ArithmeticGame.h"
#include "platform/Engine.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/Texture.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"

namespace {

using platform::Vector3;

// Builds the object tree for one adding game and registers two templates by name, the whole game
// and a single answer tile. The game builder adds the component first, then stores the pieces it
// makes in that component's fields. Tiles, box and divider hang under one Equation object and are
// placed in its local space. Answer tiles, drop box and banner are instantiated from templates by
// name, and one that yields nothing is left out without stopping the build.
constexpr const char* kAnswerTile = "ArithmeticNumberTile";
// The divider and the answer row take their x from here, so moving this place shifts them too; the
// row keeps its own height.
const Vector3 kResultPlace{8.5f, 1.8f, 0.0f};
constexpr float kAnswerRowY = -4.6f;
constexpr float kAnswerSpacing = 3.0f;
constexpr int kAnswerTileCount = 4;
constexpr float kTextSize = 14.0f;
constexpr float kDividerLength = 15.0f;  // the divider picture's length at its pixels per unit

// Where each equation tile drifts before the reveal, a loose group in the middle of the play space.
const Vector3 kDriftPlaces[] = {{-2.0f, -1.2f, 0}, {1.2f, 0.6f, 0}, {4.4f, -1.4f, 0}, {7.4f, 0.4f, 0}};

// Numbers take the colour of their first digit; the signs stay in ink, where they read best.
template <class T>
T* EquationTile(platform::Transform* parent, const std::string& name, platform::Color card, bool coloured) {
    platform::GameObject* root = kit::MakeTileBody(name, parent, card);
    auto* tile = root->AddComponent<T>();
    platform::TextMesh* text = kit::TextChild(root->transform(), "Text", kTextSize, kit::kInk, {1.7f, 1.7f});
    if (coloured) {
        text->gameObject()->AddComponent<TextColorSetter>();
        kit::AddFaceBackdrop(root, text, card);
    }
    tile->text = text;
    // No particles are added in this function, so the lookup can only find what the kit helpers
    // put under the root.
    tile->particles = root->GetComponentInChildren<ParticlesGameTile>(true);
    return tile;
}

void AddDriftPath(platform::GameObject* tile, Vector3 place, int k) {
    tile->transform()->SetLocalPosition(place);
    auto* path = tile->AddComponent<PathAnimation>();
    // Even tiles get waypoints above their place and odd ones below, so neighbours drift against
    // each other. Tile 0 at (-2, -1.2) visits y -0.6, -0.1 and -0.8; tile 1 at (1.2, 0.6) visits y
    // 0, -0.5 and 0.2.
    const float s = k % 2 == 0 ? 1.0f : -1.0f;
    path->waypoints = {{place.x + 0.8f, place.y + 0.6f * s, 0},
                       {place.x + 0.2f, place.y + 1.1f * s, 0},
                       {place.x - 0.7f, place.y + 0.4f * s, 0}};
}

// Made on first use; each engine makes its own.
std::shared_ptr<platform::Sprite> leftPivotWhite;
const platform::EngineReset kLeftPivotWhiteReset("left-pivot white", [] { leftPivotWhite.reset(); });

std::shared_ptr<platform::Sprite> LeftPivotWhite() {
    if (!leftPivotWhite) {
        // Pixels per unit equal the texture's width, so the sprite is one unit wide and a scale in
        // x reads directly as units. The pivot puts the object's position on the left edge,
        // halfway up.
        const auto& white = platform::Texture::White();
        leftPivotWhite = platform::Sprite::Create(white, platform::Vector2(0.0f, 0.5f),
                                                  static_cast<float>(white->width()), "white_left");
    }
    return leftPivotWhite;
}

DrawnLine* BuildDivider(platform::Transform* parent) {
    platform::SpriteRenderer* line = kit::PictureChild(
        parent, "Divider", "arith_divider", Vector3(kResultPlace.x - 13.7f, kResultPlace.y - 1.45f, 0.1f));
    // The line shows only where the mask does not cover it, so shifting the mask off the line is
    // what uncovers it.
    line->maskInteraction = platform::SpriteMaskInteraction::VisibleOutsideMask;
    platform::GameObject* maskObject = platform::GameObject::Create("Mask", line->transform());
    maskObject->transform()->SetLocalPosition(Vector3(DrawnLine::kMaskRestX, 0, 0));
    // 15 + 0.5 makes the mask 15.5 units wide, half a unit longer than the line. With its left
    // pivot it reaches rightward from the rest position.
    maskObject->transform()->SetLocalScale(Vector3(kDividerLength + 0.5f, 2.0f, 1));
    maskObject->AddComponent<platform::SpriteMask>()->sprite = LeftPivotWhite();
    return line->gameObject()->AddComponent<DrawnLine>();
}

platform::GameObject* BuildArithmeticGame(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("ArithmeticGame", parent);
    auto* game = root->AddComponent<ArithmeticGame>();
    game->controlTrackingType = Constants::KNACK_CATEGORIES::MATH;
    game->secondaryTrackingType = Constants::KNACK_CATEGORIES::NUMBER_RECOG;
    game->knackPositiveValue = 1;
    game->knackNegativeValue = -1;

    platform::GameObject* content = platform::GameObject::Create("Content", root->transform());
    game->gameContent = content;
    platform::Transform* equation =
        platform::GameObject::Create("Equation", content->transform())->transform();
    const platform::Color card = platform::Color::White();
    game->equationLeft = EquationTile<GameTileNumber>(equation, "Left", card, true);
    game->operatorTile = EquationTile<GameTileText>(equation, "Operator", card, false);
    game->equationRight = EquationTile<GameTileNumber>(equation, "Right", card, true);
    game->equalsTile = EquationTile<GameTileText>(equation, "Equals", card, false);
    game->equalsTile->SetValue("=", false, nullptr);
    game->operatorTile->SetValue("+", false, nullptr);
    // The order matters: index k picks both the drift place and the path's direction. This array,
    // kDriftPlaces and the loop count must stay at the same length.
    GameTile* row[] = {game->equationLeft.get(), game->operatorTile.get(), game->equationRight.get(),
                       game->equalsTile.get()};
    for (int k = 0; k < 4; ++k) AddDriftPath(row[k]->gameObject(), kDriftPlaces[k], k);

    game->equationResult = EquationTile<GameTileNumber>(equation, "Result", card, true);
    game->equationResult->transform()->SetLocalPosition(kResultPlace);
    if (platform::GameObject* box = platform::Templates::Instantiate("GameAnswerArea", equation)) {
        game->answerArea = box->GetComponent<GameAnswerArea>();
    }
    game->carryOverTile = EquationTile<GameTileNumber>(equation, "CarryOver", card, true);
    game->equationDivider = BuildDivider(equation);

    for (int k = 0; k < kAnswerTileCount; ++k) {
        platform::GameObject* go = platform::Templates::Instantiate(kAnswerTile, equation);
        // A skipped tile leaves no gap in answerTiles, so the list can be shorter than
        // kAnswerTileCount and its size is what counts.
        if (!go) continue;
        go->name = "Answer" + std::to_string(k);
        // 8.5 - 9.5 + 3k puts the tiles at x -1, 2, 5 and 8, the last one half a unit left of the
        // result place.
        const float x = kResultPlace.x - 9.5f + kAnswerSpacing * static_cast<float>(k);
        go->transform()->SetLocalPosition(Vector3(x, kAnswerRowY, -1.0f));
        game->answerTiles.emplace_back(go->GetComponent<GameTileNumber>());
    }

    if (platform::GameObject* banner =
            platform::Templates::Instantiate("QuestionPromptArea", content->transform())) {
        game->questionPromptArea = banner->GetComponent<QuestionPromptArea>();
    }
    return root;
}

// A number tile whose first child holds everything it shows, so the attention bounce moves it whole.
platform::GameObject* BuildAnswerTile(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create(kAnswerTile, parent);
    root->AddComponent<platform::BoxCollider2D>()->size = platform::Vector2(1.9f, 1.9f);
    auto* tile = root->AddComponent<GameTileNumber>();
    root->AddComponent<DraggableObject>();
    // Body must stay the first child, because the bounce moves a tile by its first child; the
    // particles are attached after it. The collider and the drag component sit on the root, so a
    // bounce of the body leaves them where they are.
    platform::Transform* body = platform::GameObject::Create("Body", root->transform())->transform();
    kit::PictureChild(body, "Tile", "tile_square")->color = kit::kSun;
    tile->text = kit::TextChild(body, "Text", kTextSize, kit::kInk, {1.7f, 1.7f});
    platform::Templates::Instantiate("ParticlesGameTile", root->transform());
    tile->particles = root->GetComponentInChildren<ParticlesGameTile>(true);
    return root;
}

// The game builder asks for answer tiles through the same kAnswerTile constant that registers them
// below, so the two names cannot drift apart.
const platform::TemplateRegistrar kArithmeticTemplate("ARITHMETIC", BuildArithmeticGame);
const platform::TemplateRegistrar kAnswerTileTemplate(kAnswerTile, BuildAnswerTile);

}  // namespace
