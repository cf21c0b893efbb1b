// Equation tiles: the two numbers and the sign, each in its own text; the template.

#include "gamekit/GameTileEquation.h"

#include <string>

#include "gamekit/KitArt.h"
#include "gamekit/ParticlesGameTile.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Templates.h"

void GameTileEquation::SetValue(int equationLeft, int equationRight, char equationOperator,
                                bool /*correct*/) {
    numLeft = equationLeft;
    numRight = equationRight;
    eqOperator = equationOperator;
    if (numLeftText) numLeftText->text = std::to_string(numLeft);
    if (numRightText) numRightText->text = std::to_string(numRight);
    if (operatorText) operatorText->text = std::string(1, eqOperator);
}

// ---- template: three texts in a row on a wide card ----

namespace {
platform::GameObject* BuildGameTileEquation(platform::Transform* parent) {
    platform::GameObject* root = kit::MakeTileBody("GameTileEquation", parent, platform::Color::White());
    // The rounded card stretched by its border, so the corners keep their shape.
    if (auto* card = root->transform()->Find("Tile")->GetComponent<platform::SpriteRenderer>()) {
        card->drawMode = platform::SpriteDrawMode::Sliced;
        card->size = platform::Vector2(3.6f, 2.0f);
    }
    root->GetComponent<platform::BoxCollider2D>()->size = platform::Vector2(3.5f, 1.9f);
    auto* tile = root->AddComponent<GameTileEquation>();
    auto place = [](platform::TextMesh* text, float x) {
        text->transform()->SetLocalPosition(platform::Vector3(x, 0, 0));
        return text;
    };
    tile->numLeftText =
        place(kit::TextChild(root->transform(), "Left", 13.0f, kit::kInk, {1.1f, 1.7f}), -1.05f);
    tile->operatorText =
        place(kit::TextChild(root->transform(), "Operator", 13.0f, kit::kInk, {0.9f, 1.7f}), 0.0f);
    tile->numRightText =
        place(kit::TextChild(root->transform(), "Right", 13.0f, kit::kInk, {1.1f, 1.7f}), 1.05f);
    tile->particles = root->GetComponentInChildren<ParticlesGameTile>(true);
    return root;
}

const platform::TemplateRegistrar kEquationTemplate("GameTileEquation", BuildGameTileEquation);
}  // namespace
