#pragma once
// A colour tile: a shape or a paint swatch in one of the seven named colours, spoken by the colour's name.

#include <memory>
#include <string>

#include "gamekit/GameTile.h"
#include "platform/math/Math.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Ref.h"

class GameTileColor : public GameTile {
public:
    using SpritePtr = std::shared_ptr<platform::Sprite>;
    static constexpr const char* kSwatchKey = "color_swatch";

    std::string colorName;
    platform::Color color = platform::Color::White();
    bool loadComplete = false;  // the swatch has arrived
    platform::Ref<platform::SpriteRenderer> activeShapeSprite;
    SpritePtr sprCircle, sprSquare, sprOval, sprTriangle, sprPentagon;

    using GameTile::SetValue;
    std::string GetStringValue() override { return colorName; }
    // A name that is not one of the seven colours warns and changes nothing.
    void SetValue(const std::string& name, bool correct, Callback callback = nullptr) override;
    void PlayTileSound(const std::string& value) override;

    void LoadSwatch();
    // The square below difficulty 2, else one of five shapes at random; tinted with the colour.
    void PickShape(int difficulty);
    // Shows the picked shape again; the template calls it when one of its pictures arrives late.
    void RefreshPicture();

private:
    void Tint();

    SpritePtr* picked_ = nullptr;  // the field PickShape chose
};
