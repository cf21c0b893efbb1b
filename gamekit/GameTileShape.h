#pragma once
// A shape tile: one of the nine shapes, each drawn in its own colour, spoken by its lower-case name.

#include <map>
#include <memory>
#include <string>

#include "core/Constants.h"
#include "gamekit/GameTile.h"
#include "platform/math/Math.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Ref.h"

class GameTileShape : public GameTile {
public:
    using SpritePtr = std::shared_ptr<platform::Sprite>;

    Constants::SHAPES shape = Constants::SHAPES::SQUARE;
    platform::Ref<platform::SpriteRenderer> activeShapeSprite;
    std::map<Constants::SHAPES, SpritePtr> shapeSprites;  // built at creation
    SpritePtr sprCircle, sprSquare, sprRectangle, sprOval, sprDiamond, sprTriangle, sprPentagon, sprHexagon,
        sprOctagon;
    std::map<std::string, Constants::SHAPES> shapeLookup;  // lower-case name to shape

    GameTileShape();

    using GameTile::SetValue;
    std::string GetStringValue() override { return GetShapeName(); }
    // A name not in the table warns and changes nothing.
    void SetValue(const std::string& s, bool correct, Callback callback = nullptr) override;
    void PlayTileSound(const std::string& value) override;

    std::string GetShapeName() const;
    void SetShape(Constants::SHAPES newShape);
    // Tints the shape with one of the ten tile colours at random.
    void RandoColor();
    platform::Color GetShapeColor() const;
    // A template's picture that arrived after creation: kept in both tables and shown when its shape is.
    void SetShapeSprite(Constants::SHAPES forShape, SpritePtr sprite);

protected:
    void Awake() override;

private:
    SpritePtr* SpriteField(Constants::SHAPES forShape);

    bool shapeShown_ = false;
};
