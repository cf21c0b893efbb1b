// The hop in place: up, down, a little squash, a rest, again.

#include "gamekit/AnimHopInPlace.h"

#include "core/RandomUtil.h"
#include "gamekit/KitServices.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenShortcuts.h"

using platform::Ease;
using platform::Vector3;

AnimHopInPlace::AnimHopInPlace() {
    // Start's Invoke finds the hop by this name, so both strings must stay the same. A hop started
    // this way is silent.
    RegisterInvokable("StartHop", [this] { StartHop(); });
}

void AnimHopInPlace::Start() {
    if (startDefault) Invoke("StartHop", initialDelayOffset);
}

void AnimHopInPlace::StartHopDelayed() { StartRoutine(StartHopDelayedCo()); }

platform::Routine AnimHopInPlace::StartHopDelayedCo() {
    co_await platform::Wait(initialDelayOffset);
    StartHop(true);
}

void AnimHopInPlace::StartHop(bool playSounds) {
    platform::Transform* t = transform();
    if (seq.IsActive()) {
        seq.Kill();
        t->SetLocalPosition(hopPosition);
        t->SetLocalScale(hopScale);
    }
    // With the default base of 2.5 the height is between 2.3 and 2.7. It is drawn once per
    // StartHop, so all loops of one hop rise equally.
    const float h = jumpHeightBase + platform::Random::Range(-0.2f, 0.2f);
    const Vector3 p = t->localPosition();
    const Vector3 s = t->localScale();
    hopPosition = p;
    hopScale = s;

    seq = platform::Sequence::Create();
    seq.SetTarget(t);
    if (playSounds) {
        // Being a step of the sequence, the sound plays at each take-off, with newly drawn values
        // in every loop.
        seq.AppendCallback([] {
            kit::services().playOneShot("little_bounce", RandomUtil::RandomFloatInRange(0.3f, 0.5f), nullptr,
                                        RandomUtil::RandomFloatInRange(0.2f, 0.5f),
                                        RandomUtil::RandomFloatInRange(0.8f, 1.2f));
        });
    }
    seq.Append(platform::DOLocalMove(t, Vector3(p.x, p.y + h, p.z), 0.25f).SetEase(Ease::OutQuad));
    seq.Append(platform::DOLocalMove(t, p, 0.15f).SetEase(Ease::InQuad));
    // The squash is relative to the piece's own scale: a y scale of 2 goes to 1.92, then 2.08,
    // then back to 2.
    seq.Append(platform::DOScaleY(t, 0.96f * s.y, 0.08f));
    seq.Append(platform::DOScaleY(t, 1.04f * s.y, 0.08f));
    seq.Append(platform::DOScaleY(t, s.y, 0.08f));
    seq.AppendInterval(1.2f + platform::Random::Range(-0.2f, 0.2f));
    // Every loop ends at the position and scale it began with, so the restart shows no jump. With
    // a rest of 1.2 s a loop lasts 1.84 s.
    seq.SetLoops(-1, platform::LoopType::Restart);
    seq.Play();
}

void AnimHopInPlace::Stop() { seq.Kill(); }
