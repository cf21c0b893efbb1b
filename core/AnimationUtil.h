/*
 * Builds short tweens and sequences that move, scale, turn or fade an object, and mostly returns
 * them to the caller. A typical call checks the target, reads its present scale or position as the
 * base, sets a starting pose if the effect needs one, then appends an optional delay and the
 * steps. A missing target logs a warning and yields an empty result without running callbacks.
 * Since the base is read at the call, a second effect on the same property should wait until the
 * first has settled.
 */
#pragma once
// The shared vocabulary of motion: pops, bounces, squashes, shakes, slides, spins and fades of one
// object (or of every sprite or text under it). Each builds its tweens at the call, with every end
// value fixed then, and hands back what it built so the caller can chain, delay or kill it.

#include <functional>

#include "platform/math/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

// Static functions with no state of their own. Nothing here stops an earlier animation on the same
// target, so callers that restart an effect must kill the old one themselves.
class AnimationUtil {
public:
    using Callback = std::function<void()>;

    // ---- scale pops and bounces
    static platform::Sequence PopIn(platform::GameObject* target, float duration = 0.4f,
                                    float popAmount = 1.1f, float bounceDown = 0.9f, float delay = 0.0f,
                                    float finalScale = 1.0f, Callback onStart = nullptr,
                                    Callback onComplete = nullptr);
    // For an object already on show: it swells, dips and returns to the scale it had, in 0.3 s
    // after the delay.
    static platform::Sequence SmallPop(platform::GameObject* target, float popAmount = 1.1f,
                                       float bounceDown = 0.95f, float delay = 0.0f,
                                       Callback onStart = nullptr);
    // Stretches the height only. The duration covers the whole bounce but not the delay, and has a
    // floor of 0.2 s.
    static platform::Sequence SmallBounce(platform::GameObject* target, float duration = 0.4f,
                                          float popAmount = 1.1f, float bounceDown = 0.9f, float delay = 0.0f,
                                          Callback onStart = nullptr, Callback onComplete = nullptr);
    // Brings an object in by growing its height from 0 to what it was, activating it if needed. It
    // offers no completion callback, so add one to the returned sequence.
    static platform::Sequence ScaleYBounce(platform::GameObject* target, float duration = 0.4f,
                                           float popAmount = 1.1f, float bounceDown = 0.9f,
                                           float delay = 0.0f, Callback onStart = nullptr);
    // `target` must carry a UI rect transform; initialScale -1 takes its current height scale.
    static platform::Sequence SmallRectTransformBounce(platform::GameObject* target, float duration = 0.75f,
                                                       float popAmount = 1.1f, float bounceDown = 0.75f,
                                                       float delay = 0.0f, Callback onStart = nullptr,
                                                       Callback onComplete = nullptr,
                                                       float initialScale = -1.0f);
    // Pinches the width to bounceDown times its value and lets it go, in 0.2 s after the delay.
    static platform::Sequence SmallXSquash(platform::GameObject* target, float duration = 0.4f,
                                           float bounceDown = 0.9f, float delay = 0.0f,
                                           Callback onStart = nullptr);
    // Goes to targetScale from any scale, tall and narrow first, then wide and low. Takes 0.3 s
    // after the delay.
    static platform::Sequence ScaleToWithVerticalSquash(platform::GameObject* target, float targetScale,
                                                        float duration = 0.3f, float intensity = 1.0f,
                                                        float delay = 0.0f);
    // The counterpart that begins wide and low, with one more settling step: 0.4 s after the
    // delay.
    static platform::Sequence ScaleToWithVerticalStretch(platform::GameObject* target, float targetScale,
                                                         float duration = 0.3f, float intensity = 1.0f,
                                                         float delay = 0.0f);
    // Grows to upperScale and then collapses to nothing. Choose upperScale above the current
    // scale, or the first step shrinks.
    static platform::Sequence ScaleOutBounce(platform::GameObject* target, float duration, float upperScale,
                                             float delay = 0.0f, Callback onStart = nullptr,
                                             Callback onComplete = nullptr);
    // The same exit on the width alone, with upperScale as an absolute width.
    static platform::Sequence ScaleOutXBounce(platform::GameObject* target, float duration, float upperScale,
                                              float delay = 0.0f, Callback onStart = nullptr,
                                              Callback onComplete = nullptr);
    // Opens the width from 0 to its present value, so do not call it on an object already closed
    // to 0: it would stay closed.
    static platform::Sequence ScaleInXBounce(platform::GameObject* target, float duration, float delay = 0.0f,
                                             Callback onStart = nullptr, Callback onComplete = nullptr);
    // For blocks whose normal scale is 1. Plays one of the numbered pop sounds as the block starts
    // to open, after the delay.
    static platform::Sequence ScaleInXBounceBlock(platform::GameObject* target, float duration,
                                                  float delay = 0.0f, Callback onStart = nullptr,
                                                  Callback onComplete = nullptr);

    // ---- shakes and moves
    static platform::Sequence ShakeLeftRight(platform::GameObject* go, float duration = 0.3f,
                                             float intensity = 1.0f, float startDly = 0.0f,
                                             float endDly = 0.0f, Callback onComplete = nullptr);
    // Ends 0.04 to the right of where it began.
    static platform::Sequence IncorrectShake(platform::GameObject* target, float delay,
                                             Callback onComplete = nullptr);
    // Takes a local position and uses its x and y; z is left alone. Note that onComplete comes
    // before onStart here, the reverse of the scale functions.
    static platform::Sequence CurvedMoveToPoint(platform::GameObject* target, platform::Vector3 targetPos,
                                                float duration, float delay = 0.0f,
                                                Callback onComplete = nullptr, Callback onStart = nullptr);
    // Slides in the parent's space to x and y at depth 0. Negative durations and delays count as
    // 0.
    static platform::Tween DoSlide(platform::Vector3 targetPos, platform::GameObject* target,
                                   float duration = 0.5f, float delay = 0.0f,
                                   platform::Ease ease = platform::Ease::Linear);
    // The world space form of DoSlide, with the same treatment of depth and negative times.
    static platform::Tween DoWorldSlide(platform::Vector3 targetPos, platform::GameObject* target,
                                        float duration = 0.5f, float delay = 0.0f,
                                        platform::Ease ease = platform::Ease::Linear);
    // Shrinks to half size; the colour is left alone.
    static platform::Tween FadeAndScaleOut(platform::GameObject* target, float duration,
                                           platform::Ease ease = platform::Ease::Linear);
    // Leaves the object active at zero scale, so the caller hides or destroys it.
    static platform::Sequence SpinAndScaleOut(platform::GameObject* target, float duration,
                                              float delay = 0.0f);
    // The entrance that matches SpinAndScaleOut. It does not activate the object, so do that
    // before the call.
    static platform::Sequence SpinAndScaleIn(platform::GameObject* target, float duration, float delay = 0.0f,
                                             float targetScale = 1.0f);

    // ---- fades
    // Through the target's canvas group.
    static platform::Tween BasicFadeIn(platform::GameObject* target);
    // Deactivates the target when the fade ends. The returned tween already carries that
    // completion callback.
    static platform::Tween BasicFadeOut(platform::GameObject* target);
    // Every active sprite renderer of `container` and below; onComplete once per sprite.
    static void FadeAllSprites(platform::GameObject* container, float fadeDuration, float fadeDelay = 0.0f,
                               float fadeTarget = 0.0f, Callback onComplete = nullptr);
    // Affects the sprite renderer on `container` itself, not those below it, and returns nothing
    // to chain or kill.
    static void FadeInSprite(platform::GameObject* container, float fadeDuration);
    // The reverse of FadeInSprite, down to alpha 0 under the same limits.
    static void FadeOutSprite(platform::GameObject* container, float fadeDuration);
    // Every active canvas text, then every active world text, of `container` and below.
    static void FadeAllTextMesh(platform::GameObject* container, float fadeDuration, float fadeDelay = 0.0f,
                                float fadeTarget = 0.0f);
    // FadeAllTextMesh with a target alpha of 1, where that function fades out by default.
    static void FadeInAllTextMesh(platform::GameObject* container, float fadeDuration,
                                  float fadeDelay = 0.0f);
};
