#pragma once
// A bucket of the sorting game (the jar is one too): its picture and face skew together through their
// shared material, it wobbles while it waits, and it shows its goal (a number, a letter or a shape) once
// it has landed. Sorted tiles fill its slots in order.

#include <memory>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"
#include "platform/tween/Tween.h"

class GameTileNumber;
class GameTileShape;

class SortBucket : public platform::Component {
public:
    static constexpr const char* kHorizontalSkew = "_HorizontalSkew";
    static constexpr const char* kVerticalSkew = "_VerticalSkew";

    // ---- template
    platform::Ref<platform::SpriteRenderer> bucketSpr;
    platform::Ref<platform::SpriteRenderer> faceSpr;
    platform::Ref<GameTileShape> tileShape;
    platform::Ref<GameTileNumber> tileText;

    std::string targetString;
    Constants::SHAPES targetShape = Constants::SHAPES::SQUARE;
    platform::Sequence introSeq;

    float skewX() const { return skewX_; }
    float skewY() const { return skewY_; }
    void SetSkewX(float value);
    void SetSkewY(float value);

    std::shared_ptr<platform::Sprite> happyFace;                     // template
    std::vector<platform::Ref<platform::GameObject>> dropLocations;  // template; filled in order
    int topOpenLocation = 0;

    void SetTargetShape(Constants::SHAPES newshape);
    void SetTargetCharacter(const std::string& newTarget);
    void PlayIntroAnimation();
    void StopIntro();
    void ShowGoal(float delay);
    platform::Routine ShowGoalCo(float delay);

    // The next free slot, or null once every slot is taken (the tile then stays where it landed).
    platform::GameObject* TakeNextSlot();

protected:
    void Awake() override;

private:
    void WriteSkew(const char* property, float value);
    float skewX_ = 0.0f;
    float skewY_ = 0.0f;
};
