// The entrance effects on the test row.

#include "devscenes/EffectTestControl.h"

#include "devscenes/SpriteTweens.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenShortcuts.h"

namespace {

// Plays entrance effects on a row of sprite objects by giving each a starting look and then
// starting tweens towards opaque white at scale 1. An effect first puts the whole row in a known
// state through ResetItems or turnAllOn, then walks it with ForEach, whose index times kStagger
// gives the start delay in the staggered effects. No handle to a tween is kept, so a started
// effect runs on by itself.
constexpr platform::Color kOpaqueWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr platform::Color kClearWhite{1.0f, 1.0f, 1.0f, 0.0f};
constexpr float kStagger = 0.1f;  // seconds between two sprites' starts

// Sets activity, colour and scale together, so nothing of an earlier look is left; an object
// without a sprite skips the colour.
void SetLook(platform::GameObject* go, bool shown, platform::Color color, float scale) {
    go->SetActive(shown);
    if (auto* sprite = go->GetComponent<platform::SpriteRenderer>()) sprite->color = color;
    go->transform()->SetLocalScale({scale, scale, scale});
}

// Clear white, then to opaque white: every sprite at once.
void FadeUp(platform::GameObject* go, float seconds, platform::Ease ease) {
    auto* sprite = go->GetComponent<platform::SpriteRenderer>();
    if (!sprite) return;
    sprite->color = kClearWhite;
    devscenes::ColorSprite(sprite, kOpaqueWhite, seconds).SetEase(ease);
}

}  // namespace

template <class F>
void EffectTestControl::ForEach(F f) {
    for (size_t i = 0; i < allSprites1.size(); ++i)
        if (platform::GameObject* go = allSprites1[i].get()) f(go, static_cast<float>(i));
}

void EffectTestControl::Awake() { defaultMat = platform::Material::Create("Sprites-Default"); }

void EffectTestControl::Start() {
    ForEach([](platform::GameObject* go, float) {
        if (!go->GetComponent<platform::SpriteRenderer>())
            platform::Log::Warning("EffectTestControl: " + go->name + " has no sprite; it only scales");
    });
    ResetItems();
}

void EffectTestControl::ResetItems() {
    ForEach([](platform::GameObject* go, float) { SetLook(go, false, kOpaqueWhite, 1.0f); });
}

void EffectTestControl::turnAllOn() {
    ForEach([](platform::GameObject* go, float) { SetLook(go, true, kOpaqueWhite, 1.0f); });
}

void EffectTestControl::ScaleIn() {
    ResetItems();
    ForEach([](platform::GameObject* go, float i) {
        SetLook(go, true, kOpaqueWhite, 0.0f);
        // The object is already active but has no size while it waits: sprite 3 starts at 0.3 s
        // and is full size at 0.7 s.
        platform::DOScale(go->transform(), 1.0f, 0.4f).SetEase(platform::Ease::InQuad).SetDelay(kStagger * i);
    });
}

void EffectTestControl::PopIn() {
    ResetItems();
    ForEach([](platform::GameObject* go, float i) {
        SetLook(go, true, kOpaqueWhite, 0.0f);
        platform::Transform* t = go->transform();
        auto seq = platform::Sequence::Create();
        seq.SetTarget(t);
        // The wait is part of the sequence, ahead of 0.4 s of scaling, so sprite 2 settles at 0.6
        // s.
        seq.AppendInterval(kStagger * i);
        seq.Append(platform::DOScale(t, 1.1f, 0.2f).SetEase(platform::Ease::Linear));
        seq.Append(platform::DOScale(t, 0.9f, 0.1f).SetEase(platform::Ease::Linear));
        seq.Append(platform::DOScale(t, 1.0f, 0.1f).SetEase(platform::Ease::Linear));
    });
}

void EffectTestControl::FadePopIn() {
    // PopIn has to come first, as its reset paints the sprites opaque. The fades have no stagger:
    // sprite 5 is opaque at 0.44 s, before it starts to grow at 0.5 s.
    PopIn();
    ForEach([](platform::GameObject* go, float) { FadeUp(go, 0.44f, platform::Ease::OutCirc); });
}

void EffectTestControl::FadeStampIn() {
    ResetItems();
    ForEach([](platform::GameObject* go, float i) {
        SetLook(go, true, kClearWhite, 2.0f);
        platform::Transform* t = go->transform();
        auto seq = platform::Sequence::Create();
        seq.SetTarget(t);
        seq.AppendInterval(kStagger * i);
        seq.Append(platform::DOScale(t, 1.0f, 0.4f).SetEase(platform::Ease::InCirc));
        if (auto* sprite = go->GetComponent<platform::SpriteRenderer>())
            seq.Join(devscenes::ColorSprite(sprite, kOpaqueWhite, 0.4f).SetEase(platform::Ease::InCirc));
    });
}

void EffectTestControl::BlurIn() {
    // FadeUp only changes colour, so the objects must be switched on at full size first.
    turnAllOn();
    ForEach([](platform::GameObject* go, float) { FadeUp(go, 0.44f, platform::Ease::OutCirc); });
}
