// The letter bounce: crouch, jump, stretch at the top, fall with squash, rebound, rest.

#include "gamekit/BounceAnim.h"

#include "core/RandomUtil.h"
#include "gamekit/KitServices.h"
#include "platform/scene/Bound.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenShortcuts.h"

using platform::Ease;
using platform::Vector3;

// Runs an endless hop on the object's transform as one looping tween sequence, built once after
// the start delay. Stopping is cooperative: EndBounce only raises a flag, and KillCheck, called
// from inside the sequence, kills the loop and then runs the stored callback.
void BounceAnim::Start() { StartRoutine(StartBounce(delay, false, 1)); }

platform::Routine BounceAnim::StartBounce(float initialDelay, bool withHorizontal,
                                          int startHorizontalDirection) {
    co_await platform::Wait(initialDelay);

    // Rest scale and position are read after the wait, so moves made during the delay count; every
    // tween below is relative to them.
    platform::Transform* t = transform();
    const Vector3 s = t->localScale();
    const Vector3 p = t->localPosition();

    seq = platform::Sequence::Create();
    seq.SetTarget(t);
    if (withHorizontal) seq.PrependInterval(1.0f);
    seq.PrependCallback(platform::BoundTo(this, &BounceAnim::KillCheck));

    seq.Append(platform::DOScale(t, Vector3(1.1f * s.x, 0.66f * s.y, s.z), 0.125f).SetEase(Ease::OutQuad));
    seq.Append(platform::DOLocalMoveY(t, p.y + peakHeight, 0.45f).SetEase(Ease::OutQuad));
    // 0.125 + 0.45 = 0.575 s, or 1.575 s with the leading interval.
    const float top = seq.Duration();
    seq.AppendCallback([] {
        kit::services().playOneShot("little_bounce", RandomUtil::RandomFloatInRange(0.3f, 0.5f), nullptr,
                                    0.0f, RandomUtil::RandomFloatInRange(0.8f, 1.2f));
    });
    seq.Join(platform::DOScale(t, Vector3(0.66f * s.x, 1.1f * s.y, s.z), 0.21f));
    seq.Join(platform::DOScale(t, s, 0.21f).SetDelay(0.21f));
    if (withHorizontal) {
        // The sideways move outlasts the two 0.21 s scale tweens, so the fall starts 0.45 s after
        // the top.
        seq.Insert(top, platform::DOLocalMoveX(t, p.x + static_cast<float>(startHorizontalDirection), 0.45f));
    } else {
        seq.AppendInterval(0.125f);
    }
    seq.Append(platform::DOLocalMoveY(t, p.y, 0.3f).SetEase(Ease::InQuad));
    seq.Join(platform::DOScale(t, Vector3(0.66f * s.x, 1.1f * s.y, s.z), 0.15f));
    // The delay splits the 0.3 s fall: stretch first, then squash, finishing on landing.
    seq.Join(platform::DOScale(t, Vector3(1.3f * s.x, 0.6f * s.y, s.z), 0.15f).SetDelay(0.15f));
    seq.Append(platform::DOScale(t, Vector3(0.8f * s.x, 1.1f * s.y, s.z), 0.166f));
    seq.Append(platform::DOScale(t, s, 0.04f).OnComplete(platform::BoundTo(this, &BounceAnim::KillCheck)));
    seq.AppendInterval(1.0f);
    // Yoyo plays the sideways step back; Restart repeats a cycle of about 2.63 s.
    seq.SetLoops(-1, withHorizontal ? platform::LoopType::Yoyo : platform::LoopType::Restart);
}

void BounceAnim::EndBounce() { markedForKill = true; }

void BounceAnim::EndBounce(Callback endedCallback) {
    // Stored before the flag is raised; replaces any earlier callback.
    killCallback = std::move(endedCallback);
    markedForKill = true;
}

void BounceAnim::KillCheck() {
    if (!markedForKill) return;
    seq.Kill();
    if (killCallback) killCallback();
}
