#pragma once
// A sticker lying on a book page: its picture over a drop shadow, its saved identity (id, serial
// number, page, stacking order) and the lift, return and fade moves the book asks for.

#include <functional>
#include <memory>
#include <string>

#include "platform/math/Math.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

class Sticker : public platform::Component {
public:
    using LoadedCallback = std::function<void(std::shared_ptr<platform::Sprite>)>;

    static constexpr int kLiftedOrder = 30;
    static constexpr float kLiftSeconds = 0.15f;
    static constexpr float kReturnSecondsPerUnit = 0.05f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kVisibleShadowAlpha = 0.19f;
    static constexpr float kShownScale = 2.0f;
    static constexpr const char* kRestingLayer = "Sticker";
    static constexpr const char* kLiftedLayer = "UI";

    bool isUp = false;
    std::string stickerID;
    int stickerIndex = 0;
    int stickerNum = 0;
    int order = 0;
    int currentPage = 0;
    platform::Ref<platform::SpriteRenderer> mainSprite;    // template
    platform::Ref<platform::SpriteRenderer> shadowSprite;  // template
    platform::Ref<platform::BoxCollider2D> m_Collider;
    bool previouslyPlaced = false;
    platform::Ref<platform::GameObject> newBanner;  // template, optional
    platform::Vector3 stuckPos;
    float shadowAlpha = 0.0f;
    LoadedCallback loadedCallback;

    // Local z of a sticker with this stacking order: higher orders lie nearer the viewer.
    static float StackDepth(int stackOrder) { return static_cast<float>(stackOrder) / -100.0f - 5.0f; }

    void SetupPlacedSticker(const std::string& id, int idx, platform::Vector3 posOnPage,
                            LoadedCallback callback = nullptr);
    void LoadSticker(const std::string& id, LoadedCallback callback = nullptr);
    void LoadCallback(std::shared_ptr<platform::Sprite> picture);
    void SetOrderInLayer(int newOrder);
    void ToggleUp(bool up, int targetOrder);
    void DragStarted();
    void DragEnd();
    void ReturnToInitialStuck();
    void FadeIn();
    void SetVisible();
    // Both sprites on this sorting layer.
    void SetSpritesLayer(const std::string& layer);

    // A sprite's alpha to `alpha` over `duration`; the tween dies with the renderer.
    static platform::Tween FadeSprite(platform::SpriteRenderer* renderer, float alpha, float duration);

protected:
    void Awake() override;

private:
    void SetSpriteAlpha(platform::SpriteRenderer* renderer, float alpha);
};
