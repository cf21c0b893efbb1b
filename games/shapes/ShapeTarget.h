#pragma once
// The outline of a shape, in one of two sizes, that a shape tile is dropped onto; it pops in and keeps
// whether a tile has been placed on it this round.

#include <map>
#include <memory>

#include "core/Constants.h"
#include "games/shapes/ShapePlaceGameView.h"
#include "platform/math/Math.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

class ShapeTarget : public platform::Component {
public:
    using SpritePtr = std::shared_ptr<platform::Sprite>;
    using SIZES = ShapePlaceGameView::SIZES;

    static constexpr const char* kTemplate = "ShapeTarget";

    platform::Ref<platform::SpriteRenderer> activeSprite;  // template
    Constants::SHAPES shape = Constants::SHAPES::CIRCLE;
    SIZES size = SIZES::LARGE;
    bool solved = false;
    std::map<Constants::SHAPES, SpritePtr> shapeSprites;  // built at creation
    SpritePtr sprCircle, sprSquare, sprRectangle, sprOval, sprDiamond, sprTriangle, sprPentagon, sprHexagon,
        sprOctagon;        // template
    bool isHidden = true;  // never cleared: PopIn applies the size

    void SetShape(Constants::SHAPES newshape);
    void SetSize(SIZES newSize);
    platform::Vector3 GetScaleForSize() const;
    void SetColor(platform::Color c);
    platform::Sequence PopIn(float delay);
    void SetShapeSprite(Constants::SHAPES forShape, SpritePtr sprite);

protected:
    void Awake() override;

private:
    SpritePtr* SpriteField(Constants::SHAPES forShape);
};
