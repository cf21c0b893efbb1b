#pragma once
// One slot of the number line: a number that hides behind the pictures growing out of the slot until
// the slot is chosen, a marker under it and a glow.

#include <memory>

#include "gamekit/GameTileText.h"
#include "platform/math/Math.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

class GameTileNumberLine : public GameTileNumber {
public:
    bool canAnimate = false;  // set by the game when its line draws in; cleared when the marker shows
    platform::Ref<platform::SpriteRenderer> glow;
    platform::Ref<platform::GameObject> indicator;
    platform::Ref<platform::SpriteRenderer> baseIndicator;
    platform::Ref<platform::SpriteRenderer> selectedIndicator;
    platform::Ref<platform::SpriteRenderer> indicatorBG;
    platform::Ref<platform::GameObject> growParent;
    platform::Ref<platform::SpriteRenderer> growMain;
    platform::Ref<platform::SpriteRenderer> growSub;
    float entranceAnimDuration = 0.2f;
    float animDuration = 0.4f;
    platform::Color activeColor = platform::Color::FromBytes(101, 254, 255);
    bool awakeDone = false;

    void SetColor(platform::Color color) { activeColor = color; }
    // The number hides (scale 0) behind the pictures until the slot is chosen.
    void SetImage(std::shared_ptr<platform::Sprite> mainImage, std::shared_ptr<platform::Sprite> subImage);
    void StartAnimateEntrance(float delay);
    // Pops the number in.
    void SetActive();
    // Shows the chosen slot's pictures; returns the seconds after which the caller may go on.
    float AnimateClipart();

protected:
    void Start() override;

private:
    platform::Routine ShowIndicatorCo(float delay);
    void ShowIndicator();
};
