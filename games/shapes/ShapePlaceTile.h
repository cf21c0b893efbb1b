#pragma once
// A draggable shape tile with a face: one of the nine shapes in its colour, a face played from the
// shape-face clips, its name shown once placed, a spinning jump in, a fly-in from below, the way home and
// the frame-by-frame morph between circle, square and triangle of the intro tile.

#include <map>
#include <memory>
#include <vector>

#include "characters/AnimController.h"
#include "core/Constants.h"
#include "gamekit/GameTile.h"
#include "games/shapes/ShapePlaceGameView.h"
#include "platform/math/Math.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"
#include "platform/tween/Tween.h"

class ShapeTarget;

class ShapePlaceTile : public GameTile {
public:
    using SpritePtr = std::shared_ptr<platform::Sprite>;
    using SIZES = ShapePlaceGameView::SIZES;

    static constexpr const char* kTemplate = "ShapePlaceTile";
    static constexpr float kMorphFrameSeconds = 0.06f;
    static constexpr float kDisappearFrameSeconds = 0.1f;
    static constexpr float kOffStageDrop = 10.0f;
    static constexpr float kHomeSecondsPerUnit = 0.03f;

    // ---- fields, in their order (after GameTile's)
    platform::Ref<AnimController> anim;  // template
    Constants::SHAPES shape = Constants::SHAPES::CIRCLE;
    SIZES size = SIZES::LARGE;
    platform::Ref<platform::SpriteRenderer> activeShapeSprite;  // template
    platform::Ref<platform::SpriteRenderer> faceSprite;         // template
    SpritePtr sprTransformFace;                                 // template
    std::vector<SpritePtr> sprTransformCircleSquare;            // template; entries 0 and 1
    std::vector<SpritePtr> sprTransformSquareTriangle;          // template; entries 0 and 1
    std::vector<SpritePtr> sprTransformTriangleCircle;          // template; entries 0 and 1
    std::map<Constants::SHAPES, SpritePtr> shapeSprites;        // built at creation
    SpritePtr sprCircle, sprSquare, sprRectangle, sprOval, sprDiamond, sprTriangle, sprPentagon, sprHexagon,
        sprOctagon;  // template
    platform::Color color = platform::Color::White();
    bool isHidden = true;
    float startYPos = 0.0f;
    platform::Ref<platform::TextMesh> label;  // template
    platform::Ref<ShapeTarget> target;
    bool solved = false;

    void SetShape(Constants::SHAPES newshape);
    void updateTextPos();
    void SetSize(SIZES newSize);
    platform::Vector3 GetScale() const;
    void SetColor(platform::Color acolor);
    void MoveOffStage();
    void ReturnToHome();
    using GameTile::PlayTileSound;
    void PlayTileSound();
    void DoJumpIn(platform::Vector3 startPt);
    void FlyIn(float delay);
    void FadeOut();
    void TransformTo(Constants::SHAPES newShape);
    void TransformDisappear();
    platform::Routine transformCo(Constants::SHAPES newShape);
    platform::Routine transformDisappearCo();
    void DoScaleLeft(float dly, Callback OnComplete);

    // ---- faces
    void SetSmiling();
    void SetPleased();
    void DoPlaced();
    void DoWin();
    void DoDisappointed();
    void DoQuickLookAround();
    void DoStartLookAround();
    void LookAround(float randDelayMax);
    void StartDoPlaced(float delay);
    void StartDoWin(float delay);
    void StartDoDisappointed(float delay);

    // A sprite picked up after creation (the pack's pictures arrive on a later frame): kept in both
    // tables and shown when it is the tile's shape.
    void SetShapeSprite(Constants::SHAPES forShape, SpritePtr sprite);
    std::string GetStringValue() override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    SpritePtr* SpriteField(Constants::SHAPES forShape);
    void PlayFace(const char* clip, AnimPlayMode mode, float loopDelay = 0.0f);
    void ShowShapeSprite();
};
