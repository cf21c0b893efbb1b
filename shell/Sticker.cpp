// The placed sticker: picture loading, stacking, lift and lower, the refused-drop return and fades.

#include "shell/Sticker.h"

#include "core/AnimationUtil.h"
#include "core/ImageLoaderUtil.h"
#include "platform/scene/Bound.h"
#include "platform/tween/TweenShortcuts.h"

namespace {
// Where the picture floats while the sticker is lifted, so its shadow shows beneath it.
const platform::Vector3 kLiftedOffset{-0.15f, 0.38f, 0.0f};
// The resting place of a picture that starts lifted.
const platform::Vector3 kStartLiftedOffset{-0.07f, 0.19f, 0.0f};
}  // namespace

void Sticker::Awake() {
    // The template's shadow alpha is what a fade-in ends at; until then the sticker shows nothing.
    if (platform::SpriteRenderer* shadow = shadowSprite.get()) {
        // Read before the next line clears it. FadeIn aims the shadow at this value, so with the
        // two swapped the shadow would fade to zero.
        shadowAlpha = shadow->color.a;
        shadow->color.a = 0.0f;
    }
    if (platform::SpriteRenderer* picture = mainSprite.get())
        picture->transform()->SetLocalPosition(isUp ? kStartLiftedOffset : platform::Vector3{});
    m_Collider = GetComponent<platform::BoxCollider2D>();
}

void Sticker::SetupPlacedSticker(const std::string& id, int idx, platform::Vector3 posOnPage,
                                 LoadedCallback callback) {
    stickerID = id;
    stickerIndex = idx;
    transform()->SetLocalPosition(posOnPage);
    stuckPos = posOnPage;
    // The draw order comes from the order field as it is now, so a caller that knows the saved
    // stacking order has to apply it after this call.
    ToggleUp(false, 0);
    LoadSticker(id, std::move(callback));
}

// The callback is stored before the picture is requested, so a picture delivered at once still
// finds it. A second call replaces the callback of the first.
void Sticker::LoadSticker(const std::string& id, LoadedCallback callback) {
    loadedCallback = std::move(callback);
    stickerID = id;
    ImageLoaderUtil::LoadSticker(id, platform::BoundTo(this, &Sticker::LoadCallback));
}

// Picture and shadow share one sprite, so their outlines match. The caller's callback runs last
// and finds both renderers already filled.
void Sticker::LoadCallback(std::shared_ptr<platform::Sprite> picture) {
    if (platform::SpriteRenderer* m = mainSprite.get()) m->sprite = picture;
    if (platform::SpriteRenderer* s = shadowSprite.get()) s->sprite = picture;
    if (loadedCallback) loadedCallback(picture);
}

void Sticker::SetOrderInLayer(int newOrder) {
    order = newOrder;
    if (platform::SpriteRenderer* m = mainSprite.get()) m->sortingOrder = newOrder;
    if (platform::SpriteRenderer* s = shadowSprite.get()) s->sortingOrder = newOrder;
}

// Only the picture moves; the sticker's own transform and its shadow stay put, which opens the gap
// between them. Lowering takes the draw order from the order field, and the second argument is
// ignored.
void Sticker::ToggleUp(bool up, int /*targetOrder*/) {
    isUp = up;
    const int drawOrder = up ? kLiftedOrder : order;
    if (platform::SpriteRenderer* s = shadowSprite.get()) s->sortingOrder = drawOrder;
    if (platform::SpriteRenderer* m = mainSprite.get()) {
        m->sortingOrder = drawOrder;
        platform::DOLocalMove(m->transform(), up ? kLiftedOffset : platform::Vector3{}, kLiftSeconds);
    }
}

void Sticker::DragStarted() {
    if (platform::GameObject* badge = newBanner.get())
        AnimationUtil::FadeAllSprites(badge, 0.25f, 0.0f, 0.0f);
    SetSpritesLayer(kLiftedLayer);
    ToggleUp(true, order);
}

void Sticker::DragEnd() {
    SetSpritesLayer(kRestingLayer);
    ToggleUp(false, order);
}

// The time grows with the distance across the page, so the speed is constant: 4 units away takes 4
// * 0.05 = 0.2 seconds. The sticker keeps its lifted offset and order on the way and is lowered on
// arrival.
void Sticker::ReturnToInitialStuck() {
    const platform::Vector3 at = transform()->localPosition();
    const float distance = platform::Vector2(at.x - stuckPos.x, at.y - stuckPos.y).Magnitude();
    // No ease is set on purpose: the return reads as the sticker snapping back.
    platform::DOLocalMove(transform(), stuckPos, distance * kReturnSecondsPerUnit)
        .SetEase(platform::Ease::Linear)
        .OnComplete(platform::BoundTo(this, [this] { ToggleUp(false, order); }));
}

// Both alphas are forced to zero first, so the fade starts from nothing whatever the sticker
// showed before.
void Sticker::FadeIn() {
    SetSpriteAlpha(mainSprite.get(), 0.0f);
    SetSpriteAlpha(shadowSprite.get(), 0.0f);
    transform()->SetLocalScale({kShownScale, kShownScale, 1.0f});
    if (platform::SpriteRenderer* m = mainSprite.get()) FadeSprite(m, 1.0f, kFadeSeconds);
    if (platform::SpriteRenderer* s = shadowSprite.get()) FadeSprite(s, shadowAlpha, kFadeSeconds);
}

// Shows the sticker at once, for one pulled out of the tray. The shadow gets a fixed alpha here,
// not the template's value that FadeIn uses.
void Sticker::SetVisible() {
    SetSpriteAlpha(mainSprite.get(), 1.0f);
    SetSpriteAlpha(shadowSprite.get(), kVisibleShadowAlpha);
    transform()->SetLocalScale({kShownScale, kShownScale, 1.0f});
}

void Sticker::SetSpritesLayer(const std::string& layer) {
    if (platform::SpriteRenderer* m = mainSprite.get()) m->SetSortingLayerName(layer);
    if (platform::SpriteRenderer* s = shadowSprite.get()) s->SetSortingLayerName(layer);
}

void Sticker::SetSpriteAlpha(platform::SpriteRenderer* renderer, float alpha) {
    if (!renderer) return;
    renderer->color.a = alpha;
}

// Getter and setter hold a Ref, so a step that runs after the renderer is gone touches nothing. A
// null renderer gives an empty tween.
platform::Tween Sticker::FadeSprite(platform::SpriteRenderer* renderer, float alpha, float duration) {
    if (!renderer) return platform::Tween{};
    platform::Ref<platform::SpriteRenderer> ref(renderer);
    return platform::Tween::To<float>([ref] { return ref ? ref->color.a : 0.0f; },
                                      [ref](float a) {
                                          if (ref) ref->color.a = a;
                                      },
                                      alpha, duration)
        .SetTarget(renderer);
}
