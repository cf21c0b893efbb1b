#pragma once
// Colour and alpha tweens of renderers that keep their colour in a plain field (sprites, world texts).
// Each dies with its renderer.

#include "platform/math/Math.h"
#include "platform/tween/Tween.h"

namespace kit {

template <class R>
platform::Tween TweenColor(R* renderer, platform::Color end, float duration) {
    if (!renderer) return platform::Tween{};
    return platform::Tween::To<platform::Color>([renderer] { return renderer->color; },
                                                [renderer](platform::Color c) { renderer->color = c; }, end,
                                                duration)
        .SetTarget(renderer);
}

template <class R>
platform::Tween TweenAlpha(R* renderer, float end, float duration) {
    if (!renderer) return platform::Tween{};
    return platform::Tween::To<float>([renderer] { return renderer->color.a; },
                                      [renderer](float a) { renderer->color.a = a; }, end, duration)
        .SetTarget(renderer);
}

}  // namespace kit
