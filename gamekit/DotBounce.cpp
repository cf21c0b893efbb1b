// The dot bounce: crouch, jump, stretch, fall, squash, rebound, on one looping sequence.

#include "gamekit/DotBounce.h"

#include "core/RandomUtil.h"
#include "gamekit/KitServices.h"
#include "platform/scene/Bound.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenShortcuts.h"

using platform::Ease;
using platform::Vector3;

// Loops one tween sequence that moves and scales the piece, and lets it stop only at set points of
// the cycle. The routine waits, notes the resting scale and position, then builds the sequence
// into seq. EndBounce stops nothing itself: it stores the callback and raises markedForKill.
// KillCheck, hooked near the start and at the end of the sequence, reads that flag, kills the loop
// and then reports.
platform::Routine DotBounce::StartBounce(float initialDelay, bool withHorizontal,
                                         int startHorizontalDirection) {
    co_await platform::Wait(initialDelay);

    platform::Transform* t = transform();
    // Read after the wait, so a move made during the delay still counts. Every target below is
    // worked out from s and p, so the loops can't drift.
    const Vector3 s = t->localScale();
    const Vector3 p = t->localPosition();

    seq = platform::Sequence::Create();
    seq.SetTarget(t);
    seq.PrependCallback(platform::BoundTo(this, &DotBounce::KillCheck));
    // Prepended after the callback, so this second of rest comes before it and shifts the whole
    // bounce.
    if (withHorizontal) seq.PrependInterval(1.0f);

    seq.Append(platform::DOScale(t, Vector3(1.1f * s.x, 0.66f * s.y, s.z), 0.125f).SetEase(Ease::OutQuad));
    // Sideways pieces get 1 + 0.125 = 1.125 here. Their glide then runs from 1.335 to 1.785, past
    // the end of the rise at 1.575, and the fall is appended after it.
    const float jumpStart = seq.Duration();
    seq.Append(platform::DOLocalMoveY(t, p.y + kJumpHeight, 0.45f).SetEase(Ease::OutQuad).OnStart([] {
        kit::services().playOneShot("little_bounce", RandomUtil::RandomFloatInRange(0.3f, 0.5f), nullptr,
                                    RandomUtil::RandomFloatInRange(0.2f, 0.5f),
                                    RandomUtil::RandomFloatInRange(0.8f, 1.2f));
    }));
    seq.Join(platform::DOScale(t, Vector3(0.66f * s.x, 1.1f * s.y, s.z), 0.21f));
    seq.Join(platform::DOScale(t, s, 0.21f).SetDelay(0.21f));
    if (withHorizontal) {
        // Joined to the settle, so it starts where the settle starts (0.21 s into the jump) and the
        // piece glides sideways at the top before it falls.
        seq.Insert(jumpStart + 0.21f,
                   platform::DOLocalMoveX(t, p.x + static_cast<float>(startHorizontalDirection), 0.45f));
    } else {
        seq.AppendInterval(0.125f);  // hang time
    }
    seq.Append(platform::DOLocalMoveY(t, p.y, 0.3f).SetEase(Ease::InQuad));
    seq.AppendCallback([] {
        kit::services().playOneShot("little_bounce", 0.28f, nullptr, 0.0f,
                                    RandomUtil::RandomFloatInRange(0.85f, 1.15f));
    });
    seq.Join(platform::DOScale(t, Vector3(0.66f * s.x, 1.1f * s.y, s.z), 0.15f));
    seq.Join(platform::DOScale(t, Vector3(1.3f * s.x, 0.6f * s.y, s.z), 0.15f).SetDelay(0.15f));
    seq.Append(platform::DOScale(t, Vector3(0.8f * s.x, 1.1f * s.y, s.z), 0.166f));
    seq.Append(platform::DOScale(t, s, 0.04f).OnComplete(platform::BoundTo(this, &DotBounce::KillCheck)));
    // Yoyo plays the cycle backwards to bring a sideways piece home; Restart would snap it back.
    seq.SetLoops(-1, withHorizontal ? platform::LoopType::Yoyo : platform::LoopType::Restart);
}

void DotBounce::EndBounce(Callback endedCallback) {
    killCallback = std::move(endedCallback);
    markedForKill = true;
}

void DotBounce::KillCheck() {
    if (!markedForKill) return;
    seq.Kill();
    if (killCallback) killCallback();
}
