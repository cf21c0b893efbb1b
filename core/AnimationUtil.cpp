// Pops, bounces, shakes, slides, spins and fades built on the tweening layer.

#include "core/AnimationUtil.h"

#include <algorithm>
#include <string>

#include "core/RandomUtil.h"
#include "core/SoundManager.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using platform::Ease;
using platform::Sequence;
using platform::Tween;
using platform::Vector3;

// A step may not run backwards in time: a duration shorter than the fixed tail steps plays as 0.
float D(float seconds) { return std::max(0.0f, seconds); }

// The target's transform, or null (with a warning) for an absent or destroyed object.
platform::Transform* TransformOf(platform::GameObject* target, const char* operation) {
    // An object already marked for destruction counts as absent. Callers return at once on null,
    // so none of their callbacks are registered and the caller gets an empty sequence or tween.
    if (target && !target->IsPendingDestroy() && target->transform()) return target->transform();
    platform::Log::Warning(std::string("AnimationUtil.") + operation + ": no target");
    return nullptr;
}

// Overrides whatever ease the tween came with, so the short steps of a bounce run at constant
// speed.
Tween Linear(Tween t) {
    t.SetEase(Ease::Linear);
    return t;
}

// A zero or negative delay adds no step, so the first tween follows directly.
void AppendWait(Sequence& s, float seconds) {
    if (seconds > 0.0f) s.AppendInterval(seconds);
}

// Puts the callback in line as a step of its own, between the steps appended before and after it.
// An empty std::function throws when called, so it is left out.
void AppendCallbackIfGiven(Sequence& s, const AnimationUtil::Callback& callback) {
    if (callback) s.AppendCallback(callback);
}

// Registers on the sequence as a whole, unlike AppendCallbackIfGiven, which takes a place among
// the steps.
void OnCompleteIfGiven(Sequence& s, const AnimationUtil::Callback& callback) {
    if (callback) s.OnComplete(callback);
}

// Ties the callback to one tween rather than to the sequence, so a wait placed ahead of that tween
// also holds back the callback.
Tween WithOnStart(Tween t, const AnimationUtil::Callback& callback) {
    if (callback) t.OnStart(callback);
    return t;
}

// The same value on all three axes.
Vector3 Uniform(float v) { return {v, v, v}; }

// Three steps of the y scale from b: up to b * pop, down to b * bounceDown, back to b.
void AppendYBounce(Sequence& s, platform::Transform* t, float duration, float b, float popAmount,
                   float bounceDown, const AnimationUtil::Callback& onStart) {
    // The last two steps take a fixed 0.2 s, and this one gets the rest. With duration 0.4, b 2,
    // pop 1.1 and bounce 0.9, the height goes to 2.2 in 0.2 s, to 1.8 in 0.1 s and back to 2 in
    // 0.1 s. Below 0.2 the whole bounce still lasts 0.2 s.
    s.Append(WithOnStart(Linear(platform::DOScaleY(t, b * popAmount, D(duration - 0.2f))), onStart));
    s.Append(Linear(platform::DOScaleY(t, b * bounceDown, 0.1f)));
    s.Append(Linear(platform::DOScaleY(t, b, 0.1f)));
}

// Works on any graphic with a public color, and touches its alpha alone, so the other channels may
// change during the fade.
template <class T>
Tween AlphaTween(T* graphic, float end, float duration) {
    // The lambdas outlive this call, so they go through a Ref: once the graphic is gone the getter
    // gives 0 and the setter does nothing.
    platform::Ref<T> ref(graphic);
    return Tween::To<float>([ref] { return ref ? ref->color.a : 0.0f; },
                            [ref](float a) {
                                if (ref) ref->color.a = a;
                            },
                            end, duration)
        .SetTarget(graphic);
}

}  // namespace

// ---- scale pops and bounces ----

Sequence AnimationUtil::PopIn(platform::GameObject* target, float duration, float popAmount, float bounceDown,
                              float delay, float finalScale, Callback onStart, Callback onComplete) {
    // Created ahead of the target check, so a missing target still returns a sequence, one with no
    // steps.
    Sequence s = Sequence::Create();
    platform::Transform* t = TransformOf(target, "PopIn");
    if (!t) return s;
    // Set now, so the object does not flash at its old size before the wait ends.
    t->SetLocalScale(Uniform(0.0f));
    // The object is active during the wait too, though at zero size.
    target->SetActive(true);
    AppendWait(s, delay);
    // Both factors multiply finalScale: with the defaults and finalScale 2 the scale runs 0, 2.2,
    // 1.8, 2. The steps take 0.2, 0.1 and 0.1 s of the default 0.4.
    s.Append(WithOnStart(Linear(platform::DOScale(t, popAmount * finalScale, D(duration - 0.2f))), onStart));
    s.Append(Linear(platform::DOScale(t, bounceDown * finalScale, 0.1f)));
    s.Append(Linear(platform::DOScale(t, finalScale, 0.1f)));
    OnCompleteIfGiven(s, onComplete);
    return s;
}

Sequence AnimationUtil::SmallPop(platform::GameObject* target, float popAmount, float bounceDown, float delay,
                                 Callback onStart) {
    Sequence s = Sequence::Create();
    platform::Transform* t = TransformOf(target, "SmallPop");
    if (!t) return s;
    // The x scale stands for all axes, so this expects a uniformly scaled target. It is read at
    // the call, so a call made during another pop takes the enlarged or shrunken size as its base.
    const float b = t->localScale().x;
    AppendWait(s, delay);
    // Placed after the wait, so it runs as the pop begins and not when the sequence does.
    AppendCallbackIfGiven(s, onStart);
    s.Append(Linear(platform::DOScale(t, b * popAmount, 0.1f)));
    s.Append(Linear(platform::DOScale(t, b * bounceDown, 0.1f)));
    s.Append(Linear(platform::DOScale(t, b, 0.1f)));
    return s;
}

Sequence AnimationUtil::SmallBounce(platform::GameObject* target, float duration, float popAmount,
                                    float bounceDown, float delay, Callback onStart, Callback onComplete) {
    Sequence s = Sequence::Create();
    platform::Transform* t = TransformOf(target, "SmallBounce");
    if (!t) return s;
    // Height alone is read and animated, so width and depth keep their values.
    const float b = t->localScale().y;
    AppendWait(s, delay);
    AppendYBounce(s, t, duration, b, popAmount, bounceDown, onStart);
    OnCompleteIfGiven(s, onComplete);
    return s;
}

Sequence AnimationUtil::ScaleYBounce(platform::GameObject* target, float duration, float popAmount,
                                     float bounceDown, float delay, Callback onStart) {
    Sequence s = Sequence::Create();
    platform::Transform* t = TransformOf(target, "ScaleYBounce");
    if (!t) return s;
    // Activated here, with the height flattened a few lines on, before this call returns.
    if (!target->activeSelf()) target->SetActive(true);
    // Read before the height is zeroed, because the bounce returns to it. A target already at
    // height 0 gives 0 for all three steps and stays flat.
    const float b = t->localScale().y;
    Vector3 scale = t->localScale();
    scale.y = 0.0f;
    t->SetLocalScale(scale);
    AppendWait(s, delay);
    AppendYBounce(s, t, duration, b, popAmount, bounceDown, onStart);
    return s;
}

Sequence AnimationUtil::SmallRectTransformBounce(platform::GameObject* target, float duration,
                                                 float /*popAmount*/, float bounceDown, float delay,
                                                 Callback /*onStart*/, Callback onComplete,
                                                 float initialScale) {
    Sequence s = Sequence::Create();
    platform::Transform* t = TransformOf(target, "SmallRectTransformBounce");
    if (!t) return s;
    // The hop needs an anchored position, which a plain transform does not have. Without one the
    // sequence goes straight to the squash.
    auto* rect = dynamic_cast<platform::ui::RectTransform*>(t);
    if (!rect) {
        platform::Log::Warning("AnimationUtil.SmallRectTransformBounce: " + target->name +
                               " is not a UI element; it only squashes");
    }
    const float y0 = rect ? rect->anchoredPosition().y : 0.0f;
    // -1 is an exact marker, not a scale. Passing a real value lets a repeated call settle on a
    // known height even if it starts while an earlier squash is still running.
    const float sy = initialScale == -1.0f ? t->localScale().y : initialScale;
    AppendWait(s, delay);
    if (rect) {
        platform::Ref<platform::ui::RectTransform> ref(rect);
        auto getY = [ref] { return ref ? ref->anchoredPosition().y : 0.0f; };
        // The x is read back at each update, so a sideways move running at the same time is kept.
        auto setY = [ref](float y) {
            if (ref) ref->SetAnchoredPosition({ref->anchoredPosition().x, y});
        };
        // Up 10 units slowing down, then back gathering speed, like a small jump. At the default
        // duration of 0.75 the rise takes 0.55 s, the fall 0.15 s and the squash 0.3 s, so the
        // whole runs 1.0 s after the delay.
        s.Append(Tween::To<float>(getY, setY, y0 + 10.0f, D(duration - 0.2f))
                     .SetTarget(rect)
                     .SetEase(Ease::OutQuad));
        s.Append(Tween::To<float>(getY, setY, y0, 0.15f).SetTarget(rect).SetEase(Ease::InQuad));
    }
    // Comes after the landing, so the squash reads as the impact. With height 1 and bounceDown
    // 0.75 it goes to 0.75 and back to 1.
    s.Append(Linear(platform::DOScaleY(t, sy * bounceDown, 0.15f)));
    s.Append(Linear(platform::DOScaleY(t, sy, 0.15f)));
    OnCompleteIfGiven(s, onComplete);
    return s;
}

Sequence AnimationUtil::SmallXSquash(platform::GameObject* target, float /*duration*/, float bounceDown,
                                     float delay, Callback /*onStart*/) {
    Sequence s = Sequence::Create();
    platform::Transform* t = TransformOf(target, "SmallXSquash");
    if (!t) return s;
    const float b = t->localScale().x;
    AppendWait(s, delay);
    // Both steps have fixed times, 0.2 s in all after the delay. A bounceDown below 1 narrows the
    // target, and one above 1 widens it.
    s.Append(Linear(platform::DOScaleX(t, b * bounceDown, 0.1f)));
    s.Append(Linear(platform::DOScaleX(t, b, 0.1f)));
    return s;
}

Sequence AnimationUtil::ScaleToWithVerticalSquash(platform::GameObject* target, float targetScale,
                                                  float /*duration*/, float intensity, float delay) {
    Sequence s = Sequence::Create();
    platform::Transform* t = TransformOf(target, "ScaleToWithVerticalSquash");
    if (!t) return s;
    // Intensity scales the passing poses but not the last step, so the target ends at targetScale
    // whatever the intensity.
    const float i = targetScale * intensity;
    AppendWait(s, delay);
    // For targetScale 2 and intensity 1 the width and height go to 1.9 by 2.1, then 2.1 by 1.9,
    // then 2 by 2, at 0.1 s each. Depth passes through 1 before the last step.
    s.Append(platform::DOScale(t, Vector3(0.95f * i, 1.05f * i, 1.0f), 0.1f));
    s.Append(platform::DOScale(t, Vector3(1.05f * i, 0.95f * i, 1.0f), 0.1f));
    s.Append(platform::DOScale(t, targetScale, 0.1f));
    return s;
}

Sequence AnimationUtil::ScaleToWithVerticalStretch(platform::GameObject* target, float targetScale,
                                                   float /*duration*/, float intensity, float delay) {
    Sequence s = Sequence::Create();
    platform::Transform* t = TransformOf(target, "ScaleToWithVerticalStretch");
    if (!t) return s;
    const float i = targetScale * intensity;
    AppendWait(s, delay);
    // For targetScale 2 and intensity 1 the width and height go to 2.2 by 1.7, 1.9 by 2.1, 2 by
    // 1.9, then 2 by 2. The swings get smaller, and the four steps take 0.4 s.
    s.Append(platform::DOScale(t, Vector3(1.1f * i, 0.85f * i, 1.0f), 0.1f));
    s.Append(platform::DOScale(t, Vector3(0.95f * i, 1.05f * i, 1.0f), 0.1f));
    s.Append(platform::DOScale(t, Vector3(i, 0.95f * i, 1.0f), 0.1f));
    s.Append(platform::DOScale(t, targetScale, 0.1f));
    return s;
}

Sequence AnimationUtil::ScaleOutBounce(platform::GameObject* target, float duration, float upperScale,
                                       float delay, Callback onStart, Callback onComplete) {
    Sequence s = Sequence::Create();
    platform::Transform* t = TransformOf(target, "ScaleOutBounce");
    if (!t) return s;
    // Set on the sequence rather than on its first tween, so it does not wait for the delay to
    // pass.
    if (onStart) s.OnStart(onStart);
    AppendWait(s, delay);
    // upperScale is an absolute scale, not a factor of the current one. A duration of 0.4 gives
    // 0.3 s of growth and 0.1 s of collapse.
    s.Append(Linear(platform::DOScale(t, upperScale, D(duration - 0.1f))));
    // The object ends at zero size but still active. Hiding or destroying it is up to onComplete
    // or the caller.
    s.Append(Linear(platform::DOScale(t, 0.0f, 0.1f)));
    OnCompleteIfGiven(s, onComplete);
    return s;
}

Sequence AnimationUtil::ScaleOutXBounce(platform::GameObject* target, float duration, float upperScale,
                                        float delay, Callback onStart, Callback onComplete) {
    Sequence s = Sequence::Create();
    platform::Transform* t = TransformOf(target, "ScaleOutXBounce");
    if (!t) return s;
    if (onStart) s.OnStart(onStart);
    AppendWait(s, delay);
    // Works like ScaleOutBounce on the width alone, so the object closes to a line with its height
    // unchanged.
    s.Append(Linear(platform::DOScaleX(t, upperScale, D(duration - 0.1f))));
    s.Append(Linear(platform::DOScaleX(t, 0.0f, 0.1f)));
    OnCompleteIfGiven(s, onComplete);
    return s;
}

Sequence AnimationUtil::ScaleInXBounce(platform::GameObject* target, float duration, float delay,
                                       Callback onStart, Callback onComplete) {
    Sequence s = Sequence::Create();
    platform::Transform* t = TransformOf(target, "ScaleInXBounce");
    if (!t) return s;
    // Saved before the width is zeroed, as both later steps are derived from it: a width of 2
    // opens to 2.2 and settles at 2.
    const float b = t->localScale().x;
    // Applied at the call, so the object stays closed through the delay. Height is kept, while
    // depth becomes 1.
    t->SetLocalScale({0.0f, t->localScale().y, 1.0f});
    AppendWait(s, delay);
    AppendCallbackIfGiven(s, onStart);
    s.Append(Linear(platform::DOScaleX(t, 1.1f * b, D(duration - 0.1f))));
    s.Append(Linear(platform::DOScaleX(t, b, 0.1f)));
    OnCompleteIfGiven(s, onComplete);
    return s;
}

Sequence AnimationUtil::ScaleInXBounceBlock(platform::GameObject* target, float duration, float delay,
                                            Callback onStart, Callback onComplete) {
    Sequence s = Sequence::Create();
    platform::Transform* t = TransformOf(target, "ScaleInXBounceBlock");
    if (!t) return s;
    // The old scale is discarded. The block opens to an absolute 1.1 and settles at 1, where
    // ScaleInXBounce returns to the width it found.
    t->SetLocalScale({0.0f, 1.0f, 1.0f});
    AppendWait(s, delay);
    // The sound manager is looked up when this step runs, not when the sequence is built. If there
    // is none, only the sound is skipped and onStart still runs.
    s.AppendCallback([onStart] {
        if (SoundManager* sound = SoundManager::instance())
            sound->PlayOneShot("pop" + std::to_string(RandomUtil::RandomIntInRange(1, 4)), 0.6f);
        if (onStart) onStart();
    });
    s.Append(Linear(platform::DOScaleX(t, 1.1f, D(duration - 0.1f))));
    s.Append(Linear(platform::DOScaleX(t, 1.0f, 0.1f)));
    OnCompleteIfGiven(s, onComplete);
    return s;
}

// ---- shakes and moves ----

Sequence AnimationUtil::ShakeLeftRight(platform::GameObject* go, float duration, float intensity,
                                       float startDly, float endDly, Callback onComplete) {
    Sequence s = Sequence::Create();
    platform::Transform* t = TransformOf(go, "ShakeLeftRight");
    if (!t) return s;
    // The resting x. Each swing is measured from it and not from the previous swing, so the last
    // step lands exactly where the shake began.
    const float x0 = t->localPosition().x;
    AppendWait(s, startDly);
    // The shares 0.25, 0.25, 0.2, 0.2 and 0.1 add up to the full duration. With intensity 2 the
    // swings are -1.0, +0.8, -0.6 and +0.3, then home.
    s.Append(platform::DOLocalMoveX(t, x0 - 0.5f * intensity, D(0.25f * duration)));
    s.Append(platform::DOLocalMoveX(t, x0 + 0.4f * intensity, D(0.25f * duration)));
    s.Append(platform::DOLocalMoveX(t, x0 - 0.3f * intensity, D(0.2f * duration)));
    s.Append(platform::DOLocalMoveX(t, x0 + 0.15f * intensity, D(0.2f * duration)));
    s.Append(platform::DOLocalMoveX(t, x0, D(0.1f * duration)));
    AppendWait(s, endDly);
    // A step after the closing wait, so endDly holds back the callback as well.
    AppendCallbackIfGiven(s, onComplete);
    return s;
}

Sequence AnimationUtil::IncorrectShake(platform::GameObject* target, float delay, Callback onComplete) {
    Sequence s = Sequence::Create();
    platform::Transform* t = TransformOf(target, "IncorrectShake");
    if (!t) return s;
    const float x0 = t->localPosition().x;
    AppendWait(s, delay);
    // Six steps of 0.1 s, 0.6 s in all, swinging to alternate sides with shrinking reach. Offsets
    // are absolute distances from x0 and do not grow with the size of the object.
    for (float offset : {-0.4f, 0.36f, -0.24f, 0.2f, -0.08f, 0.04f})
        s.Append(platform::DOLocalMoveX(t, x0 + offset, 0.1f));
    OnCompleteIfGiven(s, onComplete);
    return s;
}

Sequence AnimationUtil::CurvedMoveToPoint(platform::GameObject* target, Vector3 targetPos, float duration,
                                          float delay, Callback onComplete, Callback onStart) {
    Sequence s = Sequence::Create();
    platform::Transform* t = TransformOf(target, "CurvedMoveToPoint");
    if (!t) return s;
    // Width is the base for both scaled axes, so a target with unequal width and height takes on
    // equal ones.
    const float sx = t->localScale().x;
    const float d = D(duration);
    AppendWait(s, delay);
    AppendCallbackIfGiven(s, onStart);
    // The rise ends early, so the path curves.
    s.Append(platform::DOLocalMoveY(t, targetPos.y, 0.4f * d));
    // The joined tweens start together with the rise but last the full d. With d of 1 the target
    // reaches its height at 0.4 s and its x at 1.0 s, at 1.4 times its size.
    s.Join(platform::DOScaleX(t, 1.4f * sx, d));
    s.Join(platform::DOScaleY(t, 1.4f * sx, d));
    s.Join(platform::DOLocalMoveX(t, targetPos.x, d));
    // An extra tenth of the duration on top of d, so a move of 1 s takes 1.1 s after the delay.
    // The target is left at 1.3 times its first width, not back at its own size.
    s.Append(platform::DOScaleX(t, 1.3f * sx, 0.1f * d));
    s.Join(platform::DOScaleY(t, 1.3f * sx, 0.1f * d));
    OnCompleteIfGiven(s, onComplete);
    return s;
}

Tween AnimationUtil::DoSlide(Vector3 targetPos, platform::GameObject* target, float duration, float delay,
                             Ease ease) {
    platform::Transform* t = TransformOf(target, "DoSlide");
    // An empty tween here, where the sequence builders return a sequence without steps.
    if (!t) return {};
    // The z of targetPos is ignored and the local z goes to 0, so an object kept at another depth
    // moves to 0 along with the slide.
    return platform::DOLocalMove(t, {targetPos.x, targetPos.y, 0.0f}, D(duration))
        .SetDelay(D(delay))
        .SetEase(ease);
}

Tween AnimationUtil::DoWorldSlide(Vector3 targetPos, platform::GameObject* target, float duration,
                                  float delay, Ease ease) {
    platform::Transform* t = TransformOf(target, "DoWorldSlide");
    if (!t) return {};
    // As in DoSlide, but the point is in world space and so does not depend on the parent.
    return platform::DOMove(t, {targetPos.x, targetPos.y, 0.0f}, D(duration))
        .SetDelay(D(delay))
        .SetEase(ease);
}

Tween AnimationUtil::FadeAndScaleOut(platform::GameObject* target, float duration, Ease ease) {
    platform::Transform* t = TransformOf(target, "FadeAndScaleOut");
    if (!t) return {};
    // The end value is the scale 0.5 itself: an object at scale 2 ends at 0.5, not at 1.
    return platform::DOScale(t, 0.5f, D(duration)).SetEase(ease);
}

Sequence AnimationUtil::SpinAndScaleOut(platform::GameObject* target, float duration, float delay) {
    Sequence s = Sequence::Create();
    platform::Transform* t = TransformOf(target, "SpinAndScaleOut");
    if (!t) return s;
    AppendWait(s, delay);
    // InBack first moves a little the wrong way, so the object swells before it shrinks away.
    s.Append(platform::DOScale(t, 0.0f, D(duration)).SetEase(Ease::InBack));
    // Joined with the same length and ease, so turn and shrink begin and end together.
    s.Join(platform::DORotate(t, {0.0f, 0.0f, 540.0f}, D(duration)).SetEase(Ease::InBack));
    return s;
}

Sequence AnimationUtil::SpinAndScaleIn(platform::GameObject* target, float duration, float delay,
                                       float targetScale) {
    Sequence s = Sequence::Create();
    platform::Transform* t = TransformOf(target, "SpinAndScaleIn");
    if (!t) return s;
    // Scale and rotation are set at the call, so nothing of the object shows while the delay runs.
    t->SetLocalScale(Uniform(0.0f));
    t->SetRotation(platform::Quaternion::Euler({0.0f, 0.0f, 540.0f}));
    AppendWait(s, delay);
    s.Append(platform::DOScale(t, targetScale, D(duration)).SetEase(Ease::InBack));
    // Ends at zero world rotation, whatever the rotation was before the call.
    s.Join(platform::DORotate(t, {0.0f, 0.0f, 0.0f}, D(duration)).SetEase(Ease::InBack));
    return s;
}

// ---- fades ----

Tween AnimationUtil::BasicFadeIn(platform::GameObject* target) {
    // Looks on the target itself, not its children, and checks for null before the lookup.
    auto* group = target ? target->GetComponent<platform::ui::CanvasGroup>() : nullptr;
    if (!group) {
        platform::Log::Warning("AnimationUtil.BasicFadeIn: no canvas group on the target");
        return {};
    }
    // Alpha goes to 0 before the object is activated, so it does not appear at its old opacity
    // first.
    group->SetAlpha(0.0f);
    target->SetActive(true);
    return platform::DOFade(group, 1.0f, 0.2f);
}

Tween AnimationUtil::BasicFadeOut(platform::GameObject* target) {
    auto* group = target ? target->GetComponent<platform::ui::CanvasGroup>() : nullptr;
    if (!group) {
        platform::Log::Warning("AnimationUtil.BasicFadeOut: no canvas group on the target");
        return {};
    }
    // The target may be destroyed during the 0.2 s fade, so the callback tests a Ref.
    platform::Ref<platform::GameObject> ref(target);
    // Deactivates only once the fade is over, as an inactive object would vanish at once. Alpha
    // stays at 0, and BasicFadeIn brings back both.
    return platform::DOFade(group, 0.0f, 0.2f).OnComplete([ref] {
        if (ref) ref->SetActive(false);
    });
}

void AnimationUtil::FadeAllSprites(platform::GameObject* container, float fadeDuration, float fadeDelay,
                                   float fadeTarget, Callback onComplete) {
    // Used for its check and warning alone, as the container itself need not carry a sprite.
    if (!TransformOf(container, "FadeAllSprites")) return;
    for (platform::SpriteRenderer* sprite : container->GetComponentsInChildren<platform::SpriteRenderer>()) {
        platform::Ref<platform::SpriteRenderer> ref(sprite);
        // The red, green and blue of the end colour are those at the call. The whole colour is
        // tweened, so a tint set during the fade is overwritten, unlike in AlphaTween.
        const platform::Color end = sprite->color.WithAlpha(fadeTarget);
        Tween fade = Tween::To<platform::Color>([ref] { return ref ? ref->color : platform::Color::Clear(); },
                                                [ref](platform::Color c) {
                                                    if (ref) ref->color = c;
                                                },
                                                end, D(fadeDuration))
                         .SetTarget(sprite)
                         .SetDelay(D(fadeDelay));
        // Each fade gets its own copy: three sprites give three calls, and a container without
        // sprites gives none.
        if (onComplete) fade.OnComplete(onComplete);
    }
}

void AnimationUtil::FadeInSprite(platform::GameObject* container, float fadeDuration) {
    auto* sprite = container ? container->GetComponent<platform::SpriteRenderer>() : nullptr;
    if (!sprite) {
        platform::Log::Warning("AnimationUtil.FadeInSprite: no sprite renderer on the target");
        return;
    }
    // Starts from the current alpha and does not activate the object, so a sprite that should fade
    // from nothing must be at 0 beforehand.
    AlphaTween(sprite, 1.0f, D(fadeDuration));
}

void AnimationUtil::FadeOutSprite(platform::GameObject* container, float fadeDuration) {
    auto* sprite = container ? container->GetComponent<platform::SpriteRenderer>() : nullptr;
    if (!sprite) {
        platform::Log::Warning("AnimationUtil.FadeOutSprite: no sprite renderer on the target");
        return;
    }
    // The object stays active with an invisible sprite. BasicFadeOut is the one that deactivates.
    AlphaTween(sprite, 0.0f, D(fadeDuration));
}

void AnimationUtil::FadeAllTextMesh(platform::GameObject* container, float fadeDuration, float fadeDelay,
                                    float fadeTarget) {
    if (!TransformOf(container, "FadeAllTextMesh")) return;
    // The two kinds of text are unrelated types here, so each gets its own search. The fades all
    // start after the same delay and run side by side.
    for (platform::ui::Text* text : container->GetComponentsInChildren<platform::ui::Text>())
        platform::DOFade(text, fadeTarget, D(fadeDuration)).SetDelay(D(fadeDelay));
    for (platform::TextMesh* text : container->GetComponentsInChildren<platform::TextMesh>())
        platform::DOFade(text, fadeTarget, D(fadeDuration)).SetDelay(D(fadeDelay));
}

void AnimationUtil::FadeInAllTextMesh(platform::GameObject* container, float fadeDuration, float fadeDelay) {
    // Raises each text to full alpha from where it stands, so texts already opaque show no change.
    FadeAllTextMesh(container, fadeDuration, fadeDelay, 1.0f);
}
