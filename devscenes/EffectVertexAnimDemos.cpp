// The five text dances, each one endless sequence built once at start.

#include "devscenes/EffectVertexAnimDemos.h"

#include <algorithm>

#include "core/RandomUtil.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenShortcuts.h"

using platform::Ease;
using platform::Tween;
using platform::Vector2;
using platform::Vector3;

// Builds one endless sequence that moves a text's holder and bends its glyphs. Start finds the
// vertex helper and the holder, lets the first chosen builder lay out its steps, and plays the
// result. Builders place tweens through Append, With and Rest, which share a cursor in seconds:
// Append starts at the end and becomes the reference, With starts relative to that reference, and
// Rest adds a pause. Skew and Corner make the tweens that store a value and have the helper apply
// it. Random values are drawn while building, so repeats play the same ones.
void EffectVertexAnimDemos::Start() {
    utils = GetComponent<TextVertexUtils>();
    holder = transform()->parent();
    if (!utils || !holder) {
        platform::Log::Warning("EffectVertexAnimDemos on " + gameObject()->name +
                               " needs a TextVertexUtils beside it and a holder above it; nothing moves");
        return;
    }
    // Moves aim at fixed points worked out from this position, so repeats don't add up to a drift.
    start = holder->localPosition();
    sequence = platform::Sequence::Create();
    sequence.SetTarget(this).SetLoops(-1, platform::LoopType::Restart);
    if (doRunTest) {
        BuildRun();
    } else if (doHopTest) {
        BuildHop();
    } else if (doWobbleTest) {
        BuildWobble();
    } else if (doInchTest) {
        BuildInch();
    } else if (doTapTest) {
        BuildTap();
    }
    // With no switch the sequence stays empty: the text keeps still.
    if (cursor.end <= 0.0f) {
        sequence.Kill();
        return;
    }
    sequence.Play();
}

// The sequence has no end of its own and drives the holder, which is a separate object, so it is
// stopped here.
void EffectVertexAnimDemos::OnDestroy() { sequence.Kill(); }

// ---- placement

void EffectVertexAnimDemos::Append(Tween step, float seconds) {
    // The caller's `seconds` must equal the tween's own length, because the cursor doesn't ask the
    // tween; a different value would shift the steps that follow.
    cursor.lastStart = cursor.end;
    sequence.Insert(cursor.lastStart, step);
    cursor.end = cursor.lastStart + seconds;
}

void EffectVertexAnimDemos::With(Tween step, float seconds, float after) {
    const float at = cursor.lastStart + after;
    sequence.Insert(at, step);
    // A step that ends early leaves the end alone: beside a 0.9 s move, a 0.4 s skew still lets
    // the next Append start at 0.9 s.
    cursor.end = std::max(cursor.end, at + seconds);
}

// lastStart stays as it was, so a rest should be followed by Append; With would still count from
// the step before the pause.
void EffectVertexAnimDemos::Rest(float seconds) {
    if (seconds <= 0.0f) return;
    sequence.AppendInterval(seconds);
    cursor.end += seconds;
}

// ---- the driven values

Tween EffectVertexAnimDemos::Skew(float end, float seconds, Ease ease) {
    platform::Ref<TextVertexUtils> u = utils;
    // The lambdas hold a Ref and check it, so a step does nothing once the helper is gone.
    return Tween::To<float>([u] { return u ? u->skewHz : 0.0f; },
                            [u](float v) {
                                if (!u) return;
                                u->skewHz = v;
                                u->DoSkew();
                            },
                            end, seconds)
        .SetEase(ease)
        .SetTarget(utils.get());
}

// The member pointer picks the corner field to drive, so one function serves whichever corner a
// builder names.
Tween EffectVertexAnimDemos::Corner(Vector2 TextVertexUtils::*corner, Vector2 end, float seconds, Ease ease) {
    platform::Ref<TextVertexUtils> u = utils;
    return Tween::To<Vector2>([u, corner] { return u ? (*u).*corner : Vector2{}; },
                              [u, corner](Vector2 v) {
                                  if (!u) return;
                                  (*u).*corner = v;
                                  u->DoVertexMultByPercent();
                              },
                              end, seconds)
        .SetEase(ease)
        .SetTarget(utils.get());
}

// ---- the tests

void EffectVertexAnimDemos::BuildRun() {
    platform::Transform* h = holder.get();
    constexpr Ease wob = Ease::InOutQuad;
    // The lean of 0.11 is reached at 0.4 s and held until the move ends at 0.9 s; the five short
    // skews then swing out to 0 by 1.4 s.
    Append(platform::DOLocalMoveX(h, start.x + 10.0f, 0.9f).SetEase(Ease::InSine), 0.9f);
    With(Skew(0.11f, 0.4f, wob), 0.4f);
    Append(Skew(0.2f, 0.1f, wob), 0.1f);
    Append(Skew(-0.18f, 0.1f, wob), 0.1f);
    Append(Skew(0.12f, 0.1f, wob), 0.1f);
    Append(Skew(-0.1f, 0.1f, wob), 0.1f);
    Append(Skew(0.0f, 0.1f, wob), 0.1f);
    Rest(0.5f);
    // The way back starts at 1.9 s with the leans' signs turned round. With the last rest, one
    // pass lasts 4.4 to 5.4 s.
    Append(platform::DOLocalMoveX(h, start.x, 1.0f).SetEase(Ease::InSine), 1.0f);
    With(Skew(-0.11f, 0.4f, wob), 0.4f);
    Append(Skew(-0.2f, 0.1f, wob), 0.1f);
    Append(Skew(0.18f, 0.1f, wob), 0.1f);
    Append(Skew(-0.12f, 0.1f, wob), 0.1f);
    Append(Skew(0.1f, 0.1f, wob), 0.1f);
    Append(Skew(0.0f, 0.1f, wob), 0.1f);
    Rest(RandomUtil::RandomFloatInRange(1.0f, 2.0f));
}

void EffectVertexAnimDemos::BuildHop() {
    platform::Transform* h = holder.get();
    platform::Transform* text = transform();
    const auto tr = &TextVertexUtils::topRightPerc;
    const auto tl = &TextVertexUtils::topLeftPerc;
    Rest(RandomUtil::RandomFloatInRange(1.0f, 2.0f));
    Append(Corner(tr, {-0.15f, -0.15f}, 0.15f, Ease::OutSine), 0.15f);
    With(platform::DOScaleY(text, 0.85f, 0.15f).SetEase(Ease::OutSine), 0.15f);
    Append(Corner(tr, {0.15f, 0.15f}, 0.15f, Ease::Linear), 0.15f);
    With(platform::DOScaleY(text, 1.1f, 0.1f).SetEase(Ease::Linear), 0.1f);
    With(Corner(tr, {0.0f, 0.0f}, 0.1f, Ease::Linear), 0.1f, 0.1f);
    With(platform::DOScaleY(text, 1.0f, 0.1f).SetEase(Ease::Linear), 0.1f, 0.2f);
    // The jump starts 0.2 s after the stretch began and takes 0.6 s, so the cursor's end moves to
    // 0.8 s after that start and the landing squash begins just as the holder comes down.
    With(platform::DOLocalJump(h, {start.x + 14.0f, start.y, start.z}, 3.0f, 1, 0.6f), 0.6f, 0.2f);
    Append(Corner(tl, {-0.15f, -0.15f}, 0.15f, Ease::OutSine), 0.15f);
    With(platform::DOScaleY(text, 0.85f, 0.1f).SetEase(Ease::OutSine), 0.1f);
    Append(Corner(tl, {0.0f, 0.0f}, 0.1f, Ease::Linear), 0.1f);
    With(platform::DOScaleY(text, 1.0f, 0.1f).SetEase(Ease::Linear), 0.1f);
    Rest(RandomUtil::RandomFloatInRange(1.0f, 2.0f));
    // This corner needs 0.1 s but the squash beside it 0.15 s, so the next Append waits for the
    // longer one.
    Append(Corner(tl, {-0.1f, -0.1f}, 0.1f, Ease::OutSine), 0.1f);
    With(platform::DOScaleY(text, 0.85f, 0.15f).SetEase(Ease::OutSine), 0.15f);
    Append(Corner(tl, {0.1f, 0.1f}, 0.1f, Ease::Linear), 0.1f);
    With(platform::DOScaleY(text, 1.1f, 0.1f).SetEase(Ease::Linear), 0.1f);
    With(Corner(tl, {0.0f, 0.0f}, 0.15f, Ease::Linear), 0.15f, 0.1f);
    With(platform::DOScaleY(text, 1.0f, 0.1f).SetEase(Ease::Linear), 0.1f, 0.2f);
    // Lands on the recorded position itself. The corners are swapped against the way out: top left
    // for take-off, top right for landing.
    With(platform::DOLocalJump(h, start, 3.0f, 1, 0.6f), 0.6f, 0.2f);
    Append(Corner(tr, {-0.1f, -0.1f}, 0.1f, Ease::OutSine), 0.1f);
    With(platform::DOScaleY(text, 0.85f, 0.1f).SetEase(Ease::OutSine), 0.1f);
    Append(Corner(tr, {0.0f, 0.0f}, 0.1f, Ease::Linear), 0.1f);
    With(platform::DOScaleY(text, 1.0f, 0.1f).SetEase(Ease::Linear), 0.1f);
    Rest(RandomUtil::RandomFloatInRange(1.0f, 2.0f));
}

void EffectVertexAnimDemos::BuildWobble() {
    constexpr Ease sway = Ease::InOutQuad;
    // The lean is drawn before its time, swing by swing.
    const float lean1 = RandomUtil::RandomFloatInRange(0.02f, 0.06f);
    const float time1 = RandomUtil::RandomFloatInRange(0.2f, 0.7f);
    // Each lean is followed by 0.2 s back to upright, so a pass ends at skew 0, where it began,
    // after 0.8 to 1.8 s.
    Append(Skew(lean1, time1, sway), time1);
    Append(Skew(0.0f, 0.2f, sway), 0.2f);
    const float lean2 = RandomUtil::RandomFloatInRange(-0.06f, -0.02f);
    const float time2 = RandomUtil::RandomFloatInRange(0.2f, 0.7f);
    Append(Skew(lean2, time2, sway), time2);
    Append(Skew(0.0f, 0.2f, sway), 0.2f);
}

// One step of 0.42 s to the absolute position x. The 0.2 s jump fits inside the first 0.21 s half,
// and the holder's scale is back to 1 at the end, but the bottom corners are left at 0.15 for the
// next step or Settle to take over.
void EffectVertexAnimDemos::OneInch(float x) {
    platform::Transform* h = holder.get();
    const auto bl = &TextVertexUtils::botLeftPerc;
    const auto br = &TextVertexUtils::botRightPerc;
    Append(Corner(bl, {-0.15f, 0.0f}, 0.21f, Ease::Linear), 0.21f);
    With(Corner(br, {-0.15f, 0.0f}, 0.21f, Ease::Linear), 0.21f);
    With(platform::DOScale(h, Vector3{1.05f, 0.95f, 1.0f}, 0.21f), 0.21f);
    With(platform::DOLocalJump(h, {x, start.y, start.z}, 0.42f, 1, 0.2f).SetEase(Ease::OutQuad), 0.2f);
    Append(Corner(bl, {0.15f, 0.0f}, 0.21f, Ease::Linear), 0.21f);
    With(Corner(br, {0.15f, 0.0f}, 0.21f, Ease::Linear), 0.21f);
    With(platform::DOScale(h, Vector3{1.0f, 1.0f, 1.0f}, 0.21f), 0.21f);
}

void EffectVertexAnimDemos::Settle() {
    Append(Corner(&TextVertexUtils::botLeftPerc, {0.0f, 0.0f}, 0.21f, Ease::Linear), 0.21f);
    With(Corner(&TextVertexUtils::botRightPerc, {0.0f, 0.0f}, 0.21f, Ease::Linear), 0.21f);
}

void EffectVertexAnimDemos::BuildInch() {
    constexpr float kStep = 1.3f;
    for (int k = 1; k <= 10; ++k) OneInch(start.x + kStep * static_cast<float>(k));
    Settle();
    Rest(RandomUtil::RandomFloatInRange(1.0f, 2.0f));
    // Starts at 9 because the holder already stands on step 10, 13 units out; step 0 is start.x,
    // so the loop restarts without a jolt.
    for (int k = 9; k >= 0; --k) OneInch(start.x + kStep * static_cast<float>(k));
    Settle();
    Rest(RandomUtil::RandomFloatInRange(1.0f, 2.0f));
}

void EffectVertexAnimDemos::BuildTap() {
    platform::Transform* text = transform();
    const auto bl = &TextVertexUtils::botLeftPerc;
    const auto br = &TextVertexUtils::botRightPerc;
    // Four moves of 0.14 s make a pass of 0.56 s: one bottom corner bends as the text tilts to -7
    // degrees, both return to 0, then the other corner does the same at 7.
    Append(Corner(bl, {-0.15f, -0.15f}, 0.14f, Ease::OutQuad), 0.14f);
    With(platform::DOLocalRotate(text, {0.0f, 0.0f, -7.0f}, 0.14f).SetEase(Ease::OutQuad), 0.14f);
    Append(Corner(bl, {0.0f, 0.0f}, 0.14f, Ease::InQuad), 0.14f);
    With(platform::DOLocalRotate(text, {0.0f, 0.0f, 0.0f}, 0.14f).SetEase(Ease::InQuad), 0.14f);
    Append(Corner(br, {-0.15f, -0.15f}, 0.14f, Ease::OutQuad), 0.14f);
    With(platform::DOLocalRotate(text, {0.0f, 0.0f, 7.0f}, 0.14f).SetEase(Ease::OutQuad), 0.14f);
    Append(Corner(br, {0.0f, 0.0f}, 0.14f, Ease::InQuad), 0.14f);
    With(platform::DOLocalRotate(text, {0.0f, 0.0f, 0.0f}, 0.14f).SetEase(Ease::InQuad), 0.14f);
    // Read once while building, so a later change of tapDelay doesn't reach the running loop.
    if (tapDelay > 0.0f) Rest(tapDelay);
}
