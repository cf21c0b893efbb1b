#pragma once
// The closed sticker book after the last game of a run: drops in with the player's name on its cover,
// wiggles until it is tapped, then grows to fill the screen while its cover flips open and the sticker
// book comes into view inside it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventInterfaces.h"

class StickerBook;
class StickerBookDropParticles;

class StickerBookEntrance : public platform::Component, public platform::ui::IPointerClickHandler {
public:
    using Action = std::function<void()>;

    static constexpr float kBookScaleInside = 0.2777778f;  // the sticker book inside the closed one
    static constexpr float kOpenScale = 3.7f;
    static constexpr float kFrameSeconds = 0.04f;
    static constexpr int kFirstFrameThroughMask = 7;

    std::shared_ptr<platform::Sprite> mainSprite;                // template: the cover at rest
    std::shared_ptr<platform::Sprite> downSprite;                // template: the cover squashed
    platform::Ref<platform::SpriteRenderer> mainSpriteRenderer;  // template
    platform::Ref<platform::SpriteRenderer> animSpriteRenderer;  // template
    platform::Ref<platform::SpriteRenderer> nbBackRenderer;      // template
    platform::Ref<platform::SpriteMask> spriteMask1;             // template
    platform::Ref<platform::SpriteMask> spriteMask2;             // template
    platform::Ref<platform::GameObject> childName;               // template: holds a world text
    std::vector<std::shared_ptr<platform::Sprite>> sprites;      // template: flip frames, the last the back
    platform::Ref<platform::Transform> maskedGroup;              // template
    bool isClickable = false;
    std::string stickerBookPrefab;  // template: key of the sticker-book template
    platform::Ref<StickerBook> book;
    Action bookClickedCallback;
    platform::Sequence wiggleSequence;
    platform::Ref<StickerBookDropParticles> particles;  // template

    void OnPointerClick(platform::ui::PointerEventData& eventData) override;
    void DropIn(int layoutPosition, float delay, Action onComplete);
    void DoOpen(float delayOffset, Action onComplete);
    void DoWiggle();
    void StopWiggle();

protected:
    void Awake() override;

private:
    // The local place above the screen that a drop at the layout position starts from.
    static platform::Vector3 DropStart(int layoutPosition);
    platform::Routine DropInCo(float delay, Action onComplete);
    platform::Routine OpenCo(float delayOffset, Action onComplete);
    void ShowCover(const std::shared_ptr<platform::Sprite>& cover);
};
