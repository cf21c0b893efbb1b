#pragma once
// One topic notebook of the topic screen: drops from above onto its place, hops when the child is
// idle, tells the hub when it is tapped, and finally zooms to fill the screen while a flip-book shows it
// opening, with the chosen topic's character and background visible inside.

#include <functional>
#include <memory>
#include <vector>

#include "core/Constants.h"
#include "core/MonkeyButtonAnimConfig.h"
#include "platform/math/Math.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"
#include "platform/ui/EventInterfaces.h"

class MonkeyController;

class MonkeyButton : public platform::Component, public platform::ui::IPointerClickHandler {
public:
    using Callback = std::function<void()>;
    // Resting height and tilt of one layout slot.
    using MonkeyButtonAnimConfig = ::MonkeyButtonAnimConfig;

    static constexpr float kLayoutSpacing = 9.484f;
    static constexpr float kLayoutOffsetX = -2.5f;  // the notebook's root sits at its spine
    static constexpr float kAlreadyDroppedDrop = 1.5f;
    static constexpr float kOpenScale = 3.7f;
    static constexpr float kOpenSeconds = 0.75f;
    static constexpr float kFlipFrameSeconds = 0.04f;
    static constexpr int kLastUnmaskedFrame = 6;

    std::shared_ptr<platform::Sprite> mainSprite;  // at rest
    std::shared_ptr<platform::Sprite> downSprite;  // squashed: waiting, landing, hopping
    platform::Ref<platform::SpriteRenderer> mainSpriteRenderer;
    platform::Ref<platform::SpriteRenderer> animSpriteRenderer;
    platform::Ref<platform::SpriteRenderer> nbBackRenderer;
    platform::Ref<platform::SpriteMask> spriteMask1;
    platform::Ref<platform::SpriteMask> spriteMask2;
    std::vector<std::shared_ptr<platform::Sprite>> sprites;  // flip-book frames, first to last
    platform::Ref<platform::Transform> maskedGroup;
    platform::Ref<platform::GameObject> text;  // the title under the notebook
    platform::Vector3 monkeyEndPos{-2.55946f, -1.694595f, 0.0f};
    Constants::GAME_CATEGORIES category = Constants::GAME_CATEGORIES::NONE;
    bool isClickable = false;

    // Local x of the notebook in a layout slot, and of its title.
    static float LayoutX(int layoutPosition);
    static float TitleX(int layoutPosition);
    static MonkeyButtonAnimConfig LayoutConfig(int layoutPosition);

    void OnPointerClick(platform::ui::PointerEventData& eventData) override;

    // Starts the drop; returns the title's x.
    float DropIn(int layoutPosition, float delay, Callback onComplete);
    // In place at once, 1.5 below where a drop ends.
    void StartAlreadyDropped(int layoutPosition);
    void DoBounceInPlace(float initialDelay, Callback callback);
    // Places the character inside and opens the notebook; `onComplete` is not used.
    void DoOpen(MonkeyController* monkey, float delayOffset, Callback onComplete);

private:
    platform::Routine DropSequenceCo(int layoutPosition, float wait, Callback onComplete);
    platform::Routine OpeningCo(float delayOffset);
    void Show(const std::shared_ptr<platform::Sprite>& sprite);
    void PlaceAboveScreen(int layoutPosition);
};
