// One drawing of a game background.

#include "shell/GameBgObject.h"

#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

// The callback is looked up when the delay runs out, not here, so it can be set until then; an
// empty one does nothing.
void GameBgObject::Awake() {
    RegisterInvokable("DelayedCall", [this] {
        if (delayedCall) delayedCall();
    });
}

// The string must match the name registered in Awake.
void GameBgObject::Start() { Invoke("DelayedCall", kDelayedCallSeconds); }

void GameBgObject::FadeTo(float alpha) {
    // Hidden sprites are included, so a piece that shows up later is already dimmed.
    for (platform::SpriteRenderer* sprite : GetComponentsInChildren<platform::SpriteRenderer>(true)) {
        // The tween outlives this call and the sprite may not, so both lambdas test the reference:
        // a sprite that is gone reads as 0 and takes no write.
        platform::Ref<platform::SpriteRenderer> ref(sprite);
        platform::Tween::To<float>([ref] { return ref ? ref->color.a : 0.0f; },
                                   [ref](float a) {
                                       if (ref) ref->color.a = a;
                                   },
                                   alpha, kFadeSeconds)
            .SetTarget(sprite);
    }
    for (platform::ParticleSystem* particles : GetComponentsInChildren<platform::ParticleSystem>(true)) {
        // Both ends of the colour range get the same alpha, without a tween.
        particles->startColorMin.a = alpha;
        particles->startColorMax.a = alpha;
    }
}

void GameBgObject::FadeAll() { FadeTo(kDimAlpha); }

void GameBgObject::FadeIn() { FadeTo(1.0f); }
