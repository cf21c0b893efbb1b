/*
 * Builds tweens that drive a sprite renderer's colour, either the alpha alone or all of it. Getter
 * and setter share a Ref to the renderer, so a step that runs after it has gone reads a default
 * and writes nothing. The tween is returned, so the caller can place it in a sequence.
 */
#pragma once
// Alpha and colour tweens of a sprite renderer (its colour is a plain field), dying with the renderer.

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

namespace devscenes {

inline platform::Tween FadeSprite(platform::SpriteRenderer* sprite, float endAlpha, float seconds) {
    platform::Ref<platform::SpriteRenderer> ref(sprite);
    return platform::Tween::To<float>([ref] { return ref ? ref->color.a : 0.0f; },
                                      [ref](float a) {
                                          if (ref) ref->color.a = a;
                                      },
                                      endAlpha, seconds)
        .SetTarget(sprite);
}

// This writes alpha as well, so run beside FadeSprite on one sprite the two would overwrite each
// other's alpha.
inline platform::Tween ColorSprite(platform::SpriteRenderer* sprite, platform::Color end, float seconds) {
    platform::Ref<platform::SpriteRenderer> ref(sprite);
    return platform::Tween::To<platform::Color>([ref] { return ref ? ref->color : platform::Color{}; },
                                                [ref](platform::Color c) {
                                                    if (ref) ref->color = c;
                                                },
                                                end, seconds)
        .SetTarget(sprite);
}

}  // namespace devscenes
